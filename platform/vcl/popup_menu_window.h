#pragma once
#include <cstdint>
#include <vector>

#include "platform/vcl/form.h"
#include "platform/vcl/menus.h"

namespace wz {

// TrackPopupMenu flags.
inline constexpr uint32_t TPM_LEFTALIGN = 0x0000;
inline constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;
inline constexpr uint32_t TPM_CENTERALIGN = 0x0004;
inline constexpr uint32_t TPM_RIGHTALIGN = 0x0008;
inline constexpr uint32_t TPM_TOPALIGN = 0x0000;
inline constexpr uint32_t TPM_VCENTERALIGN = 0x0010;
inline constexpr uint32_t TPM_BOTTOMALIGN = 0x0020;
inline constexpr uint32_t TPM_NONOTIFY = 0x0080;
inline constexpr uint32_t TPM_RETURNCMD = 0x0100;

// Shows the window menu at the screen point (aligned by the flags, kept on the monitor) and
// tracks it until the user chooses an item or dismisses the menu. The chosen command is posted
// to Wnd as WM_COMMAND, or with TPM_RETURNCMD answered; otherwise the answer is nonzero when an
// item was chosen. While the menu is tracked it takes the keyboard, and a press outside it
// dismisses it. Headless, the UI driver's script sees the menu as a dialog whose buttons are
// the items; unanswered, it is dismissed as a user would.
intptr_t TrackPopupMenu(HMENU Menu, uint32_t Flags, int X, int Y, int Reserved, HWND Wnd, const TRect* Rect);

class TMenuEntryControl;

// The drawn menu: a raised frame around one row per item (separators thin), the highlighted row
// in the selection colours, grayed items in the gray text colour, check marks, the shortcut's
// text in its own column. It never takes the activation or the focus from the window below.
class TPopupMenuWindow : public TCustomForm {
  WZ_CLASS(TPopupMenuWindow, TCustomForm)
public:
  TPopupMenuWindow(HMENU Menu, uint32_t Flags);
  ~TPopupMenuWindow() override;

  // Runs the menu at the screen point; the chosen command, or 0 when dismissed.
  uint32_t Track(int X, int Y);
  int Selected() const { return FSelected; }
  void SetVisible(bool v) override;
  void WndProc(TMessage& Message) override;

  struct Entry {
    uint32_t Flags = 0;
    uint32_t Id = 0;
    String Text;
    String ShortCutText;
    TControl* Control = nullptr;  // the row
  };
  const std::vector<Entry>& Entries() const { return FEntries; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintNonClient(TCanvas& Canvas) override;
  TRect BorderWidths() override;

private:
  friend class TMenuEntryControl;
  void Layout();
  void Select(int Index);
  void Step(int Direction, int From);
  void Choose(int Index);
  void Dismiss();
  int EntryAt(TPoint ClientPoint) const;
  bool Choosable(int Index) const;
  void KeyDown(uint16_t Vk);
  void CharTyped(char16_t Ch);

  std::vector<Entry> FEntries;
  int FSelected = -1;
  bool FDone = false;
  bool FAltAlone = false;  // Alt went down and nothing since: its release dismisses the menu
  uint32_t FResult = 0;
  uint32_t FFlags;
  int FTextColumn = 0;  // where the shortcut column starts, from the entry's left
};

}  // namespace wz
