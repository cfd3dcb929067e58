/*
 * Finds or lends the connection that a call's statements share, using the manager's one lender
 * slot to mark the running call. ForFile searches the registered connections first and asks the
 * lender only when none matches, so a file is attached at its first use.
 */
#include "dbaccess/call_connections.h"

#include "platform/data/database_path.h"
#include "platform/rtl/string_utils.h"

namespace wz {

TCallConnections::TCallConnections() : FOutermost(FDManager().CallLender() == nullptr) {
  if (FOutermost) FDManager().SetCallLender(this);
}

TCallConnections::~TCallConnections() {
  if (!FOutermost) return;
  // The slot is emptied before the connections go, so no lookup can reach a scope that is being
  // torn down.
  FDManager().SetCallLender(nullptr);
  FConnections.clear();
}

TFDConnection* TCallConnections::Lend(const String& database) {
  auto kan = std::make_unique<TFBConnectKan>(HostProgramFolder());
  kan->ExecuteWithConName(database, u"WZINFO:" + database);  // only an existing ".QDB" file
  TFDConnection* c = kan->Connection();
  // The stored kan owns the connection handed out, so the pointer ends with Drop or the outermost
  // scope.
  if (c != nullptr) FConnections.push_back(std::move(kan));
  return c;
}

void TCallConnections::Drop(const String& database) {
  std::erase_if(FConnections, [&](const auto& kan) { return AnsiSameText(kan->DBFile(), database); });
}

TFDConnection* TCallConnections::ForFile(const String& database) {
  TFDManager& manager = FDManager();
  const String wanted = u"WZINFO:" + database;
  for (int i = 0; i < manager.ConnectionCount(); ++i)
    if (AnsiSameText(manager.Connections(i)->ConnectionName(), wanted)) return manager.Connections(i);
  TFDCallLender* lender = manager.CallLender();
  return lender != nullptr ? lender->Lend(database) : nullptr;
}

void TCallConnections::DropCurrent(const String& database) {
  if (auto* call = dynamic_cast<TCallConnections*>(FDManager().CallLender())) call->Drop(database);
}

}  // namespace wz
