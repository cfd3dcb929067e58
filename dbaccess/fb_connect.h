#pragma once
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "platform/data/connection.h"
#include "platform/data/driver_link.h"

namespace wz {

// A lasting, registered connection to the common database file for the length of one call.
class TFBConnectCom : public TWzClassBase {
  WZ_CLASS(TFBConnectCom, TWzClassBase)

public:
  explicit TFBConnectCom(const String& appPath);
  ~TFBConnectCom() override;

  // Connects to dbfile under conName when the file exists; a second call only reconnects.
  void ExecuteWithConName(const String& dbfile, const String& conName);
  void Execute() {}  // the form without a name does nothing inside a library
  String ConnectionString() const { return FFDConnect ? FFDConnect->ConnectionString() : String(); }
  TFDConnection* Connection() const { return FFDConnect.get(); }
  const TFDPhysFBDriverLink* DriverLink() const { return FDPhysFBDriverLink.get(); }

private:
  String FAppPath;
  std::unique_ptr<TFDConnection> FFDConnect;
  std::unique_ptr<TFDGUIxWaitCursor> FDGUIxWaitCursor;
  std::unique_ptr<TFDPhysFBDriverLink> FDPhysFBDriverLink;
};

// The same for a company database file; remembers the file it was made for.
class TFBConnectKan : public TWzClassBase {
  WZ_CLASS(TFBConnectKan, TWzClassBase)

public:
  explicit TFBConnectKan(const String& appPath);
  ~TFBConnectKan() override;

  // Nothing for the file it already holds (any letter case); else drops the old connection and
  // connects to dbfile under conName when it exists and is a ".QDB" file.
  void ExecuteWithConName(const String& dbfile, const String& conName);
  void Execute(const String&) {}
  String ConnectionString() const { return FFDConnect ? FFDConnect->ConnectionString() : String(); }
  TFDConnection* Connection() const { return FFDConnect.get(); }
  const String& DBFile() const { return FDBFile; }

private:
  String FAppPath;
  std::unique_ptr<TFDConnection> FFDConnect;
  String FDBFile;
  std::unique_ptr<TFDGUIxWaitCursor> FDGUIxWaitCursor;
  std::unique_ptr<TFDPhysFBDriverLink> FDPhysFBDriverLink;
};

// What the rate-table calls take from the company state.
struct TInfoConnectionTarget {
  int SysKind = 0;   // 2 and 5 are the server editions
  String AppPath;    // folder of the host program
  String ComDBPath;  // the common database file
  String NowDBPath;  // the open company's database file
};

// Opens the "WZINFO:" connections of the rate-table calls (nothing on the server editions).
void OpenInfoConnections(bool openCom, bool openKan, const TInfoConnectionTarget& target,
                         std::unique_ptr<TFBConnectCom>& com, std::unique_ptr<TFBConnectKan>& kan);
// Frees the common connection first, then the company one.
void FreeInfoConnections(std::unique_ptr<TFBConnectCom>& com, std::unique_ptr<TFBConnectKan>& kan);

}  // namespace wz
