#pragma once
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/shortcut.h"

namespace wz {

// One command of a menu, or a sub-menu holding items of its own (a caption of "-" is a
// separator). An item frees its sub-items and leaves its parent when it goes.
class TMenuItem : public TComponent {
  WZ_CLASS(TMenuItem, TComponent)
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  String Caption;
  TShortCut ShortCut = scNone;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  bool Default = false;
  TNotifyEvent OnClick;
  virtual void Click();
  bool IsLine() const { return Caption == u"-"; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(Index); }
  // Raises EMenuError "Menu inserted twice" for an item that has a parent already.
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out of this one without freeing it.
  void Remove(TMenuItem* Item);
  void Delete(int Index);
  // Frees every sub-item.
  void Clear();
  int IndexOf(const TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  // The sub-item of that caption (hot-key marks and case aside), or nullptr.
  TMenuItem* Find(const String& ACaption) const;
  // The command the item's window menu entry sends (WM_COMMAND), unique in the process.
  uint16_t Command() const { return FCommand; }

private:
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
  uint16_t FCommand;
};

// A tree of items under Items.
class TMenu : public TComponent {
  WZ_CLASS(TMenu, TComponent)
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  // The visible item of the key's shortcut, anywhere in the tree: when it is enabled (its
  // sub-menus too) it is clicked and the answer is true.
  bool IsShortCut(uint16_t Key, TShiftState Shift);
  TMenuItem* FindItem(uint16_t Command) const;
  // A window menu of the visible items as they are now: captions with the shortcut's text after
  // a tab, grayed and check marks, sub-menus. The caller destroys it.
  HMENU CreateHandle() const;

private:
  TMenuItem* FItems;
};

// The menu a control shows on a right click (its PopupMenu, when AutoPopup), or code shows
// with Popup. The chosen item is clicked by the message the menu sends, after Popup returns.
class TPopupMenu : public TMenu {
  WZ_CLASS(TPopupMenu, TMenu)
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;
  bool AutoPopup = true;
  TComponent* PopupComponent = nullptr;
  TPoint PopupPoint;
  TNotifyEvent OnPopup;
  // Shows the menu at the screen point and tracks it until an item is chosen or the menu is
  // dismissed.
  virtual void Popup(int X, int Y);

protected:
  virtual void DoPopup();
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

}  // namespace wz
