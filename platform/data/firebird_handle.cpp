#include "platform/data/firebird_handle.h"

#include "platform/data/database_file_gate.h"
#include "platform/data/firebird_engine.h"

namespace wz {

using namespace Firebird;
using fb::Master;
using fb::Status;

namespace {

// The engine raises through its interface when its lock folder or the database's folder has gone
// (a suite folder removed under a process that still has attachments); its objects are dropped
// without a call then.
bool EngineAtHand(const std::string& database) {
  const std::string folder = EmbeddedEngineLockFolder();
  const std::string databaseFolder = database.substr(0, database.rfind('/') + 1);
  return (folder.empty() || ::access(folder.c_str(), F_OK) == 0) &&
         (databaseFolder.empty() || ::access(databaseFolder.c_str(), F_OK) == 0);
}

}  // namespace

void FbPrepared::Free() noexcept {
  if (BuiltIn) BuiltIn->release();
  if (InMeta) InMeta->release();
  if (OutMeta) OutMeta->release();
  BuiltIn = InMeta = OutMeta = nullptr;
  BuiltShape.clear();
  // The engine lets a few of its own exceptions through its interface (a lock folder that was
  // removed, say): the statement is dropped then.
  try {
    if (Stmt) {
      Status st;
      Stmt->free(st.get());
      if (st.Failed()) Stmt->release();
    }
  } catch (...) {}
  Stmt = nullptr;
}

FbHandle::FbHandle(const std::string& pathUtf8, bool create)
    : FPath(pathUtf8), FPid(::getpid()), FGate(DatabaseFileGate::Enter(pathUtf8)) {
  Status st;
  IXpbBuilder* dpb = Master()->getUtilInterface()->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
  st.Check();
  dpb->insertString(st.get(), isc_dpb_user_name, "SYSDBA");
  dpb->insertString(st.get(), isc_dpb_lc_ctype, "UTF8");
  // Always the in-process engine, whatever the machine's provider list says.
  dpb->insertString(st.get(), isc_dpb_config, "Providers = Engine12");
  if (create) {
    dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
    dpb->insertInt(st.get(), isc_dpb_page_size, 8192);
    dpb->insertString(st.get(), isc_dpb_set_db_charset, "UTF8");
  }
  if (st.Failed()) {
    dpb->dispose();
    st.Raise();
  }
  unsigned len = dpb->getBufferLength(st.get());
  const unsigned char* buf = dpb->getBuffer(st.get());
  FAtt = create ? fb::Dispatcher()->createDatabase(st.get(), pathUtf8.c_str(), len, buf)
                : fb::Dispatcher()->attachDatabase(st.get(), pathUtf8.c_str(), len, buf);
  dpb->dispose();
  st.Check();
}

FbHandle::~FbHandle() {
  if (Foreign()) return;  // the parent's engine objects: leave them untouched
  if (!EngineAtHand(FPath)) return;
  DropPrepared();
  try {
    if (FAtt) {
      Status st;
      FAtt->detach(st.get());
      if (st.Failed()) FAtt->release();
    }
  } catch (...) {}
}

bool FbHandle::TakePrepared(const std::string& sql, FbPrepared& out) {
  for (auto it = FPrepared.begin(); it != FPrepared.end(); ++it)
    if (it->first == sql) {
      out = std::move(it->second);
      FPrepared.erase(it);
      return true;
    }
  return false;
}

void FbHandle::KeepPrepared(const std::string& sql, FbPrepared prepared) noexcept {
  if (Foreign()) return;
  try {
    FPrepared.emplace_front(sql, std::move(prepared));
  } catch (...) {
    prepared.Free();
    return;
  }
  while (FPrepared.size() > kPreparedKept) {
    FPrepared.back().second.Free();
    FPrepared.pop_back();
  }
}

void FbHandle::DropPrepared() noexcept {
  if (!Foreign())
    for (auto& [sql, prepared] : FPrepared) prepared.Free();
  FPrepared.clear();
}

}  // namespace wz
