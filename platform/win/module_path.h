#pragma once
#include "platform/rtl/string.h"

namespace wz {

// Windows-form names of the running program (the host's ".exe") and of the shared object that
// holds this code, as the host system reports them. A host or test that stands for a program
// installed elsewhere sets its name; an empty name goes back to the reported one.
String GetProgramFileName();
void SetProgramFileName(const String& fileName);
String GetLibraryFileName();
void SetLibraryFileName(const String& fileName);

}  // namespace wz
