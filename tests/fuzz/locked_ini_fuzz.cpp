// The suite's own INI file (kept comments, written back whole) over any file contents: read every
// value, change some and write the file again.
#include "foundation/io/locked_ini_file.h"
#include "fuzz_support.h"
#include "platform/rtl/string_list.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::WriteInput(u"C:\\fuzz.ini", data, size);
  try {
    TssIniFile ini(u"C:\\fuzz.ini");
    TStringList sections, keys, values;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
      ini.ReadSection(sections[i], keys);
      for (int k = 0; k < keys.Count(); ++k) {
        ini.ReadString(sections[i], keys[k], u"");
        ini.ReadInteger(sections[i], keys[k], 0);
        ini.ReadBool(sections[i], keys[k], false);
      }
      ini.ReadSectionValues(sections[i], values);
    }
    if (sections.Count() > 0) {
      ini.DeleteKey(sections[0], keys.Count() > 0 ? keys[0] : String(u"x"));
      ini.EraseSection(sections[sections.Count() - 1]);
    }
    ini.WriteString(u"fuzz", u"key", u"value");
    ini.UpdateFile();
  } catch (const Exception&) {}
  return 0;
}
