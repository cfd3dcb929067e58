/*
 * Answers from the control database which companies a user may open, where each company's database
 * lies and which office code it has. Construction reads the settings and opens the connection; the
 * lookups then run on it with the group set by SetGroupCD, and the company list also with the user
 * from SetSeqUser, so both must be set first. The company list and the last company's connection
 * data are cached until ReLoad.
 */
#include "dbaccess/dqr_db.h"

#include "dbaccess/server_connection_params.h"
#include "foundation/calendar/wareki.h"
#include "foundation/io/locked_ini_file.h"
#include "foundation/io/str_crypt.h"
#include "foundation/system/common_folder.h"
#include "platform/data/query.h"
#include "platform/rtl/format.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"

namespace wz {

namespace {

// Zero-padded, because the control tables are queried with codes as text: group 42 becomes
// "000042" and company 7 becomes "007".
String GroupText(int32_t group) { return Format(u"%.6d", group); }
String CompanyText(int32_t code) { return Format(u"%.3d", code); }

// One query on the control connection, freed on every path.
class ControlQuery {
public:
  // The query keeps using the connection passed in, which must therefore outlive this object.
  ControlQuery(TFDConnection& c, const String& sql) {
    FQuery.SetConnection(&c);
    FQuery.SetSQLText(sql);
  }
  TFDQuery* operator->() { return &FQuery; }
  TFDQuery& operator*() { return FQuery; }

private:
  TFDQuery FQuery;
};

struct IniSection {
  String Server, Instance, DBName, UserID, Password, Port;
};

IniSection ReadSection(TssIniFile& ini, TssStrCrypt& crypt, const String& section) {
  // Each value is decoded on its own as it is read, so an IniSection holds plain text, the
  // password included.
  auto value = [&](const char16_t* key) { return crypt.Decode(ini.ReadString(section, key, String())); };
  IniSection s;
  s.Server = value(u"ServerName");
  s.Instance = value(u"InstanceName");
  s.DBName = value(u"DBName");
  s.UserID = value(u"UserID");
  s.Password = value(u"Password");
  s.Port = value(u"PortName");
  return s;
}

// An empty instance still leaves the separator, as in "HOST\", which is why LoadConnectSettings
// connects with the bare server name in that case.
String ServerAndInstance(const IniSection& s) { return s.Server + u"\\" + s.Instance; }

}  // namespace

String GetConnectIniPath() {
  String path = IncludeTrailingPathDelimiter(GetCommonFolder()->GetSharedFolder()) + u"DqrConnect.ini";
  // An empty result stands for a missing file; the callers here turn it into an exception.
  return FileExists(path) ? path : String();
}

int32_t YMDOfDate(TDateTime date) {
  Word y, m, d;
  DecodeDate(date, y, m, d);
  // 5 March 2024 gives 20240000 + 300 + 5 = 20240305. Such numbers sort like the dates themselves,
  // which the termination test in GetCompanyList relies on.
  return y * 10000 + m * 100 + d;
}

TDMWZDQRDB::TDMWZDQRDB()
    : FConnection(std::make_unique<TFDConnection>()),
      FDqrDbIniInf(std::make_unique<TDqrDbIniInf>()),
      FConvDbIniInf(std::make_unique<TConvertDBIniInf>()) {
  // The array owns its items, so pointers taken from it must not be kept past the next re-read of
  // the list.
  FCompanyAry.SetIsOwner(true);
  // Must come before Open, which needs the server, login and port set here.
  LoadConnectSettings();
  FConnection->Open();
}

TDMWZDQRDB::~TDMWZDQRDB() { FConnection->Close(); }

void TDMWZDQRDB::LoadConnectSettings() {
  String path = GetConnectIniPath();
  if (path.empty()) throw Exception(u"The cloud connection settings \"DqrConnect.ini\" were not found");
  IniSection server, conv;
  {
    TssIniFile ini(path);
    TssStrCrypt crypt;
    server = ReadSection(ini, crypt, u"ServerInfo");
    conv = ReadSection(ini, crypt, u"ConvertSvInfo");
  }
  // The original names the control database "DqrAspMenuCTRL" on the ServerInfo server; the port
  // goes to the driver as its own attribute.
  String serverName = server.Instance.empty() ? server.Server : ServerAndInstance(server);
  SetConnectParams(*FConnection, serverName, u"DqrAspMenuCTRL", server.UserID, server.Password);
  if (!server.Port.empty()) {
    // Read after SetConnectParams so that attributes already present are kept behind the port:
    // port 1433 with "A=1" gives "PORT=1433;A=1", and without attributes just "PORT=1433".
    String advanced = FConnection->Params().Values(u"ODBCAdvanced");
    FConnection->Params().SetValues(u"ODBCAdvanced",
                                    u"PORT=" + server.Port + (advanced.empty() ? u"" : u";") + advanced);
  }
  FDqrDbIniInf->ServerName = ServerAndInstance(server);
  FDqrDbIniInf->DBName = server.DBName;
  FDqrDbIniInf->DBUser = server.UserID;
  FDqrDbIniInf->UserPWD = server.Password;
  FDqrDbIniInf->Port = server.Port;
  FConvDbIniInf->ServerName = ServerAndInstance(conv);
  FConvDbIniInf->DBName = conv.DBName;
  FConvDbIniInf->DBUser = conv.UserID;
  FConvDbIniInf->UserPWD = conv.Password;
  FConvDbIniInf->Port = conv.Port;
}

TssArray& TDMWZDQRDB::GetCompanyList() {
  // The cache does not notice a changed group or user; call ReLoad after setting either.
  if (FLstLoaded) return FCompanyAry;
  FCompanyAry.Clear();
  // The outer join keeps a company that is assigned to the user but has no master row; its name
  // and office code are then NULL. The termination test is strict, so a contract ending today is
  // still listed: 20240305 < 20240305 is false.
  ControlQuery q(*FConnection,
                 u"SELECT usr.CD_CPNY, cpny.NM_CPNY, cpny.CD_AO \r\n"
                 u"FROM CT_R_USER2CPNY usr \r\n"
                 u"     LEFT OUTER JOIN CT_M_CPNY cpny ON \r\n"
                 u"     usr.CD_CPNYGR = cpny.CD_CPNYGR and \r\n"
                 u"     usr.CD_PRODUCT = cpny.CD_PRODUCT and \r\n"
                 u"     usr.CD_CPNY = cpny.CD_CPNY \r\n"
                 u"WHERE usr.SEQ_USER = :user and \r\n"
                 u"      usr.CD_CPNYGR = :gcd and \r\n"
                 u"      usr.CD_PRODUCT = :pcd and \r\n"
                 u"  NOT EXISTS ( \r\n"
                 u"    SELECT * \r\n"
                 u"    FROM CT_T_CPNYTERMINATE AS CTM \r\n"
                 u"    WHERE usr.CD_CPNYGR = CTM.CD_CPNYGR AND \r\n"
                 u"          usr.CD_PRODUCT = CTM.CD_PRODUCT AND \r\n"
                 u"          usr.CD_CPNY = CTM.CD_CPNY AND \r\n"
                 u"          CTM.YMD_TERMINATE < :YMD_TERMINATE \r\n"
                 u"  ) \r\n");
  q->ParamByName(u"user").SetAsInteger(FSeqUser);
  q->ParamByName(u"gcd").SetAsString(GroupText(FGroupCD));
  q->ParamByName(u"pcd").SetAsString(kDqrProductCode);
  q->ParamByName(u"YMD_TERMINATE").SetAsInteger(YMDOfDate(SysDate()));
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    auto* inf = new TDqrDbCompanyInf;
    inf->GroupCD = FGroupCD;
    inf->CompanyCode = q->FieldByName(u"CD_CPNY")->AsInteger();
    inf->CompanyName = q->FieldByName(u"NM_CPNY")->AsString();
    inf->AOCode = q->FieldByName(u"CD_AO")->AsInteger();
    FCompanyAry.Add(inf);
  }
  // Set only once all rows are in, so a query that throws leaves the flag down and the next call
  // starts again from an empty list.
  FLstLoaded = true;
  return FCompanyAry;
}

