#include "interface/manuals/help_control.h"

#include <array>

#include "foundation/environment/product_context.h"
#include "foundation/environment/program_version.h"
#include "foundation/io/locked_ini_file.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/external_cmd.h"
#include "foundation/system/process_routines.h"
#include "interface/company/company_state.h"
#include "platform/rtl/format.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"

extern "C" {
extern void* __dso_handle;
int __cxa_atexit(void (*function)(void*), void* argument, void* dso);
}

namespace wz {
namespace {

// In menu-number order.
constexpr std::array<const char16_t*, 230> kMenuHelpKeys = {{
    u"FULL＿MENU",   u"MN＿SA001",    u"MN＿SA002",    u"MN＿SA003",    u"MN＿SA004",    u"MN＿SA005",
    u"MN＿SA011",    u"MN＿SA012",    u"MN＿SA013",    u"MN＿SA014",    u"MN＿SA015",    u"MN＿SA021",
    u"MN＿SA022",    u"MN＿SA023",    u"MN＿SA024",    u"MN＿SA031",    u"MN＿SA032",    u"MN＿SA033",
    u"MN＿SA034",    u"MN＿SA035",    u"MN＿SA036",    u"MN＿SA037",    u"MN＿SA041",    u"MN＿SA042",
    u"MN＿SA043",    u"MN＿SA044",    u"MN＿SA051",    u"MN＿SA052",    u"MN＿SA071",    u"MN＿SA081",
    u"MN＿SA082",    u"MN＿SA083",    u"MN＿SA084",    u"MN＿BO101",    u"MN＿BO102",    u"MN＿BO103",
    u"MN＿BO104",    u"MN＿BO105",    u"MN＿BO111",    u"MN＿BO112",    u"MN＿BO113",    u"MN＿BO121",
    u"MN＿BO123",    u"MN＿BO124",    u"MN＿BO131",    u"MN＿BO132",    u"MN＿BO133",    u"MN＿BO134",
    u"MN＿BO135",    u"MN＿BO136",    u"MN＿BO137",    u"MN＿BO141",    u"MN＿BO142",    u"MN＿BO151",
    u"MN＿BO152",    u"MN＿BO171",    u"MN＿BO181",    u"MN＿BO182",    u"MN＿BO183",    u"MN＿BO184",
    u"MN＿SYAHO201", u"MN＿SYAHO202", u"MN＿SYAHO203", u"MN＿SYAHO204", u"MN＿SYAHO211", u"MN＿SYAHO212",
    u"MN＿SYAHO213", u"MN＿SYAHO221", u"MN＿SYAHO231", u"MN＿SYAHO232", u"MN＿SYAHO233", u"MN＿SYAHO234",
    u"MN＿SYAHO241", u"MN＿SYAHO251", u"MN＿SYAHO252", u"MN＿SYAHO253", u"MN＿SYAHO261", u"MN＿SYAHO262",
    u"MN＿SYAHO271", u"MN＿NEN301",   u"MN＿NEN302",   u"MN＿NEN303",   u"MN＿NEN304",   u"MN＿NEN303",
    u"MN＿NEN304",   u"MN＿NEN311",   u"MN＿NEN312",   u"MN＿NEN321",   u"MN＿NEN322",   u"MN＿NEN331",
    u"MN＿NEN341",   u"MN＿NEN342",   u"MN＿NEN343",   u"MN＿NEN351",   u"MN＿NEN352",   u"MN＿NEN353",
    u"MN＿NEN354",   u"MN＿NEN355",   u"MN＿NEN356",   u"MN＿NEN361",   u"MN＿NEN362",   u"MN＿SAIYO401",
    u"MN＿SAIYO402", u"MN＿SAIYO403", u"MN＿SAIYO411", u"MN＿SAIYO412", u"MN＿SAIYO421", u"MN＿SAIYO422",
    u"MN＿SAIYO431", u"MN＿SAIYO441", u"MN＿SAIYO451", u"MN＿SAIYO452", u"MN＿SAIYO461", u"MN＿SAIYO471",
    u"MN＿SAIYO472", u"MN＿SAIYO481", u"MN＿SAIYO482", u"MN＿SAIYO483", u"MN＿SAIYO484", u"MN＿SHIN501",
    u"MN＿SHIN502",  u"MN＿SHIN511",  u"MN＿SHIN521",  u"MN＿SHIN522",  u"MN＿SHIN531",  u"MN＿SHIN541",
    u"MN＿STF601",   u"MN＿STF602",   u"MN＿STF603",   u"MN＿STF604",   u"MN＿STF611",   u"MN＿STF612",
    u"MN＿STF613",   u"MN＿STF614",   u"MN＿STF615",   u"MN＿STF621",   u"MN＿STF622",   u"MN＿STF623",
    u"MN＿STF624",   u"MN＿STF625",   u"MN＿STF631",   u"MN＿STF632",   u"MN＿STF641",   u"MN＿KAN701",
    u"MN＿KAN702",   u"MN＿KAN703",   u"MN＿KAN704",   u"MN＿KAN705",   u"MN＿KAN706",   u"MN＿KAN707",
    u"MN＿KAN708",   u"MN＿KAN709",   u"MN＿KAN710",   u"MN＿KAN711",   u"MN＿KAN712",   u"MN＿KAN721",
    u"MN＿KAN731",   u"MN＿KAN732",   u"MN＿KAN733",   u"MN＿KAN734",   u"MN＿KAN735",   u"MN＿KAN741",
    u"MN＿KAN742",   u"MN＿KAN743",   u"MN＿HJO801",   u"MN＿HJO802",   u"MN＿HJO811",   u"MN＿HJO812",
    u"MN＿HJO821",   u"MN＿HJO822",   u"MN＿HJO831",   u"MN＿HJO832",   u"MN＿HJO841",   u"MN＿HJO842",
    u"MN＿HJO851",   u"MN＿HJO861",   u"MN＿HJO862",   u"MN＿HJO871",   u"MN＿HJO872",   u"MN＿UNI901",
    u"MN＿UNI902",   u"MN＿UNI903",   u"MN＿UNI904",   u"MN＿UNI905",   u"MN＿UNI906",   u"MN＿UNI907",
    u"MN＿UNI911",   u"MN＿UNI912",   u"MN＿UNI913",   u"MN＿UNI914",   u"MN＿UNI915",   u"MN＿UNI916",
    u"MN＿UNI917",   u"MN＿TO001",    u"MN＿OA001",    u"MN＿OA002",    u"MN＿OA003",    u"MN＿OA004",
    u"MN＿OA005",    u"MN＿OA006",    u"MN＿OA007",    u"MN＿OA008",    u"MN＿OA009",    u"MN＿OA010",
    u"MN＿OA011",    u"MN＿OA012",    u"MN＿OA013",    u"MN＿OA014",    u"MN＿OA015",    u"MN＿OA016",
    u"MN＿SV001",    u"MN＿SV002",    u"MN＿SV003",    u"MN＿SV004",    u"MN＿SV005",    u"MN＿SV006",
    u"ALL＿MENU",    u"MNSALARY",     u"MNBONUS",      u"MNSYAHOROHO",  u"MNNENCHO",     u"MNSAIYOIDO",
    u"MNSHINKOKU",   u"MNSTAFF",      u"MNKANYO",      u"MNHOJO",       u"MNTOUGOU",     u"MNTOOL",
    u"MNOA",         u"MNSV",
}};

// The system name of the last start; the viewer closes its window at unload. Never destroyed: the
// unload may run after the library's statics are gone (see CloseAtExitAfterStart).
String& LastSysName() {
  static String* name = new String();
  return *name;
}

void CloseViewerAtExit(void*) {
  try {
    TWzHelpControl::CloseViewer();
  } catch (...) {
    // The viewer's window is the viewer's; nothing at exit may fail.
  }
}

// When the process exits with the library still loaded, the library's statics are destroyed before
// its unload runs, and the close would start the viewer on destroyed folders and names. A close
// registered after each start runs before everything that start made is destroyed; the last one
// registered runs first and clears the name, so the others and the unload find nothing to close.
struct CloseAtExitAfterStart {
  ~CloseAtExitAfterStart() { __cxa_atexit(&CloseViewerAtExit, nullptr, &__dso_handle); }
};

String HostFolder() { return ExtractFilePath(GetProgramFileName()); }

// The first viewer that exists: beside the host program, in its "VorHelp" subfolder, or in the
// suite's shared folder; empty when there is none.
String FindViewer() {
  const String host = HostFolder();
  for (const String& candidate :
       {host + u"VorHelp.exe", host + u"VorHelp\\VorHelp.exe",
        IncludeTrailingPathDelimiter(GetCommonFolder()->SharedFolder()) + u"VorHelp\\VorHelp.exe"})
    if (FileExists(candidate)) return candidate;
  return String();
}

String ShowParam(const String& sysName, const String& pdf, const String& bookmark) {
  return Format(u"\"/SysName:%s\" \"/PdfFile:%s\" \"/Bookmark:%s\"", {sysName, pdf, bookmark});
}

String SysNameOf(const String& version) { return GetProductTitle() + u"[" + version + u"]"; }

}  // namespace

TWzHelpControl::TWzHelpControl() : FHelpDir(HostFolder() + u"Help\\") {}

const char16_t* TWzHelpControl::MenuHelpKey(TAllMenuNo menuNo) {
  return menuNo < kMenuHelpKeys.size() ? kMenuHelpKeys[menuNo] : u"";
}

void TWzHelpControl::StartViewer(const String& param) {
  CloseAtExitAfterStart closeAtExit;
  const String viewer = FindViewer();
  if (viewer.empty()) return;
  TssExternalCmd cmd;
  cmd.SetExeName(viewer);
  cmd.SetParam(param);
  cmd.SetWait(false);
  cmd.Execute();  // a failed start shows the command's own message
}

void TWzHelpControl::ReadTopic(const String& helpDir, const String& key) {
  TssIniFile index(helpDir + u"WzHelp.DAT");
  FSagiPDFName = index.ReadString(u"SagiPDFName", key, u"WZCC.pdf");
  Fbookmark = index.ReadString(u"Bookmark", key, u"");
}

String TWzHelpControl::OwnSystemName() {
  String folder = HostFolder();
  while (folder.size() > 3 && folder.back() == u'\\') folder.pop_back();
  const TaaVersion version = TDMWZInfo_Main::ProgramFolderVersion(folder);
  // The program's folder is the current one afterwards, as the suite's help unit leaves it.
  if (!DirectoryExists(folder)) throw CreateInOutError(3);
  PathMapper::SetCurrentFolder(folder);
  return SysNameOf(version.VersionString());
}

void TWzHelpControl::ExecWzHelp(TAllMenuNo menuNo, const String& subKey, bool Isbutton) {
  const String sysName = OwnSystemName();
  LastSysName() = sysName;
  ReadTopic(FHelpDir, String(MenuHelpKey(menuNo)) + (Isbutton ? String(u"BUTTON") : subKey));
  StartViewer(ShowParam(sysName, FHelpDir + FSagiPDFName, Fbookmark));
}

void TWzHelpControl::CallHelpPDF(const String& pdfName) {
  const String sysName = OwnSystemName();
  LastSysName() = sysName;
  StartViewer(ShowParam(sysName, FHelpDir + pdfName, Fbookmark));
}

void TWzHelpControl::ExecStfHelp(const String& helpDir, const String& key, const String& version) {
  ReadTopic(helpDir, key);
  LastSysName() = SysNameOf(version);
  StartViewer(ShowParam(LastSysName(), helpDir + FSagiPDFName, Fbookmark));
}

void TWzHelpControl::CallStfPDF(const String& pdfPath, const String& version) {
  LastSysName() = SysNameOf(version);
  StartViewer(ShowParam(LastSysName(), pdfPath, Fbookmark));
}

void TWzHelpControl::CloseViewer() {
  const String sysName = LastSysName();
  if (sysName.empty()) return;
  LastSysName().clear();
  StartViewer(Format(u"\"/SysName:%s\" /Close", {sysName}));
}

}  // namespace wz
