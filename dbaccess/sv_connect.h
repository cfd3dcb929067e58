#pragma once
#include <cstdint>
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "platform/data/connection.h"

namespace wz {

class TDMWZDQRDB;

// A connection to a database on the office's SQL Server (or, on the hosted edition, on the
// server the control database names), registered under its name with the connection manager
// for as long as the object lives. Logins and passwords come from the installation's settings
// (ServerLoginSettings); no password is shown, logged or put into an exception.
class TSvConnectClass : public TWzClassBase {
  WZ_CLASS(TSvConnectClass, TWzClassBase)

public:
  // The server name comes from "Wz4SvCnf.ini" of iniPath (empty on the hosted edition, where the
  // control database gives it later).
  explicit TSvConnectClass(const String& iniPath);
  ~TSvConnectClass() override;  // rolls back an open transaction and disconnects

  // (Re)connects for the company when it (or on the hosted edition the group) changed or the
  // connection is not connected. Every failure to connect raises Exception "Cant Connect
  // DataBase ! [login]" (hosted edition: "Cant Connect DataBase"); only a refused login shows
  // nothing, other engine errors are shown first. `dm` is null except on system kind 5.
  void Execute(TDMWZDQRDB* dm, int32_t kcode);
  void ExecuteWithIniPath(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath);

  void StartTransaction();  // unless one is active
  void Commit();
  void RollBack();
  bool IsInTransaction() const;
  void FlushSchemaCache(const String&) {}
  // Tries a connect for company -1 and disconnects again; False on any error.
  bool CanDbConnectTestForInstall();

  const String& UserName() const { return FUserName; }
  const String& PassWord() const { return FPassWord; }
  const String& ServerName() const { return FServerName; }
  // The database on the server that the connection is (or was last) made to.
  const String& ConnectDB() const { return FConnectDB; }
  int32_t kCode() const { return FkCode; }
  const String& EntSaPass() const { return FEntSaPass; }
  void SetEntSaPass(const String& value) { FEntSaPass = value; }
  // The registered name: "WzComDB" or "WzKanyoDB".
  const String& DatabaseName() const { return wzDbCom->ConnectionName(); }
  TFDConnection& Connection() { return *wzDbCom; }

protected:
  virtual void SetConnectInf(TDMWZDQRDB* dm, int32_t kcode) = 0;
  virtual void SetConnectInfWithIniPath(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath) = 0;

  void OpenConnection();

  std::unique_ptr<TFDConnection> wzDbCom;
  String FUserName;
  String FPassWord;
  String FServerName;
  String FConnectDB;
  int32_t FkCode = 0;
  int32_t FgCode = 0;
  String FEntSaPass;

private:
  void Connect(TDMWZDQRDB* dm, int32_t kcode, const String* iniPath);
};

// The common database "TWZCOM" as "WZADMIN" (SQL Server edition only), connection "WzComDB".
class TSvConnectCom : public TSvConnectClass {
  WZ_CLASS(TSvConnectCom, TSvConnectClass)

public:
  explicit TSvConnectCom(const String& iniPath);

protected:
  void SetConnectInf(TDMWZDQRDB* dm, int32_t kcode) override;
  void SetConnectInfWithIniPath(TDMWZDQRDB*, int32_t, const String&) override {}
};

// The current company's database, connection "WzKanyoDB", with the company's login or, after
// PrepareUser, the user's.
class TSvConnectKan : public TSvConnectClass {
  WZ_CLASS(TSvConnectKan, TSvConnectClass)

public:
  explicit TSvConnectKan(const String& iniPath);

  // Reconnects with the user's login unless that user is connected already.
  void PrepareUser(TDMWZDQRDB* dm, int32_t UserID);
  // Reconnects with the company login (the argument is not used).
  void UnPrepareUser(TDMWZDQRDB* dm, int32_t UserID);
  int32_t UserID() const { return FUserID; }
  String DBOwnerName() const { return u"dbo"; }

protected:
  void SetConnectInf(TDMWZDQRDB* dm, int32_t kcode) override;
  void SetConnectInfWithIniPath(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath) override;

private:
  void SetLogin(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath);
  int32_t FUserID = -1;
};

// "Wz4SvCnf.ini" of Dir, or of the host program's folder when Dir is empty.
String GetSvCnfIniPath(const String& Dir);
// "Server" of [Control]; when missing or empty, message 174 and the host is asked to end.
String ReadSvServerName(const String& iniPath);
// "SqlSvVer" of [Control], written as 0 first when the key is missing.
int32_t ReadSqlSvVer(const String& iniPath);
// The password of the derived logins for the server version of iniPath's configuration file.
String GetSvLoginPassword(const String& iniPath);
// The error dialog of the server connections (error icon, OK only, title "エラー").
void ShowSvConnectError(const String& Msg, int32_t Code);
// The first six characters of Ver and the seventh as its place in the alphabet, two digits.
String SvPrgVerToText(const String& Ver);

}  // namespace wz
