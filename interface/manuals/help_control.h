#pragma once
// The suite's help viewer: which manual and bookmark belong to a help topic ("WzHelp.DAT" in a
// help folder), and starting the viewer "VorHelp.exe" on them without waiting for it. The viewer
// is asked at unload to close the window of the last start.
#include "foundation/containers/wz_class_base.h"
#include "interface/company/operation_log.h"
#include "platform/rtl/string.h"

namespace wz {

class TWzHelpControl : public TWzClassBase {
  WZ_CLASS(TWzHelpControl, TWzClassBase)

public:
  TWzHelpControl();

  // The manual page of a menu topic: the menu's help key followed by subKey ("BUTTON" when
  // Isbutton), looked up in FHelpDir, shown with the running program's own system name.
  void ExecWzHelp(TAllMenuNo menuNo, const String& subKey, bool Isbutton);
  // FHelpDir + pdfName with the program's own system name and the bookmark read last.
  void CallHelpPDF(const String& pdfName);
  // The topic key of helpDir\"WzHelp.DAT" (helpDir ends with "\"), with the caller's version text.
  void ExecStfHelp(const String& helpDir, const String& key, const String& version);
  // pdfPath with the caller's version text and the bookmark read last (empty for a new object).
  void CallStfPDF(const String& pdfPath, const String& version);

  // The library's unload: asks the viewer to close the window of the last start, once.
  static void CloseViewer();

  // The help key text of a menu.
  static const char16_t* MenuHelpKey(TAllMenuNo menuNo);

private:
  void ReadTopic(const String& helpDir, const String& key);
  static String OwnSystemName();
  static void StartViewer(const String& param);

  String FHelpDir;      // the host program's folder + "Help\"
  String FSagiPDFName;  // PDF of the last topic looked up
  String Fbookmark;     // bookmark of the last topic looked up
};

}  // namespace wz
