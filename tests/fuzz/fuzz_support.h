#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/string.h"

// Every harness defines this entry; libFuzzer calls it, and so does the replay program that runs
// the kept inputs as regression cases.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace wz::fuzz {

// A suite root of this process's own, made on first use and removed at exit. The C: drive is its
// drive_c folder.
void EnsureSuiteRoot();
// Writes the input as the whole file at a Windows-form path under the suite root.
void WriteInput(const String& windowsPath, const uint8_t* data, size_t size);
// The input as UTF-16 code units, two bytes each (little-endian), an odd last byte dropped.
String AsUtf16(const uint8_t* data, size_t size);
// A loop that should have ended: stops the run so that the input is kept as a hang.
[[noreturn]] void Stuck(const char* where);

}  // namespace wz::fuzz