// Reads the list on first use. The result belongs to the list, and null also covers companies the
// user may not open or whose contract has ended.
TDqrDbCompanyInf* TDMWZDQRDB::FindCompany(int32_t code) {
  TssArray& list = GetCompanyList();
  for (int i = 0; i < list.Count(); ++i) {
    auto* inf = static_cast<TDqrDbCompanyInf*>(list.GetObject(i));
    if (inf->CompanyCode == code) return inf;
  }
  return nullptr;
}

TDqrDbConnectInf* TDMWZDQRDB::GetConnectInf(int32_t code) {
  // Only the company code is compared, so a new group or a changed conversion flag needs ReLoad.
  // Asking for another company replaces FConnectInf and ends the pointer returned before.
  if (FConnectLoaded && code == FCompanyCode) return FConnectInf.get();
  FCompanyCode = code;
  FConnectInf = std::make_unique<TDqrDbConnectInf>();
  // The outer join still finds the database when its server has no login row; user and password
  // are then NULL.
  ControlQuery q(*FConnection,
                 u"SELECT con.NM_DBSERVER, con.NM_INSTANCE, con.NM_DB, con.DRV, dbs.NM_DBUSER, dbs.PWD_DBUSER \r\n"
                 u"FROM CT_M_CONNECTION con LEFT OUTER JOIN CT_M_DBSVR dbs \r\n"
                 u"ON con.NM_DBSERVER = dbs.NM_DBSERVER and \r\n"
                 u"   con.NM_INSTANCE = dbs.NM_INSTANCE \r\n"
                 u"WHERE con.CD_CPNYGR = :gcd and \r\n"
                 u"      con.CD_PRODUCT = :pcd and \r\n"
                 u"      con.CD_CPNY = :cd");
  q->ParamByName(u"gcd").SetAsString(GroupText(FGroupCD));
  q->ParamByName(u"pcd").SetAsString(kDqrProductCode);
  q->ParamByName(u"cd").SetAsString(CompanyText(code));
  q->Open();
  // Set before the test for rows, so a company without an entry is remembered as well and asking
  // again returns null without a query.
  FConnectLoaded = true;
  if (q->IsEmpty()) {
    FConnectInf.reset();
    return nullptr;
  }
  FConnectInf->GroupCD = FGroupCD;
  FConnectInf->ServerName = q->FieldByName(u"NM_DBSERVER")->AsString();
  FConnectInf->InstanceName = q->FieldByName(u"NM_INSTANCE")->AsString();
  // During a conversion the working copy is addressed instead: "ABC" becomes "ABC_Work".
  FConnectInf->DBName = q->FieldByName(u"NM_DB")->AsString() + (FIsWz4IkoConvert ? u"_Work" : u"");
  FConnectInf->Drive = q->FieldByName(u"DRV")->AsString();
  FConnectInf->DBUser = q->FieldByName(u"NM_DBUSER")->AsString();
  FConnectInf->UserPWD = q->FieldByName(u"PWD_DBUSER")->AsString();
  return FConnectInf.get();
}

