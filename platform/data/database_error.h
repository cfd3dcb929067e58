#pragma once
#include "platform/rtl/string.h"
#include "wzeinfo/exception.h"

namespace wz {

// Failures detected by the data-access layer itself (unknown field, read-only dataset, ...).
class WZ_EXPORT EDatabaseError : public Exception {
public:
  using Exception::Exception;
};

// A failure reported by the database engine: the engine's message and its error code.
class WZ_EXPORT EFDDBEngineException : public EDatabaseError {
public:
  EFDDBEngineException(String message, int errorCode, int sqlCode);
  int SQLCode() const noexcept { return FSQLCode; }

private:
  int FSQLCode;
};

}  // namespace wz
