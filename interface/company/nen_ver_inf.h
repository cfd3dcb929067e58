#pragma once
// The version row of a database's year-end adjustment data.
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

struct TNenVerInf {
  bool ExistVerFile = false;  // the database was read for version information
  int32_t Year = 0;           // NENYEAR of the first row; 0 when there is none
  String PrgVer;              // PRGVER of the first row
};

// An empty name raises a range error; a database error reaches the caller (ExistVerFile True).
void ReadNenVerInf(const String& dbPath, TNenVerInf& inf);

}  // namespace wz
