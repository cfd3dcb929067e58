#pragma once
#include <cstdint>
#include <memory>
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
// item was chosen. While the menu is tracked it takes the keyboard, and a press outside it and
// its open sub-menus dismisses them all. Headless, the UI driver's script sees the menu as a dialog whose buttons are
// the items; unanswered, it is dismissed as a user would.
intptr_t TrackPopupMenu(HMENU Menu, uint32_t Flags, int X, int Y, int Reserved, HWND Wnd, const TRect* Rect);

// How long the pointer rests on an item before its sub-menu opens (or another one closes), in
// milliseconds of the tick clock: the system's default.
inline constexpr uint32_t kMenuShowDelay = 400;

// The tracked menu's window or one of its open sub-menus: a press there is the menu's own.
bool IsTrackedMenuWindow(HWND Wnd);

class TMenuEntryControl;

// The drawn menu: a raised frame around one row per item (separators thin), the highlighted row
// in the selection colours, grayed items in the gray text colour, check marks, the shortcut's
// text in its own column, an arrow on items with a sub-menu. It never takes the activation or
// the focus from the window below.
//
// A sub-menu is a menu window of its own beside its item, owned by the menu above it: it opens
// when the pointer rests on the item, on a click on it, on Right or Enter; Left and Escape close
// it again. The keyboard goes to the innermost open menu. While a sub-menu is open the dialog
// report lists its items after those of the menus above, each as the path of captions that leads
// to it ("Window > Form 2"); the script opens a sub-menu by answering its item.
class TPopupMenuWindow : public TCustomForm {
  WZ_CLASS(TPopupMenuWindow, TCustomForm)
public:
  TPopupMenuWindow(HMENU Menu, uint32_t Flags) : TPopupMenuWindow(nullptr, -1, Menu, Flags) {}
  ~TPopupMenuWindow() override;

  // Runs the menu at the screen point; the chosen command, or 0 when dismissed.
  uint32_t Track(int X, int Y);
  int Selected() const { return FSelected; }
  void SetVisible(bool v) override;
  void WndProc(TMessage& Message) override;

  struct Entry {
    uint32_t Flags = 0;
    uint32_t Id = 0;
    HMENU SubMenu = 0;
    String Text;
    String ShortCutText;
    TControl* Control = nullptr;  // the row
  };
  const std::vector<Entry>& Entries() const { return FEntries; }
  // The open sub-menu, and the menu this one is the sub-menu of.
  TPopupMenuWindow* SubMenu() const { return FSubMenu.get(); }
  TPopupMenuWindow* ParentMenu() const { return FParentMenu; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintNonClient(TCanvas& Canvas) override;
  TRect BorderWidths() override;

private:
  friend class TMenuEntryControl;
  // The sub-menu of the item at ItemIndex of Parent (Parent nullptr: the tracked menu).
  TPopupMenuWindow(TPopupMenuWindow* Parent, int ItemIndex, HMENU Menu, uint32_t Flags);
  TPopupMenuWindow* Root();
  void Layout();
  void PlaceBeside(const TRect& Item);
  void Select(int Index);
  void Step(int Direction, int From);
  void Choose(int Index, bool ByKey);
  void Finish(uint32_t Command);
  void Dismiss();
  int EntryAt(TPoint ClientPoint) const;
  bool Choosable(int Index) const;
  bool Opens(int Index) const;
  void OpenSubMenu(int Index, bool SelectFirst);
  void CloseSubMenu();
  void PointerAt(TPoint ClientPoint);
  void KeepSubMenu();
  void StopHover();
  void HoverElapsed();
  bool KeyMessage(const TMessage& Message);
  bool KeyDown(uint16_t Vk);
  void CharTyped(char16_t Ch);

  TPopupMenuWindow* FParentMenu;
  std::unique_ptr<TPopupMenuWindow> FSubMenu;
  int FSubIndex = -1;    // the item whose sub-menu is open
  int FHoverIndex = -1;  // the item the pointer rests on while the hover timer runs
  std::vector<Entry> FEntries;
  int FSelected = -1;
  bool FDone = false;
  bool FAltAlone = false;  // Alt went down and nothing since: its release dismisses the menu
  uint32_t FResult = 0;
  uint32_t FFlags;
  int FTextColumn = 0;  // where the shortcut column starts, from the entry's left
};

}  // namespace wz
