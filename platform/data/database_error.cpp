/*
 * Passes message and error code to the base exception and keeps the SQL code.
 */
#include "platform/data/database_error.h"

namespace wz {

EFDDBEngineException::EFDDBEngineException(String message, int errorCode, int sqlCode, TFDCommandExceptionKind kind)
    : EDatabaseError(std::move(message), errorCode), FSQLCode(sqlCode), FKind(kind) {}

}  // namespace wz
