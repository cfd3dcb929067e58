/*
 * Opens and looks after the SQL Server connections behind TSvConnectCom and TSvConnectKan. Execute
 * and ExecuteWithIniPath lead to Connect, which closes the old connection, lets the derived class
 * fill in user, password and database through a virtual call, and then has OpenConnection apply
 * these fields and open. The free functions read the ini file that gives the server name and the
 * index of the password. Login state stays in the object between calls, so an unchanged company on
 * a live connection costs nothing.
 */
#include "dbaccess/sv_connect.h"

#include "dbaccess/dqr_db.h"
#include "dbaccess/server_connection_params.h"
#include "dbaccess/server_login_settings.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/locked_ini_file.h"
#include "foundation/system/message_dialog_ui.h"
#include "platform/data/database_error.h"
#include "platform/data/database_hands_off.h"
#include "platform/rtl/format.h"
#include "platform/vcl/message_dialogs.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/file_names.h"
#include "platform/win/module_path.h"

namespace wz {

namespace {

constexpr char16_t kIniName[] = u"Wz4SvCnf.ini";

const String kNoServerMsg =
    u"　サーバ名が見つかりません。          \r　システムを一旦削除し、登録し直す必要\r"
    u"があります。ついては、再登録の際に正し\rいサーバ名を設定してください。        ";

}  // namespace

String GetSvCnfIniPath(const String& Dir) {
  String dir = Dir.empty() ? ExtractFilePath(GetProgramFileName()) : Dir;
  return IncludeTrailingPathDelimiter(dir) + kIniName;
}

String ReadSvServerName(const String& iniPath) {
  String server;
  {
    // The inner block ends the life of the ini object before a dialog can be shown.
    TssIniFile ini(GetSvCnfIniPath(iniPath));
    server = ini.ReadString(u"Control", u"Server", String());
  }
  if (server.empty()) {
    ShowSvConnectError(Format(u"環境設定情報が取得できません。[%s]\rＶＯＲのヘルプデスクにご連絡ください。", u"Server"),
                       174);
    UiDriver::RequestTerminate();
  }
  return server;
}

int32_t ReadSqlSvVer(const String& iniPath) {
  TssIniFile ini(GetSvCnfIniPath(iniPath));
  if (!ini.ValueExists(u"Control", u"SqlSvVer")) {
    ini.WriteInteger(u"Control", u"SqlSvVer", 0);
    ini.UpdateFile();
  }
  return ini.ReadInteger(u"Control", u"SqlSvVer", 0);
}

String GetSvLoginPassword(const String& iniPath) {
  // The mask keeps the low seven bits, so the index lies in 0 to 127 even for a negative setting;
  // 130 becomes 2. The settings file is read anew on each call, and its EInOutError passes through
  // here.
  return ServerLoginSettings().Password(ReadSqlSvVer(iniPath) & 0x7F);
}

void ShowSvConnectError(const String& Msg, int32_t Code) {
  DatabaseHandsOff handsOff;
  ShowErrorDialog({u"エラー", Msg, u"ＷＺ", Code});
}

String SvPrgVerToText(const String& Ver) {
  // "123456" becomes "12345600" and "123456C" becomes "12345603". A seventh character outside A to
  // Z, lower case included, counts as 26.
  if (Ver.size() < 7) return Ver.substr(0, 6) + u"00";
  Char c = Ver[6];
  int place = (c >= u'A' && c <= u'Z') ? c - u'A' + 1 : 26;
  return Ver.substr(0, 6) + Format(u"%.2d", place);
}

// Nothing is connected here: the login comes from pure virtual methods, which can be used only
// once the derived object is built.
TSvConnectClass::TSvConnectClass(const String& iniPath) : wzDbCom(std::make_unique<TFDConnection>()) {
  if (!IsCloudEdition()) FServerName = ReadSvServerName(iniPath);
}

TSvConnectClass::~TSvConnectClass() {
  // A destructor must not throw, so a rollback that fails is swallowed and the connection is still
  // closed.
  try {
    if (wzDbCom->InTransaction()) wzDbCom->Rollback();
  } catch (...) {}
  wzDbCom->Close();
}

// A null pointer chooses SetConnectInf, while an empty path given to ExecuteWithIniPath still
// chooses the ini path variant.
void TSvConnectClass::Execute(TDMWZDQRDB* dm, int32_t kcode) { Connect(dm, kcode, nullptr); }

void TSvConnectClass::ExecuteWithIniPath(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath) {
  Connect(dm, kcode, &iniPath);
}

void TSvConnectClass::Connect(TDMWZDQRDB* dm, int32_t kcode, const String* iniPath) {
  const bool cloud = IsCloudEdition();
  const int32_t group = cloud && dm ? dm->GroupCD() : FgCode;
  if (kcode == FkCode && wzDbCom->Connected() && (!cloud || group == FgCode)) return;
  wzDbCom->Close();
  // The new code is stored before the attempt. If that fails, the connection stays closed, so the
  // same code is tried again at the next call instead of returning early.
  FkCode = kcode;
  if (cloud) FgCode = group;
  if (iniPath)
    SetConnectInfWithIniPath(dm, kcode, *iniPath);
  else
    SetConnectInf(dm, kcode);
  // Only the opening is covered. Errors from working out the login, such as "NoEntry Kcode", reach
  // the caller with their own text.
  try {
    OpenConnection();
  } catch (...) {
    // The cause was shown already where the Part shows it; the caller gets one plain failure.
    throw Exception(cloud ? String(u"Cant Connect DataBase") : u"Cant Connect DataBase ! [" + FUserName + u"]");
  }
}

void TSvConnectClass::OpenConnection() {
  if (FServerName.empty()) {
    ShowSvConnectError(kNoServerMsg, 176);
    UiDriver::RequestTerminate();
  }
  // A password set through SetEntSaPass takes the place of the derived one, while the user name
  // stays the same.
  SetConnectParams(*wzDbCom, FServerName, FConnectDB, FUserName, FEntSaPass.empty() ? FPassWord : FEntSaPass);
  try {
    wzDbCom->Open();
  } catch (const EFDDBEngineException& e) {
    if (e.Kind() != ekUserPwdInvalid) {
      DatabaseHandsOff handsOff;
      MessageDlg(e.Message(), TMsgDlgType::mtError);
    }
    throw;
  }
}

void TSvConnectClass::StartTransaction() {
  // Transactions do not nest: a second start joins the active one, and the first Commit or
  // RollBack ends it for both.
  if (!wzDbCom->InTransaction()) wzDbCom->StartTransaction();
}
void TSvConnectClass::Commit() { wzDbCom->Commit(); }
void TSvConnectClass::RollBack() { wzDbCom->Rollback(); }
bool TSvConnectClass::IsInTransaction() const { return wzDbCom->InTransaction(); }

bool TSvConnectClass::CanDbConnectTestForInstall() {
  SetConnectInf(nullptr, -1);
  SetConnectParams(*wzDbCom, FServerName, FConnectDB, FUserName, FEntSaPass.empty() ? FPassWord : FEntSaPass);
  // A connection that was open before the test counts as success and stays open; one opened by the
  // test is closed again.
  if (wzDbCom->Connected()) return true;
  try {
    wzDbCom->Open();
  } catch (...) {
    return false;
  }
  wzDbCom->Close();
  return true;
}

TSvConnectCom::TSvConnectCom(const String& iniPath) : TSvConnectClass(iniPath) {
  wzDbCom->SetConnectionName(u"WzComDB");
  FkCode = 0;
}

// Neither argument matters, as the login is the same for every company. The empty path takes the
// version from the host program's folder, not from the constructor's iniPath.
void TSvConnectCom::SetConnectInf(TDMWZDQRDB*, int32_t) {
  FUserName = u"WZADMIN";
  FPassWord = GetSvLoginPassword(String());
  FConnectDB = u"TWZCOM";
}

TSvConnectKan::TSvConnectKan(const String& iniPath) : TSvConnectClass(iniPath) {
  wzDbCom->SetConnectionName(u"WzKanyoDB");
  // -1 stands for no company, and SetLogin refuses it, so Execute must have named a company before
  // PrepareUser is called.
  FkCode = -1;
  FgCode = -1;
  FUserID = -1;
}

void TSvConnectKan::SetConnectInf(TDMWZDQRDB* dm, int32_t kcode) { SetLogin(dm, kcode, String()); }

void TSvConnectKan::SetConnectInfWithIniPath(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath) {
  SetLogin(dm, kcode, iniPath);
}

void TSvConnectKan::SetLogin(TDMWZDQRDB* dm, int32_t kcode, const String& iniPath) {
  if (kcode == -1) throw Exception(u"NoEntry Kcode");
  const bool user = FUserID >= 0;
  if (!IsCloudEdition()) {
    // Company 12 gives login "WZ012" and database "TWZID012"; with user 34 the login is
    // "WZ0120034".
    FUserName = user ? Format(u"WZ%.3d%.4d", kcode, FUserID) : Format(u"WZ%.3d", kcode);
    FPassWord = GetSvLoginPassword(iniPath);
    FConnectDB = Format(u"TWZID%.3d", kcode);
    return;
  }
  TDqrDbConnectInf* inf = dm ? dm->GetConnectInf(kcode) : nullptr;
  // Without connection data the company cannot be reached: the failure to connect of the edition.
  if (!inf) throw Exception(u"Cant Connect DataBase");
  if (user) {
    // Connect has stored the group in FgCode by now. Group 5, company 12 and user 34 give
    // "WZ0000050120034".
    FUserName = Format(u"WZ%.6d%.3d%.4d", FgCode, kcode, FUserID);
    FPassWord = GetSvLoginPassword(iniPath);
  } else {
    FUserName = inf->DBUser;
    FPassWord = inf->UserPWD;
  }
  FConnectDB = inf->DBName;
  FServerName = inf->GetSQLServerNm();
}

void TSvConnectKan::PrepareUser(TDMWZDQRDB* dm, int32_t UserID) {
  if (UserID == FUserID && wzDbCom->Connected()) return;
  // SetLogin reads FUserID, so it must be set before Execute. The Close is needed too, because
  // Connect returns early for an unchanged company that is still connected.
  FUserID = UserID;
  if (IsCloudEdition() && dm) FgCode = dm->GroupCD();
  wzDbCom->Close();
  Execute(dm, FkCode);
}

void TSvConnectKan::UnPrepareUser(TDMWZDQRDB* dm, int32_t) {
  wzDbCom->Close();
  FUserID = -1;
  if (IsCloudEdition() && dm) FgCode = dm->GroupCD();
  Execute(dm, FkCode);
}

}  // namespace wz
