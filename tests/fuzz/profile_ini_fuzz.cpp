// The profile-style INI reader over any file contents.
#include "fuzz_support.h"
#include "platform/win/profile_ini_file.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::WriteInput(u"C:\\fuzz.ini", data, size);
  try {
    TIniFile ini(u"C:\\fuzz.ini");
    // Section and key names come from the file itself, so odd or repeated ones are looked up just
    // as they were listed.
    for (const String& section : ini.ReadSections()) {
      for (const String& key : ini.ReadSection(section)) {
        ini.ReadString(section, key, u"");
        // The same value is read as a number, whatever text it holds.
        ini.ReadInteger(section, key, 0);
      }
      ini.ReadSectionValues(section);
    }
  } catch (const Exception&) {}
  return 0;
}