TDqrDbConnectInf& TDMWZDQRDB::GetConvConnect() {
  // Read once and kept; ReLoad does not touch it.
  if (FConvConnect) return *FConvConnect;
  String path = GetConnectIniPath();
  if (path.empty()) throw Exception(u"The cloud connection settings \"DqrConnect.ini\" were not found");
  IniSection conv;
  {
    TssIniFile ini(path);
    TssStrCrypt crypt;
    conv = ReadSection(ini, crypt, u"ConvertSvInfo");
  }
  FConvConnect = std::make_unique<TDqrDbConnectInf>();
  // Server and instance stay apart here, unlike in FConvDbIniInf, so that GetSQLServerNm can join
  // them.
  FConvConnect->ServerName = conv.Server;
  FConvConnect->InstanceName = conv.Instance;
  FConvConnect->DBName = conv.DBName;
  FConvConnect->DBUser = conv.UserID;
  FConvConnect->UserPWD = conv.Password;
  FConvConnect->Port = conv.Port;
  FConvLoaded = true;
  return *FConvConnect;
}

// Queried anew on each call and without regard to user or contract end, so it also answers for
// companies that GetCompanyList leaves out.
int32_t TDMWZDQRDB::GetJCD(int32_t code) {
  ControlQuery q(*FConnection,
                 u"SELECT CD_AO FROM CT_M_CPNY WHERE CD_CPNYGR = :gcd and CD_PRODUCT = :pcd and CD_CPNY = :code");
  q->ParamByName(u"gcd").SetAsString(GroupText(FGroupCD));
  q->ParamByName(u"pcd").SetAsString(kDqrProductCode);
  q->ParamByName(u"code").SetAsString(CompanyText(code));
  q->Open();
  return q->IsEmpty() ? -1 : q->FieldByName(u"CD_AO")->AsInteger();
}

// Only lowers the flags: items and pointers already given out last until the next GetCompanyList
// or GetConnectInf replaces them.
void TDMWZDQRDB::ReLoad() {
  FLstLoaded = false;
  FConnectLoaded = false;
}

void TDMWZDQRDB::DisConnect() { FConnection->Close(); }

void TDMWZDQRDB::RestoreConnect() {
  // The parameters from construction are still on the connection, so the settings file is not read
  // again. While connected this does nothing.
  if (!FConnection->Connected()) FConnection->Open();
}

}  // namespace wz
