#pragma once
#include <exception>
#include <string>

#include "wzeinfo/export.h"

namespace wz {

using String = std::u16string;

// Root of every exception the library raises. The message is the system's UTF-16 text;
// what() gives it as UTF-8. Error codes are 0 where the system has none.
class WZ_EXPORT Exception : public std::exception {
public:
  explicit Exception(String message, int errorCode = 0);
  ~Exception() override;
  const char* what() const noexcept override;
  const String& Message() const noexcept { return FMessage; }
  int ErrorCode() const noexcept { return FErrorCode; }

private:
  String FMessage;
  int FErrorCode;
  std::string FUtf8;
};

}  // namespace wz
