#pragma once
#include <memory>
#include <vector>

#include "dbaccess/fb_connect.h"
#include "platform/data/connection.h"

namespace wz {

// One attachment per database file for the length of one exported call. While the outermost
// TCallConnections lives, a query object given a ".QDB" file that has no registered connection
// gets one registered as "WZINFO:" + file for the rest of the call, instead of attaching anew for
// each statement; the statements still commit one by one, so what a failed one leaves is as before.
// Nested scopes join the outermost. Drop detaches what was lent for one file (the schema updater
// needs a file it upgrades to itself); later statements of the call on that file attach again.
//
//   void WZ_SOMEEXPORT() {
//     TCallConnections call;  // every statement below on one attachment per file
//     ...
//   }
class TCallConnections : public TFDCallLender {
public:
  TCallConnections();
  ~TCallConnections();
  TCallConnections(const TCallConnections&) = delete;
  TCallConnections& operator=(const TCallConnections&) = delete;

  TFDConnection* Lend(const String& database) override;
  void Drop(const String& database);
  // Drop of the running call's scope; nothing outside a call.
  static void DropCurrent(const String& database);
  // The connection the call's statements on `database` use: the one registered for it, else one
  // lent by the running call's scope; nullptr when neither can be had.
  static TFDConnection* ForFile(const String& database);

private:
  bool FOutermost;
  std::vector<std::unique_ptr<TFBConnectKan>> FConnections;
};

}  // namespace wz
