// The support service's programs and the product's manuals.
#include <array>

#include "foundation/environment/product_context.h"
#include "foundation/environment/program_version.h"
#include "foundation/environment/vor_sys.h"
#include "foundation/system/external_cmd.h"
#include "foundation/system/process_start.h"
#include "platform/data/database_attachments.h"
#include "platform/data/database_hands_off.h"
#include "interface/company/company_state.h"
#include "interface/manuals/help_control.h"
#include "platform/rtl/format.h"
#include "platform/rtl/trace.h"
#include "platform/win/file_system.h"
#include "ui/dialogs/wzi_msg_box.h"

namespace wz {
namespace {

// The suite program that carries the support programs, per system kind.
struct TCareDeskProgram {
  uint8_t EditionKind;  // for the availability test
  // Goes to GetCareDeskExePath to find the program file, and to the agreement call as its first
  // argument.
  String ProgramID;
  String ProductCode;  // passed to the menu
};

// Maps the system kind to its program. False means the kind has no such service and leaves out
// untouched, so callers must test the result before they read it.
bool CareDeskProgram(int32_t sysKind, TCareDeskProgram& out) {
  switch (sysKind) {
    case 0: out = {0, u"VORDQR21", u"WZ2W"}; return true;
    case 3:
      // Both variants share edition kind 11, so the availability test treats them alike; just the
      // program and the menu code differ.
      out = IsSoleProprietorEdition(11) ? TCareDeskProgram{11, u"OTLV21", u"OTLVWZ"}
                                        : TCareDeskProgram{11, u"URAB21", u"URABWZ"};
      return true;
    // Kind 4 starts the same program as kind 0. The edition kind and the product code are what
    // tell the two apart.
    case 4: out = {14, u"VORDQR21", u"GQMISWZ"}; return true;
    default: return false;
  }
}

// OpenPDFHelp indexes this array with its pdfKind, so the order is part of the interface: 0 is
// TUKINHLP.pdf and 3 is FuyokbnH29.pdf. Add new manuals at the end.
constexpr std::array<const char16_t*, 4> kTopicPDFs = {u"TUKINHLP.pdf", u"hikyojusinzoku.pdf", u"tokuteitekiyo.pdf",
                                                       u"FuyokbnH29.pdf"};

// The library's error box for a missing manual, modal on the host's thread.
void ShowMissingManual(const String& manualName) {
  // Lives until the function returns, and so spans the whole time the modal box is open.
  DatabaseHandsOff handsOff;
  ShowLibraryMsgBox(u"エラー",
                    Format(u"%sＰＤＦファイルが見つかりません。\rシステムを再インストールしてください。", {manualName}),
                    {u"ＯＫ"}, 0, TMsgDlgType::mtError, 144);
}

}  // namespace

// Answers 1 when the service is available and agreed to, 2 when IsUseVORQA holds instead, and 3
// for neither. 0 marks the question as not yet asked; once answered, the stored value is returned
// whatever kanyoCD is passed.
int32_t TDMWZInfo_Main::GetCareDeskType(int32_t kanyoCD) {
  if (FCareDeskType != 0) return FCareDeskType;
  // The kinds without the service answer "neither" on every call, the first one included.
  FCareDeskType = 3;
  TCareDeskProgram program;
  if (!CareDeskProgram(FSysKind, program)) return FCareDeskType;
  const int32_t officeCode = TaaVorSys().JimsyoCode();
  // The order matters: the agreement step can start a program and wait for it, so the availability
  // test comes first and spares that start when it fails.
  if (IsCareDeskAvailable(program.EditionKind, officeCode, IsDemoCompany()) && RunCareDeskAgreement(kanyoCD))
    FCareDeskType = 1;
  else if (IsUseVORQA())
    FCareDeskType = 2;
  return FCareDeskType;
}

// True means agreed. An unknown kind, a missing program file, a failed start, a nonzero exit code
// or an exception all give false, which sends GetCareDeskType on to its IsUseVORQA test.
bool TDMWZInfo_Main::RunCareDeskAgreement(int32_t kanyoCD) {
  try {
    TCareDeskProgram program;
    if (!CareDeskProgram(FSysKind, program)) return false;
    // A demo company counts as agreed without the program being started.
    if (IsDemoCompany()) return true;
    const String path = GetCareDeskExePath(program.ProgramID, 0);
    if (path.empty() || !FileExists(path)) return false;
    TssExternalCmd cmd;
    cmd.SetExeName(path);
    // The numbers are padded with zeros: office 123 and company 7 give "00123" "007".
    cmd.SetParam(Format(u"\"%s\" \"%.5d\" \"%.3d\"", {program.ProgramID, TaaVorSys().JimsyoCode(), kanyoCD}));
    // The exit code is the answer, so the call has to wait for the program to end.
    cmd.SetWait(true);
    DatabaseAttachments::TryLetGo();  // the program attaches the company's files itself
    return cmd.Execute() && cmd.ExitCode() == 0;
  } catch (...) {
    TraceCaught("the care-desk program could not be asked for its agreement");
    return false;  // counts as a missing agreement
  }
}

// Starts the menu and returns at once. It does not ask for the agreement itself, and a missing
// kind or file ends it without a message.
void TDMWZInfo_Main::ExecCareDeskMenu(int32_t kanyoCD, const String& kanyoName) {
  try {
    TCareDeskProgram program;
    if (!CareDeskProgram(FSysKind, program)) return;
    const String path = GetCareDeskExePath(program.ProgramID, 1);
    if (path.empty() || !FileExists(path)) return;
    TssExternalCmd cmd;
    cmd.SetExeName(path);
    // The name is free text and may hold spaces or quotes, hence the quoting helper. The last
    // argument is 1 for a demo company, else 0.
    cmd.SetParam(Format(u"\"%s\" \"%.5d\" \"%.3d\" %s %d", {program.ProductCode, TaaVorSys().JimsyoCode(), kanyoCD,
                                                            QuoteCommandLineArg(kanyoName), IsDemoCompany() ? 1 : 0}));
    cmd.SetWait(false);
    DatabaseAttachments::TryLetGo();  // the program attaches the company's files itself
    cmd.Execute();
  } catch (...) {
    // The menu is a convenience; its failures are not the host's.
  }
}

String TDMWZInfo_Main::GetPayrollVersionString() {
  const String folder = ExePath();
  return folder.empty() ? String() : ProgramFolderVersion(folder).VersionString();
}

// Kinds 3 and 4 have a single PDF manual and ignore subID; the other kinds pass it on to
// ExecStfHelp together with the help folder.
void TDMWZInfo_Main::OpenHeronRole(const String& subID) {
  TWzHelpControl help;
  const String helpDir = ExePath() + u"\\Help\\";
  const String version = GetPayrollVersionString();
  if (FSysKind != 3 && FSysKind != 4) {
    help.ExecStfHelp(helpDir, subID, version);
    return;
  }
  const String manual = helpDir + u"w74stf.pdf";
  if (FileExists(manual))
    help.CallStfPDF(manual, version);
  else
    ShowMissingManual(u"はるか給与手引書");
}

void TDMWZInfo_Main::OpenPDFHelp(int32_t pdfKind) {
  // Accepts 0 to 3; other values do nothing and show no message.
  if (pdfKind < 0 || pdfKind >= static_cast<int32_t>(kTopicPDFs.size())) return;
  const String manual = ExePath() + u"\\Help\\" + kTopicPDFs[pdfKind];
  if (!FileExists(manual)) {
    ShowMissingManual(u"");
    return;
  }
  const TaaVersion* version = NowVersion();
  TWzHelpControl help;
  // NowVersion can return null, in which case the manual is opened with an empty version text.
  help.CallStfPDF(manual, version != nullptr ? version->VersionString() : String());
}

}  // namespace wz
