#pragma once
#include <vector>

#include "platform/vcl/owner_draw.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/win_control.h"

namespace wz {

// Tab-control messages and styles, the Windows numbers.
inline constexpr uint32_t TCM_FIRST = 0x1300;
inline constexpr uint32_t TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr uint32_t TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr uint32_t TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr uint32_t TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr uint32_t TCM_HITTEST = TCM_FIRST + 13;
inline constexpr uint32_t TCM_ADJUSTRECT = TCM_FIRST + 40;
inline constexpr uint32_t TCM_SETITEMSIZE = TCM_FIRST + 41;
inline constexpr uint32_t TCM_GETROWCOUNT = TCM_FIRST + 44;
inline constexpr uint32_t TCM_HIGHLIGHTITEM = TCM_FIRST + 51;
inline constexpr uint32_t TCS_BOTTOM = 0x0002;
inline constexpr uint32_t TCS_RIGHT = 0x0002;
inline constexpr uint32_t TCS_VERTICAL = 0x0080;
inline constexpr uint32_t TCS_FIXEDWIDTH = 0x0400;
inline constexpr uint32_t TCS_OWNERDRAWFIXED = 0x2000;

// TCM_HITTEST's question and answer.
struct TTCHitTestInfo {
  TPoint pt;
  uint32_t flags = 0;  // TCHT_NOWHERE 1, TCHT_ONITEM 6
};

enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// The system's tab control: one row of tabs on a side, each as wide as its caption (or the fixed
// TabWidth), TabHeight or the font's height; the up-down scroller when they do not fit; a click
// selects (OnChanging may refuse, then OnChange); Ctrl+Tab and the arrows move the selection.
// Owner-drawn tabs (TCS_OWNERDRAWFIXED) are drawn by CN_DRAWITEM.
class TCustomTabControl : public TWinControl {
  WZ_CLASS(TCustomTabControl, TWinControl)
public:
  explicit TCustomTabControl(TComponent* AOwner);

  std::vector<String> Tabs;  // change with SetTabs so the layout follows
  void SetTabs(std::vector<String> Captions);
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int v);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int v);
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int v);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition v);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool v);
  // The tab's rectangle in client coordinates (scrolled tabs to the left are empty).
  TRect TabRect(int Index);
  int IndexOfTabAt(int X, int Y);
  // The client area without the tabs and the frame: where the pages go.
  TRect DisplayRect();
  // The display area with its frame: what lies beside the tab strip.
  TRect BodyRect();
  bool Highlighted(int Index) const;
  // The first tab shown while the scroller is there.
  int FirstVisibleTab() const { return FFirst; }
  bool ScrollerShowing();

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(TCanvas& Canvas) override;
  virtual bool CanChange();
  virtual void Change();
  // An owner-drawn tab, from CN_DRAWITEM: Canvas() is the tab's canvas; here the rectangle is
  // filled with the brush, as the platform does without a handler.
  virtual void DrawTab(int Index, const TRect& Rect, bool Active);

private:
  int TabExtent(int Index);
  int StripDepth();
  void Select(int Index, bool Notify);
  int FTabIndex = -1;
  int FTabWidth = 0;
  int FTabHeight = 0;
  TTabPosition FTabPosition = TTabPosition::tpTop;
  bool FOwnerDraw = false;
  int FFirst = 0;
  std::vector<bool> FHighlighted;
};

// The platform's hook of a tab control under a custom style: the control erases its background
// as it would, then PaintBackground adds to it.
class TTabControlStyleHook : public TStyleHook {
public:
  using TStyleHook::TStyleHook;
  bool HandleMessage(TMessage& Message) override;

protected:
  virtual void PaintBackground(TCanvas&) {}
};

class TTabControl : public TCustomTabControl {
  WZ_CLASS(TTabControl, TCustomTabControl)
public:
  using TCustomTabControl::TCustomTabControl;
};

}  // namespace wz
