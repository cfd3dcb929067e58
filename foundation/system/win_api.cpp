/*
 * Provides window calls, of which only bringing a window to the front has an effect, and the test
 * whether a collected window belongs to a given document or process.
 */
#include "foundation/system/win_api.h"

#include "platform/vcl/window_manager.h"
#include "platform/win/file_names.h"

namespace wz {

TssWinApi::TssWinApi(TObject*) {}
uintptr_t TssWinApi::ssFindWindow(const String&, const String&) { return 0; }
void TssWinApi::ClearKeyBuf(uintptr_t) {}
// Only the process's own windows exist here, and they come to the front directly.
bool TssWinApi::ssSetForegroundWindowEx(uintptr_t hTargetWnd) { return SetForegroundWindow(hTargetWnd); }

namespace {

// Only a to z are folded; other letters must match exactly.
String Folded(std::u16string_view s) {
  String out(s);
  for (Char& c : out)
    if (c >= u'a' && c <= u'z') c = Char(c - 32);
  return out;
}

}  // namespace

bool TProcInfo::TextContains(const String& s) const {
  const String text = Folded(Text);
  if (text.find(Folded(s)) != String::npos) return true;
  // Catches titles without the extension: for "Report.docx", "report - Word" begins with "REPORT"
  // once folded.
  const String base = Folded(ChangeFileExt(s, u""));
  return text.compare(0, base.size(), base) == 0;
}

bool TProcInfo::IsTarget(int chkMethod, uint32_t pid, const String& chkFile) const {
  if (chkMethod == 0) return TextContains(chkFile);
  if (chkMethod == 1) return pid == ProcID;
  return false;
}

}  // namespace wz
