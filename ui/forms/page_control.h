#pragma once
#include <functional>
#include <vector>

#include "platform/vcl/tab_control.h"

namespace wz {

class TssPageControl;

using TDrawTabEventA = std::function<void(const TRect& ARect, int Index, bool Active)>;

// One page of a TssPageControl. Its caption may have several lines; the tab shows the widest.
class TssTabSheet : public TWinControl {
  WZ_CLASS(TssTabSheet, TWinControl)
public:
  explicit TssTabSheet(TComponent* AOwner);
  ~TssTabSheet() override;

  TssPageControl* PageControl() const { return FPageControl; }
  // Leaves the old control and joins the new one's pages at the end.
  void SetPageControl(TssPageControl* Value);
  // A page placed on a page control (as a form file places it) joins its pages; placed elsewhere
  // it leaves them.
  void SetParent(TWinControl* AParent) override;
  int PageIndex() const;
  // Raises EListError "<v> は PageIndex 値として無効です。..." beyond the last page.
  void SetPageIndex(int Value);
  // -1 without a tab; else the number of pages with a tab before this one.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool Value);
  // The widest line of the caption (full width when the control asks for it): what the tab shows.
  const String& DummyCaption() const { return FDummyCap; }
  // The caption's lines.
  std::vector<String> CaptionLines() const;

  void Loaded() override;
  void WndProc(TMessage& Message) override;

protected:
  void SetTextCore(const String& v) override;

private:
  friend class TssPageControl;
  void UpdateDummyCap();
  TssPageControl* FPageControl = nullptr;  // not owned
  bool FTabVisible = true;
  bool FTabShowing = false;  // the page has a tab now
  bool FHighlighted = false;
  String FDummyCap;
  String FSaveCaption;  // the caption while the form loads
};

// A page control whose tab captions may have several lines, be written vertically on left and
// right tabs, be shown in full-width characters, and whose pages and selected tab may take a
// colour of their own. With any of these the control draws its tabs and frame itself.
class TssPageControl : public TCustomTabControl {
  WZ_CLASS(TssPageControl, TCustomTabControl)
public:
  explicit TssPageControl(TComponent* AOwner);
  ~TssPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TssTabSheet* Pages(int Index) const { return FPages.at(Index); }
  TssTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TssTabSheet* Page);
  // The next page with a visible tab (any page when CheckTabVisible is false), cyclically.
  TssTabSheet* FindNextPage(TssTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
  void SelectNextPage(bool GoForward);

  // Color (the platform's) is the colour of the pages and of the selected tab.
  bool VerticalTabs() const { return FVerticalTabs; }
  void SetVerticalTabs(bool Value);
  bool AnkToZenkaku() const { return FAnkToZenkaku; }
  void SetAnkToZenkaku(bool Value);
  const String& TurnString() const { return FTurnString; }
  void SetTurnString(const String& Value);
  bool UseTabSpaceColor() const { return FUseTabSpaceColor; }
  void SetUseTabSpaceColor(bool Value);
  TColor TabSpaceColor() const { return FTabSpaceColor; }
  void SetTabSpaceColor(TColor Value);
  TDrawTabEventA OnDrawTab;

  // Owner-drawn now (the tabs and the frame are the control's own).
  bool IsOwnerDrawn() const { return OwnerDraw(); }
  static constexpr const char16_t* kDefaultTurnString = u"＜,＞,≦,≧,∈,∋,⊆,⊇,⊂,⊃,∪,∩,⇒,⇔";

  void Loaded() override;
  void WndProc(TMessage& Message) override;
  // The extra depth of the strip the frame was last painted with.
  int TabPlusHeight() const { return FTabPlusHeight; }

protected:
  void Change() override;
  void DrawTab(int Index, const TRect& Rect, bool Active) override;
  virtual void DrawTabText(const TRect& Rect, const String& Caption);
  void BoundsChanged() override;

private:
  friend class TssTabSheet;
  void InsertPage(TssTabSheet* Page);
  void RemovePage(TssTabSheet* Page);
  void MovePage(TssTabSheet* Page, int Index);
  // Tabs of the pages that have one, the selection, the owner-draw state, the tab size and the
  // pages' place, after any change of pages or captions.
  void UpdateTabs();
  void UpdateOwnerDraw();
  void UpdateTabSize();
  void PlacePages();
  void DrawItem(TDrawItemStruct& Item);
  void PaintFrame(TCanvas& Canvas);
  TssTabSheet* PageOfTab(int TabIndex) const;
  // TabHeight as the designer left it: 0 also while the depth is the one this control set.
  bool AutomaticTabHeight() const { return TabHeight() == 0 || TabHeight() == FAutoTabHeight; }

  std::vector<TssTabSheet*> FPages;  // not owned
  TssTabSheet* FActivePage = nullptr;
  int FTabRectHeigh = -1;  // depth of the tab strip measured from the first drawn tab; -1: not yet
  int FTabPlusHeight = 2;  // extra depth of the strip
  int FAutoTabHeight = 0;  // the tab depth this control set itself (TabHeight counts as 0 then)
  bool FVerticalTabs = false;
  bool FAnkToZenkaku = false;
  String FTurnString = kDefaultTurnString;
  bool FUseTabSpaceColor = false;
  TColor FTabSpaceColor = clBtnFace;
  bool FUpdating = false;
};

// A tab control (no pages) that paints its tabs and its display area in a colour of its own.
class TssTabControl : public TCustomTabControl {
  WZ_CLASS(TssTabControl, TCustomTabControl)
public:
  explicit TssTabControl(TComponent* AOwner);
  bool UseTabSpaceColor() const { return FUseTabSpaceColor; }
  void SetUseTabSpaceColor(bool v) { FUseTabSpaceColor = v; }
  TColor TabSpaceColor() const { return FTabSpaceColor; }
  void SetTabSpaceColor(TColor v) { FTabSpaceColor = v; }
  TDrawTabEventA OnDrawTab;

  // The colour around the control: its parent's when that is a form or a panel, else the face.
  TColor SurroundingColor() const;

  void WndProc(TMessage& Message) override;

protected:
  void PaintWindow(TCanvas& Canvas) override;

private:
  // Paints itself: its Color differs from what lies around it, and no style draws its client.
  bool PaintsOwnColours() const;
  void PaintTabs(TCanvas& Canvas);
  bool FUseTabSpaceColor = false;
  TColor FTabSpaceColor = clBtnFace;
};

// Under a custom style, with seClient in the control's style elements and UseTabSpaceColor, the
// free strip beside the tabs takes TabSpaceColor.
class TssPageControlStyleHook : public TTabControlStyleHook {
public:
  using TTabControlStyleHook::TTabControlStyleHook;

protected:
  void PaintBackground(TCanvas& Canvas) override;
};

class TssTabControlStyleHook : public TTabControlStyleHook {
public:
  using TTabControlStyleHook::TTabControlStyleHook;

protected:
  void PaintBackground(TCanvas& Canvas) override;
};

}  // namespace wz
