#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/containers/ss_array.h"
#include "foundation/containers/wz_class_base.h"
#include "platform/data/connection.h"
#include "platform/rtl/datetime.h"

namespace wz {

// The product's code in the control database.
inline constexpr char16_t kDqrProductCode[] = u"00205442";

// One company of the customer group.
class TDqrDbCompanyInf : public TWzClassBase {
  WZ_CLASS(TDqrDbCompanyInf, TWzClassBase)

public:
  int32_t GroupCD = -1;
  String ProductCD = kDqrProductCode;
  int32_t CompanyCode = -1;
  String CompanyName;
  int32_t AOCode = -1;           // the office code
  int32_t Model = 6;             // TModel's mdl5 (the enumeration belongs to the records layer)
  String DBPath = u"WzKanyoDB";  // the company connection's name
};

// Where one company's database lies and which login opens it.
class TDqrDbConnectInf : public TWzClassBase {
  WZ_CLASS(TDqrDbConnectInf, TWzClassBase)

public:
  int32_t GroupCD = -1;
  String ServerName, InstanceName, DBName, Drive, DBUser, UserPWD, Port;
  // Server, or server "\" instance.
  String GetSQLServerNm() const { return InstanceName.empty() ? ServerName : ServerName + u"\\" + InstanceName; }
};

// One section of "DqrConnect.ini".
class TDqrDbIniInf : public TWzClassBase {
  WZ_CLASS(TDqrDbIniInf, TWzClassBase)

public:
  String ServerName;  // server "\" instance
  String DBName, DBUser, UserPWD, Port;
};
class TConvertDBIniInf : public TDqrDbIniInf {
  WZ_CLASS(TConvertDBIniInf, TDqrDbIniInf)
};

// The hosted edition's control database: the group's companies, where each company's database
// lies and its office code. Connected from creation to destruction. The settings come from
// "DqrConnect.ini" in the suite's shared folder, every value scrambled; the control database is
// "DqrAspMenuCTRL" on the ServerInfo server, reached as the SQL Server connections are.
class TDMWZDQRDB : public TWzClassBase {
  WZ_CLASS(TDMWZDQRDB, TWzClassBase)

public:
  // Raises when the settings file is missing, a value cannot be decoded or the connect fails.
  TDMWZDQRDB();
  ~TDMWZDQRDB() override;

  int32_t GroupCD() const { return FGroupCD; }
  void SetGroupCD(int32_t v) { FGroupCD = v; }
  int32_t SeqUser() const { return FSeqUser; }
  void SetSeqUser(int32_t v) { FSeqUser = v; }
  bool IsWz4IkoConvert() const { return FIsWz4IkoConvert; }
  void SetIsWz4IkoConvert(bool v) { FIsWz4IkoConvert = v; }
  const TDqrDbIniInf& DqrDbIniInf() const { return *FDqrDbIniInf; }
  const TConvertDBIniInf& ConvDbIniInf() const { return *FConvDbIniInf; }

  // The companies of the group that the user may open and whose contract has not ended; read
  // once (until ReLoad). The module keeps the items.
  TssArray& GetCompanyList();
  TDqrDbCompanyInf* FindCompany(int32_t code);
  // Connection data of a company, cached for one company; null when the control database has none.
  TDqrDbConnectInf* GetConnectInf(int32_t code);
  TDqrDbConnectInf& GetConvConnect();
  // Office code of a company; -1 when it has no row.
  int32_t GetJCD(int32_t code);
  void ReLoad();
  void DisConnect();
  void RestoreConnect();

  TFDConnection& adoConnect() { return *FConnection; }

  // Service queries on the control database (no export calls them).
  // The company a workstation has open; always 0.
  int32_t WZ_WsEnter(int32_t CompanyCode, const String& WsName, int32_t SeqUser);
  void WZ_WsLeave(int32_t CompanyCode, const String& WsName, int32_t SeqUser);
  // The program version the group must run, as SvPrgVerToText gives it.
  String GetSvPrgVer();
  // 0 when PrgVer is exactly that version, else 2.
  int32_t WZ_Vercheck(int32_t CompanyCode, const String& PrgVer);
  int32_t GetDBSize(int32_t KanyoCD);
  // The new size, then the order to synchronise it (no transaction: a failed order keeps the size).
  void SetDBSize(int32_t KanyoCD, int32_t NewSize);
  void SetCompanyName(int32_t kcd, const String& name);
  String GetWebPaySlipGUID(const String& KanyoCD, const String& AoCD);
  bool IsRestoreNow(int32_t KanyoCD);
  // Whether the group uses the terms of service; asked once per module.
  bool GetIsUseTos();
  // Removes from the company database on connection DBName the busy marks and work rows of users
  // who are not signed in on the company.
  void DeleteBusyInfo(int32_t kCode, const String& DBName);

  // Whether the calling program may go on starting: the newest terms are consented to, or the
  // consent program "Purvan\Purvan.exe" under ExePath, run by one user of the company side at a
  // time, answers consent (exit code 1); a revision that does not bind yet lets the start go on.
  bool ExecuteTos(const String& ExePath);

private:
  String GroupKey() const;    // "%.6d" of the group
  String CompanyKey() const;  // "%.3d" of the company whose connection data were read last
  int32_t GetCatService();
  int32_t GetNewestTosVersion(int32_t cat);
  int32_t GetIsAo();
  bool IsAssented(int32_t ver, int32_t cat, int32_t side);
  bool IsLaunched();
  bool HasPreviousConsent(int32_t ver, int32_t cat, int32_t side);
  void ClearOwnLock(int32_t side);
  void ClearStaleLocks();
  bool TryLock(int32_t side);
  int32_t RunConsentProgram(bool revised, const String& ExePath, bool first);

  void GetStartedUsers(int32_t code, std::vector<String>& list);
  bool IsStartedOtherUser(const std::vector<String>& list, int32_t user) const;

  void LoadConnectSettings();

  std::unique_ptr<TFDConnection> FConnection;
  bool FLstLoaded = false;
  bool FConnectLoaded = false;
  bool FConvLoaded = false;
  TssArray FCompanyAry;
  int32_t FGroupCD = -1;
  int32_t FSeqUser = -1;
  int32_t FCompanyCode = -1;
  std::unique_ptr<TDqrDbConnectInf> FConnectInf;
  std::unique_ptr<TDqrDbConnectInf> FConvConnect;
  std::unique_ptr<TDqrDbIniInf> FDqrDbIniInf;
  std::unique_ptr<TConvertDBIniInf> FConvDbIniInf;
  bool FIsWz4IkoConvert = false;
  bool FIsUseTosLoaded = false;
  bool FIsUseTos = true;
};

// "DqrConnect.ini" in the shared folder; empty when the file does not exist.
String GetConnectIniPath();
// Year × 10000 + month × 100 + day of a date.
int32_t YMDOfDate(TDateTime date);

}  // namespace wz
