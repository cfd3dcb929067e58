/*
 * Keeps named connections to the common and the company database files open while the owning
 * objects live. Each object creates the wait cursor and driver link once, before its first open,
 * and closes its connection when destroyed. OpenInfoConnections makes the pair for a call, and
 * FreeInfoConnections ends it.
 */
#include "dbaccess/fb_connect.h"

#include "dbaccess/wz_query.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/file_system.h"

namespace wz {

namespace {

// The connection is returned closed; the callers open it.
std::unique_ptr<TFDConnection> MakeConnection(const String& dbfile, const String& conName) {
  auto c = std::make_unique<TFDConnection>();
  SetFBConnectParams(*c, dbfile);
  c->SetConnectionName(conName);
  return c;
}

}  // namespace

TFBConnectCom::TFBConnectCom(const String& appPath) : FAppPath(appPath) {}

TFBConnectCom::~TFBConnectCom() {
  if (FFDConnect) FFDConnect->Close();
}

void TFBConnectCom::ExecuteWithConName(const String& dbfile, const String& conName) {
  if (!FDGUIxWaitCursor) FDGUIxWaitCursor = std::make_unique<TFDGUIxWaitCursor>();
  if (!FDPhysFBDriverLink) {
    FDPhysFBDriverLink = std::make_unique<TFDPhysFBDriverLink>();
    FDPhysFBDriverLink->SetVendorLib(EmbeddedClientPath(FAppPath));
  }
  // An existing connection is reopened with its first file and name, whatever the arguments now
  // say. If the file was missing, the pointer stays null, nothing is opened, and a later call
  // tries again.
  if (FFDConnect)
    FFDConnect->Close();
  else if (FileExists(dbfile))
    FFDConnect = MakeConnection(dbfile, conName);
  if (FFDConnect) FFDConnect->Open();
}

TFBConnectKan::TFBConnectKan(const String& appPath) : FAppPath(appPath) {}

TFBConnectKan::~TFBConnectKan() {
  if (FFDConnect) FFDConnect->Close();
}

void TFBConnectKan::ExecuteWithConName(const String& dbfile, const String& conName) {
  if (SameText(dbfile, FDBFile)) return;
  if (FFDConnect) {
    FFDConnect->Close();
    FFDConnect.reset();
  }
  // Stored before the file is checked, so a path that is missing or has another extension is
  // remembered too, and the next call with it returns at once.
  FDBFile = dbfile;
  if (!FDGUIxWaitCursor) FDGUIxWaitCursor = std::make_unique<TFDGUIxWaitCursor>();
  if (!FDPhysFBDriverLink) {
    FDPhysFBDriverLink = std::make_unique<TFDPhysFBDriverLink>();
    FDPhysFBDriverLink->SetVendorLib(EmbeddedClientPath(FAppPath));
  }
  if (FileExists(dbfile) && UpperFileExt(dbfile) == u".QDB") FFDConnect = MakeConnection(dbfile, conName);
  if (FFDConnect) FFDConnect->Open();
}

void OpenInfoConnections(bool openCom, bool openKan, const TInfoConnectionTarget& target,
                         std::unique_ptr<TFBConnectCom>& com, std::unique_ptr<TFBConnectKan>& kan) {
  // Both old objects go first, on the server editions too, so the caller is left with null
  // pointers there. It also closes an old connection before one with the same "WZINFO:" name is
  // made.
  com.reset();
  kan.reset();
  if (target.SysKind == 2 || target.SysKind == 5) return;
  if (openCom) {
    com = std::make_unique<TFBConnectCom>(target.AppPath);
    com->ExecuteWithConName(target.ComDBPath, u"WZINFO:" + target.ComDBPath);
  }
  if (openKan) {
    kan = std::make_unique<TFBConnectKan>(target.AppPath);
    kan->ExecuteWithConName(target.NowDBPath, u"WZINFO:" + target.NowDBPath);
  }
}

void FreeInfoConnections(std::unique_ptr<TFBConnectCom>& com, std::unique_ptr<TFBConnectKan>& kan) {
  com.reset();
  kan.reset();
}

}  // namespace wz
