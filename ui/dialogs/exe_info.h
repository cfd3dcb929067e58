#pragma once
#include <cstdint>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// The link system's information on the running program. The link system's programs fill it;
// in this library only the load effect touches it, so the program kind and sub-kind read 0.
struct TLK_EXEINFO {
  uint8_t ExeKind = 0;     // program kind; 3 is the payroll program
  int32_t ExeSubKind = 0;  // edition of that program, 1 to 5
  String ExeName;
  std::vector<String> Params;
  int32_t Instance = 0;  // -1 from the library's load
};

// The process-wide record.
TLK_EXEINFO& ExeInfo();
// What loading the library does to the record, and unloading it.
void LoadExeInfo();
void ReleaseExeInfo();
uint8_t GetExeKind();
// The sub-kind when it is 1 to 5, else 0.
int32_t GetExeSubKind();

}  // namespace wz
