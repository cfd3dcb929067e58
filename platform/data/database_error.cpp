#include "platform/data/database_error.h"

namespace wz {

EFDDBEngineException::EFDDBEngineException(String message, int errorCode, int sqlCode)
    : EDatabaseError(std::move(message), errorCode), FSQLCode(sqlCode) {}

}  // namespace wz
