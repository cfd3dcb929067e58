#pragma once
// The engine's entry points and status vector, shared by the driver's files (not for other layers).
#include <firebird/Interface.h>

#include <string>

#include "platform/data/database_error.h"
#include "platform/data/embedded_engine.h"

namespace wz::fb {

inline Firebird::IMaster* Master() {
  static Firebird::IMaster* master = (PrepareEmbeddedEngine(), Firebird::fb_get_master_interface());
  return master;
}

inline Firebird::IProvider* Dispatcher() {
  static Firebird::IProvider* provider = Master()->getDispatcher();
  return provider;
}

// A status vector for one call sequence; Check raises the engine's error.
class Status {
public:
  Status() : FStatus(Master()->getStatus()), FWrap(FStatus) {}
  ~Status() { FStatus->dispose(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
  Firebird::CheckStatusWrapper* operator->() { return &FWrap; }
  Firebird::CheckStatusWrapper* get() { return &FWrap; }
  bool Failed() { return (FWrap.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
  void Check() {
    if (Failed()) Raise();
  }
  [[noreturn]] void Raise() {
    char buf[4096];
    Master()->getUtilInterface()->formatStatus(buf, sizeof buf, &FWrap);
    const intptr_t* v = FWrap.getErrors();
    int code = (v[0] == isc_arg_gds) ? static_cast<int>(v[1]) : 0;
    int sqlCode = static_cast<int>(isc_sqlcode(v));
    std::string text(buf);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    FWrap.init();
    throw EFDDBEngineException(FromUtf8(text), code, sqlCode);
  }

private:
  Firebird::IStatus* FStatus;
  Firebird::CheckStatusWrapper FWrap;
};

}  // namespace wz::fb
