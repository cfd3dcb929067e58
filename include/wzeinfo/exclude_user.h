#pragma once
#include <cstddef>
#include <cstdint>

#include "wzeinfo/export.h"

namespace wz {

struct TClassMeta;

// The kind of use that the server refused, in the original's order (0 to 8).
enum TExMsgType : uint8_t {
  emtExe,  // starting the program
  emtOA,
  emtMenu,      // a processing menu
  emtSaSys,     // a salary system
  emtBoSys,     // a bonus system
  emtStf,       // an employee
  emtNewStf,    // an employee number another user gives to a new employee
  emtChgStfNo,  // an employee number another user gives to an employee being processed
  emtTown,      // a municipality
};

// Who holds what a declaration asked for: the object a refused exclusive-use declaration
// returns. Hosts read it through the pointer, so its layout is fixed.
//
// Layout on this 64-bit platform: the class reference (a pointer to the class's information)
// takes 8 bytes at offset 0 where the original's 32-bit one took 4, so every field lies 4 bytes
// later than in the original's 224 bytes and the object has 232 bytes (the last 4 are padding):
//   offset   0   8  class reference
//   offset   8  42  FComputerName  21 UTF-16 characters, zero-terminated
//   offset  50  42  FUserName      21 UTF-16 characters, zero-terminated
//   offset  92   4  FProcessID     int32
//   offset  96   4  FSubProcessID  int32
//   offset 100 128  FProcessName   64 UTF-16 characters, zero-terminated
// Text setters cut to the field's capacity (20, 20 and 63 characters).
class WZ_EXPORT TExcludeUserDll {
public:
  TExcludeUserDll();  // Clear
  ~TExcludeUserDll();
  TExcludeUserDll(const TExcludeUserDll&) = delete;
  TExcludeUserDll& operator=(const TExcludeUserDll&) = delete;

  static const TClassMeta& StaticClass();
  const TClassMeta& ClassType() const { return *FClass; }

  // Texts emptied (every character zero), both process numbers -1.
  void Clear();
  void Assign(const TExcludeUserDll& source);  // all five fields
  TExcludeUserDll* Clone() const;              // a new object; the caller frees it

  const char16_t* ComputerName() const { return FComputerName; }
  void SetComputerName(const char16_t* value);
  const char16_t* UserName() const { return FUserName; }
  void SetUserName(const char16_t* value);
  const char16_t* ProcessName() const { return FProcessName; }
  void SetProcessName(const char16_t* value);
  int32_t ProcessID() const { return FProcessID; }
  void SetProcessID(int32_t value) { FProcessID = value; }
  int32_t SubProcessID() const { return FSubProcessID; }
  void SetSubProcessID(int32_t value) { FSubProcessID = value; }

  // The refusal text for the host to show. `ret` points to it until the next message call on
  // this object or until the object goes. `busyStr` and `nextActQuery` may be null.
  void ExcludeMessage(TExMsgType msgType, const char16_t*& ret, int32_t busyCode, const char16_t* busyStr,
                      const char16_t* nextActQuery);
  // The error code shown with that text; -1 for kinds without one.
  int32_t ExcludeErrCode(TExMsgType msgType) const;
  // The short notice for batch selections (empty for kinds without one); `ret` as above.
  void ExcludeMessage4BatchProc(TExMsgType msgType, const char16_t*& ret);

private:
  friend struct TExcludeUserDllLayout;
  const TClassMeta* FClass;  // the class reference
  char16_t FComputerName[21];
  char16_t FUserName[21];
  int32_t FProcessID;
  int32_t FSubProcessID;
  char16_t FProcessName[64];
};

struct TExcludeUserDllLayout {
  static_assert(sizeof(void*) == 8, "the layout below is the 64-bit one");
  static_assert(offsetof(TExcludeUserDll, FClass) == 0);
  static_assert(offsetof(TExcludeUserDll, FComputerName) == 8);
  static_assert(offsetof(TExcludeUserDll, FUserName) == 50);
  static_assert(offsetof(TExcludeUserDll, FProcessID) == 92);
  static_assert(offsetof(TExcludeUserDll, FSubProcessID) == 96);
  static_assert(offsetof(TExcludeUserDll, FProcessName) == 100);
  static_assert(sizeof(TExcludeUserDll) == 232);
};

}  // namespace wz
