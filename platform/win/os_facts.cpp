/*
 * Answers with fixed values and asks the host nothing. Variable names compare without case, and a
 * name not listed here gives an empty string.
 */
#include "platform/win/os_facts.h"

#include "platform/win/path_mapper.h"

namespace wz {

// A Windows 10 workstation, 64-bit, installed on C:.
String WindowsSystemDrive() { return u"C:"; }
String WindowsUserName() { return u"User"; }
bool WindowsIs64Bit() { return true; }

String WindowsEnvironmentVariable(const String& name) {
  if (SamePathText(name, u"COMSPEC")) return u"C:\\Windows\\system32\\cmd.exe";
  if (SamePathText(name, u"SystemDrive")) return WindowsSystemDrive();
  if (SamePathText(name, u"ProgramW6432")) return WindowsIs64Bit() ? u"C:\\Program Files" : u"";
  return String();
}

}  // namespace wz
