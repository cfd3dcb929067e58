// The link system's INI files over any contents: the same text as KDN_SYS.INI, KDN_CL.INI and the
// company's KDN_DB.INI, read as the library reads them (the link version, the company data folder,
// the update and auto-save flags, the changed departments) and the flags written back.
#include "dbaccess/number_routines.h"
#include "fuzz_support.h"
#include "interface/link/kdn_files.h"
#include "platform/win/module_path.h"
#include "wzeinfo/errors.h"

namespace {

// Only a folder below the suite's own C: drive is read and written: the harness must not reach
// the host's files wherever the input's DbFolder points.
bool InsideSuite(const wz::String& folder) {
  return folder.size() >= 3 && (folder[0] == u'C' || folder[0] == u'c') && folder[1] == u':' && folder[2] == u'\\';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  static const bool ready = [] {
    fuzz::EnsureSuiteRoot();
    SetLibraryFileName(u"C:\\WZ\\WZEINFO.DLL");
    return true;
  }();
  (void)ready;
  for (const char16_t* file : {u"C:\\WZ\\KDN_SYS.INI", u"C:\\WZ\\KDN_CL.INI", u"C:\\WZ\\DB\\007\\KDN_DB.INI"})
    fuzz::WriteInput(file, data, size);
  try {
    WZInfo_Func::StrToIntOrZero(ReadKdnSysIni(u"CONTROL", u"LINK_VERSION"));
    if (!InsideSuite(GetCompanyDBFolder(7))) return 0;
    ReadKdnDbIni(7, u"CONTROL", u"KDN_UPDATE");
    ReadKdnDbIni(7, u"CONTROL", u"AUTOSAVE");
    TStringList changed;
    ReadKdnDbIniSection(7, u"SECT_UPDATE", changed);
    for (int i = 0; i < changed.Count(); ++i) {
      changed.Names(i);
      changed.ValueFromIndex(i);
    }
    WriteKdnDbIni(7, u"CONTROL", u"KDN_UPDATE", u"1");
    WriteKdnDbIni(7, u"SECT_UPDATE", u"ID12", u"0");
    if (ReadKdnDbIni(7, u"SECT_UPDATE", u"ID12") != u"0") fuzz::Stuck("a written flag does not read back");
  } catch (const Exception&) {}
  return 0;
}
