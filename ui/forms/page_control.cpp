/*
 * Keeps a row of tabs in step with a list of page windows, and paints tabs and frame by hand where
 * options call for more than platform tabs. FPages holds the page order and FTabShowing says which
 * pages have a tab at present; TabIndex and PageOfTab translate between the two countings. Changes
 * of pages, captions, font or options lead to UpdateTabs, which rebuilds captions, selection,
 * drawing mode, tab size and page bounds in that order. Owner drawing runs from DrawItem through
 * DrawTab to DrawTabText, with the strip depth kept in FTabRectHeigh. The tab control without
 * pages lets the platform paint first and then paints over it. Static initialisers register the
 * classes, their stored properties and their style hooks.
 */
#include "ui/forms/page_control.h"

#include <algorithm>

#include "foundation/strings/char_width.h"
#include "foundation/strings/kana_conversion.h"
#include "foundation/system/process_routines.h"
#include "platform/rtl/format.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "ui/controls/ss_zoom_font.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

constexpr const char16_t* kUnit = u"国";  // the character the tab sizes are measured with

// Takes "\r\n", "\r" and "\n" each as one break. Empty text gives no lines at all and a break at
// the very end adds none, but a break in the middle keeps its empty line: "a\n\nb" gives "a", ""
// and "b". Callers that need at least one line must raise the count themselves.
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(u"\r\n", pos);
    if (end == String::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    if (pos < text.size() && text[pos] == u'\n') ++pos;
  }
  return lines;
}

// True only when a custom style is active and this control leaves its client area to it. The
// painting code uses this to hold back its own colours, so that the two do not paint against each
// other.
bool StyleDrawsClient(const TControl* c) {
  return TStyleManager::IsCustomStyleActive() && (c->StyleElements() & seClient);
}

TColor StyledFace() { return static_cast<TColor>(TStyleManager::GetSystemColor(COLOR_BTNFACE)); }

// The free strip beside the tabs, from the control's edge on the tab side to the display area.
void FillTabSpace(TCustomTabControl& Control, TCanvas& Canvas, bool Use, TColor Colour) {
  if (!Use || !StyleDrawsClient(&Control)) return;
  // Both rectangles start from the control, and only the edge facing the pages is pulled back.
  // With tabs on top, a client area of 200 by 100 and a body starting at 24, the fill is 200 by
  // 24, so it also runs behind the tabs.
  TRect body = Control.BodyRect(), strip = Control.ClientRect();
  switch (Control.TabPosition()) {
    case TTabPosition::tpTop: strip.Bottom = body.Top; break;
    case TTabPosition::tpBottom: strip.Top = body.Bottom; break;
    case TTabPosition::tpLeft: strip.Right = body.Left; break;
    case TTabPosition::tpRight: strip.Left = body.Right; break;
  }
  Canvas.Brush = TBrush{Colour, TBrushStyle::bsSolid};
  Canvas.FillRect(strip);
}

const bool kPageControlRegistered = [] {
  RegisterStandardClasses();  // the tab control's rules first
  using S = TssTabSheet;
  TPropRegistrar<S> sheet;
  // A component of another class turns into null in the cast, and null takes the page out of its
  // control.
  sheet.Component(
      u"PageControl", [](S* s, TComponent* c) { s->SetPageControl(dynamic_cast<TssPageControl*>(c)); },
      [](const S* s) { return s->PageControl(); });
  sheet.Bool(
      u"TabVisible", [](S* s, bool v) { s->SetTabVisible(v); }, [](const S* s) { return s->TabVisible(); });
  sheet.Bool(
      u"Highlighted", [](S* s, bool v) { s->SetHighlighted(v); }, [](const S* s) { return s->Highlighted(); });
  sheet.Defaults({{u"TabVisible", PropBool(true)}, {u"Highlighted", PropBool(false)}});
  // The page joins the control it is written in, in the file's order; the control shows one page.
  for (const char16_t* name : {u"PageControl", u"Visible"}) sheet.NeverStored(name);
  RegisterClass(S::StaticClass(), [](TComponent* o) { return new S(o); });

  using P = TssPageControl;
  TPropRegistrar<P> p;
  p.Component(
      u"ActivePage", [](P* c, TComponent* page) { c->SetActivePage(dynamic_cast<TssTabSheet*>(page)); },
      [](const P* c) { return c->ActivePage(); });
  p.Bool(
      u"VerticalTabs", [](P* c, bool v) { c->SetVerticalTabs(v); }, [](const P* c) { return c->VerticalTabs(); });
  p.Bool(
      u"AnkToZenkaku", [](P* c, bool v) { c->SetAnkToZenkaku(v); }, [](const P* c) { return c->AnkToZenkaku(); });
  p.Text(
      u"TurnString", [](P* c, const String& v) { c->SetTurnString(v); }, [](const P* c) { return c->TurnString(); });
  p.Bool(
      u"UseTabSpaceColor", [](P* c, bool v) { c->SetUseTabSpaceColor(v); },
      [](const P* c) { return c->UseTabSpaceColor(); });
  p.Color(
      u"TabSpaceColor", [](P* c, TColor v) { c->SetTabSpaceColor(v); }, [](const P* c) { return c->TabSpaceColor(); });
  p.Event(u"OnDrawTab", &P::OnDrawTab);
  p.Defaults({{u"VerticalTabs", PropBool(false)},
              {u"AnkToZenkaku", PropBool(false)},
              {u"TurnString", TPropValue::OfText(P::kDefaultTurnString)},
              {u"UseTabSpaceColor", PropBool(false)},
              {u"TabSpaceColor", TPropValue::OfIdent(u"clBtnFace")}});
  // The tabs are the pages' captions, and the control decides itself whether it draws them.
  for (const char16_t* name : {u"Tabs.Strings", u"TabIndex", u"OwnerDraw"}) p.NeverStored(name);
  RegisterClass(P::StaticClass(), [](TComponent* o) { return new P(o); });
  // The hook casts its control to TssPageControl without checking, so it may be registered only
  // for this class or one derived from it. The same holds for the tab control's hook below.
  TStyleManager::RegisterStyleHook(P::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<TssPageControlStyleHook>(c); });
  return true;
}();

const bool kTabControlRegistered = [] {
  RegisterStandardClasses();  // the tab control's rules first
  using T = TssTabControl;
  TPropRegistrar<T> p;
  p.Bool(
      u"UseTabSpaceColor", [](T* t, bool v) { t->SetUseTabSpaceColor(v); },
      [](const T* t) { return t->UseTabSpaceColor(); });
  p.Color(
      u"TabSpaceColor", [](T* t, TColor v) { t->SetTabSpaceColor(v); }, [](const T* t) { return t->TabSpaceColor(); });
  p.Event(u"OnDrawTab", &T::OnDrawTab);
  p.Defaults({{u"UseTabSpaceColor", PropBool(false)}, {u"TabSpaceColor", TPropValue::OfIdent(u"clBtnFace")}});
  RegisterClass(T::StaticClass(), [](TComponent* o) { return new T(o); });
  TStyleManager::RegisterStyleHook(T::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<TssTabControlStyleHook>(c); });
  return true;
}();

}  // namespace

// ---- pages ----

TssTabSheet::TssTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  (void)kPageControlRegistered;
  ControlStyle |= csAcceptsControls;
  // A page starts hidden and is shown when SetActivePage picks it, so joining a control does not
  // cover the page on show.
  SetVisible(false);
}

// Leaving the control here keeps FPages free of a pointer to a dead page, and lets RemovePage
// choose another active page.
TssTabSheet::~TssTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

// The old control lets go before the new one takes the page, so a page is never in two lists. The
// inherited SetParent is called on purpose: the page's own one would come straight back here, and
// since FPageControl changes only in InsertPage, the two would call each other without end.
void TssTabSheet::SetPageControl(TssPageControl* Value) {
  if (Value == FPageControl) return;
  if (FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(Value);
  if (Value) Value->InsertPage(this);
}

// A page control as parent means joining it as a page, so setting either Parent or PageControl has
// the same effect. For another parent, or null, the page first leaves its list.
void TssTabSheet::SetParent(TWinControl* AParent) {
  if (auto* control = dynamic_cast<TssPageControl*>(AParent)) return SetPageControl(control);
  if (FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(AParent);
}

int TssTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TssTabSheet::SetPageIndex(int Value) {
  if (!FPageControl) return;
  int last = FPageControl->PageCount() - 1;
  // The two ends differ: with three pages, 3 raises an error, while -5 counts as 0 and moves the
  // page to the front.
  if (Value > last)
    throw EListError(
        Format(u"%d は PageIndex 値として無効です。PageIndex は 0 から %d まででなければなりません", Value, last));
  FPageControl->MovePage(this, std::max(Value, 0));
}

// Counts the pages with a tab that stand before this one. For pages A, B and C with B's tab
// hidden, C has page index 2 but tab index 1, and B gets -1. It goes by FTabShowing, the state of
// the last UpdateTabs, and not by FTabVisible, so the number fits the tabs the control really
// holds.
int TssTabSheet::TabIndex() const {
  if (!FTabShowing || !FPageControl) return -1;
  int n = 0;
  for (TssTabSheet* p : FPageControl->FPages) {
    if (p == this) return n;
    if (p->FTabShowing) ++n;
  }
  return -1;
}

// This only records the wish; UpdateTabs copies it to FTabShowing. Hiding the tab of the active
// page does not make another page active.
void TssTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  FTabVisible = Value;
  if (FPageControl) FPageControl->UpdateTabs();
}

// Without a tab, or while loading, only the flag is kept. UpdateTabs sends the message for flagged
// pages once their tabs exist.
void TssTabSheet::SetHighlighted(bool Value) {
  FHighlighted = Value;
  if (FPageControl && !IsLoading() && TabIndex() >= 0)
    FPageControl->Perform(TCM_HIGHLIGHTITEM, TabIndex(), Value ? 1 : 0);
}

std::vector<String> TssTabSheet::CaptionLines() const { return SplitLines(Caption()); }

// While the form is being read the caption is only put aside, and Loaded sets it later. Measuring
// it at once would use a font and options that may not have been read yet.
void TssTabSheet::SetTextCore(const String& v) {
  if (IsLoading()) {
    FSaveCaption = v;
    return;
  }
  TWinControl::SetTextCore(v);
  UpdateDummyCap();
}

void TssTabSheet::Loaded() {
  TWinControl::Loaded();
  // This needs the loading state to have ended in the inherited Loaded; otherwise SetTextCore
  // would merely put the caption aside again.
  if (!FSaveCaption.empty()) SetTextCore(FSaveCaption);
}

// The widest line by the control's canvas; the first of equally wide ones.
void TssTabSheet::UpdateDummyCap() {
  std::vector<String> lines = CaptionLines();
  if (lines.empty()) {
    FDummyCap = Caption();
  } else {
    TCanvas* canvas = FPageControl ? &FPageControl->Canvas() : &Canvas();
    if (FPageControl) canvas->Font = FPageControl->Font();
    // Starting below zero lets a line of width 0 win too, so a caption made of empty lines still
    // replaces the old FDummyCap.
    int widest = -1;
    for (String line : lines) {
      // The line is measured in the form in which it will be drawn, since full-width characters
      // take more room.
      if (FPageControl && FPageControl->AnkToZenkaku()) line = HanToZen(line);
      int w = canvas->TextWidth(line);
      if (w > widest) {
        widest = w;
        FDummyCap = line;
      }
    }
  }
  if (FPageControl) FPageControl->UpdateTabs();
}

// Under a custom style the page shows the style's tab body and paints nothing of its own; an
// owner-drawn control's page takes the control's Color.
void TssTabSheet::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PAINT && TStyleManager::IsCustomStyleActive()) return;
  if (Message.Msg == WM_ERASEBKGND && Message.WParam) {
    // WParam carries a pointer to a canvas here, not the device context handle that Windows itself
    // sends with this message.
    auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
    if (StyleDrawsClient(this)) {
      canvas->Brush = TBrush{StyledFace(), TBrushStyle::bsSolid};
      canvas->FillRect(ClientRect());
      Message.Result = 1;
      return;
    }
    // The inherited erase comes first because the control's Color is painted over its result; the
    // other way round the colour would be lost.
    TWinControl::WndProc(Message);
    if (FPageControl && FPageControl->OwnerDraw()) {
      canvas->Brush = TBrush{FPageControl->Color(), TBrushStyle::bsSolid};
      canvas->FillRect(ClientRect());
    }
    return;
  }
  TWinControl::WndProc(Message);
}

// ---- the page control ----

TssPageControl::TssPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {
  ControlStyle |= csOpaque | csDoubleClicks | csAcceptsControls;
  SetColor(clBtnFace);
}

// Pages may outlive this destructor body. Cutting their back pointers keeps their own destructors
// from calling RemovePage on a control that is already gone.
TssPageControl::~TssPageControl() {
  for (TssTabSheet* p : FPages) p->FPageControl = nullptr;
}

void TssPageControl::InsertPage(TssTabSheet* Page) {
  FPages.push_back(Page);
  // The back pointer must be set before the caption is measured, because UpdateDummyCap takes
  // font, canvas and the AnkToZenkaku option from the control. The new page does not become active
  // here.
  Page->FPageControl = this;
  Page->UpdateDummyCap();
  UpdateTabs();
}

void TssPageControl::RemovePage(TssTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  // The successor is looked up while Page is still in the list, since the search starts at its
  // position. The search goes round and may end at Page itself when no other page qualifies, which
  // the next line turns into null. While loading, pages with hidden tabs qualify too.
  TssTabSheet* next = Page == FActivePage ? FindNextPage(Page, true, !IsLoading()) : FActivePage;
  if (next == Page) next = nullptr;
  FPages.erase(it);
  Page->FPageControl = nullptr;
  Page->FTabShowing = false;
  if (Page == FActivePage) {
    // Cleared first so that SetActivePage does not see the leaving page as the old one, which it
    // would hide and whose focus it would move. With no successor that call then returns at once
    // and UpdateTabs clears the selection.
    FActivePage = nullptr;
    SetActivePage(next);
  }
  UpdateTabs();
}

// Index counts in the list without the page: moving A to 2 in A, B, C, D gives B, C, A, D. A
// larger index appends. It must not be negative, which SetPageIndex sees to.
void TssPageControl::MovePage(TssTabSheet* Page, int Index) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  FPages.erase(it);
  FPages.insert(FPages.begin() + std::min(Index, PageCount()), Page);
  UpdateTabs();
}

// Gives null for -1 as well as for a number past the last tab, because pages without a tab are
// passed over.
TssTabSheet* TssPageControl::PageOfTab(int Tab) const {
  for (TssTabSheet* p : FPages)
    if (p->FTabShowing && p->TabIndex() == Tab) return p;
  return nullptr;
}

void TssPageControl::UpdateTabs() {
  // The calls below can lead back here through messages and property setters. The flag makes such
  // inner calls return, and the scoped value puts it back on leaving.
  if (FUpdating) return;
  ScopedValue updating(FUpdating, true);
  // Read before SetTabs, which may disturb the selection. It serves when the active page has no
  // tab: an old index of 2 with two tabs left becomes 1, and with no tabs left -1.
  int selected = TabIndex();
  std::vector<String> captions;
  for (TssTabSheet* p : FPages) {
    // This has to be brought up to date for the whole list before TabIndex is asked below, as that
    // counts these flags.
    p->FTabShowing = p->FTabVisible;
    if (p->FTabShowing) captions.push_back(p->FDummyCap);
  }
  SetTabs(captions);
  // An active page without a tab leaves the selection at its old index, or on the last tab.
  if (!FActivePage || FActivePage->TabIndex() >= 0)
    SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
  else
    SetTabIndex(std::min(selected, static_cast<int>(Tabs.size()) - 1));
  // The highlight belongs to a tab item and not to a page, so it is put on again after the tabs
  // have been rebuilt.
  for (TssTabSheet* p : FPages)
    if (p->FHighlighted && p->TabIndex() >= 0) Perform(TCM_HIGHLIGHTITEM, p->TabIndex(), 1);
  // The order matters: UpdateTabSize asks whether the control is owner-drawn, and PlacePages needs
  // the display area that results from the final tab size.
  UpdateOwnerDraw();
  UpdateTabSize();
  PlacePages();
  Invalidate();
}

// Turns owner drawing on as soon as one shown page has several lines, an option changes how text
// is written, or Color differs from the face colour. The colour does not count when a custom style
// draws the client area.
void TssPageControl::UpdateOwnerDraw() {
  bool multiLine = std::any_of(FPages.begin(), FPages.end(),
                               [](TssTabSheet* p) { return p->FTabShowing && p->CaptionLines().size() > 1; });
  bool colour = Color() != clBtnFace && !StyleDrawsClient(this);
  SetOwnerDraw(multiLine || FVerticalTabs || FAnkToZenkaku || colour);
}

// The tabs are as deep as their most lines of "国" (across the strip) and as long as the first.
void TssPageControl::UpdateTabSize() {
  if (!AutomaticTabHeight() || FPages.empty() || Tabs.empty()) return;
  // The event is taken off while the sizes change, so that a redraw in between does not reach the
  // handler. Each path from here on has to get to the last line, which puts it back.
  TDrawTabEventA detached = std::move(OnDrawTab);
  OnDrawTab = nullptr;
  size_t lines = 1;
  for (TssTabSheet* p : FPages)
    if (p->FTabShowing) lines = std::max(lines, std::max<size_t>(1, p->CaptionLines().size()));
  TCanvas& canvas = Canvas();
  canvas.Font = Font();
  int unit = (FVerticalTabs ? canvas.TextWidth(kUnit) : canvas.TextHeight(kUnit)) + 2;
  // The first tab as it would be without a size of our own.
  int savedHeight = TabHeight(), savedWidth = TabWidth();
  SetTabHeight(0);
  SetTabWidth(0);
  TRect first;
  // The answer is 0 when the control cannot give the rectangle. The saved sizes are then put back
  // instead of setting a size from an unfilled rectangle.
  bool known = Perform(TCM_GETITEMRECT, 0, reinterpret_cast<intptr_t>(&first)) != 0;
  bool vertical = TabPosition() == TTabPosition::tpLeft || TabPosition() == TTabPosition::tpRight;
  if (known) {
    // The length along the strip counts only for tabs of one width (owner-drawn ones).
    int along = OwnerDraw() ? (vertical ? first.Height() : first.Width()) : savedWidth;
    // With a character height of 16, unit is 18, so two lines give 2 * 18 + 3 = 39 pixels and one
    // line gives 21.
    int across = static_cast<int>(lines) * unit + 3;
    Perform(TCM_SETITEMSIZE, 0, MakeLParam(static_cast<int16_t>(along), static_cast<int16_t>(across)));
    FAutoTabHeight = across;
    // -1 marks the strip depth as unknown, so the next tab drawn measures it again for the new
    // size.
    FTabRectHeigh = -1;
  } else {
    SetTabHeight(savedHeight);
    SetTabWidth(savedWidth);
  }
  OnDrawTab = std::move(detached);
}

// Hidden pages get the same bounds as the active one, so switching pages needs no new layout.
void TssPageControl::PlacePages() {
  TRect r = DisplayRect();
  for (TssTabSheet* p : FPages) p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TssPageControl::BoundsChanged() {
  TCustomTabControl::BoundsChanged();
  PlacePages();
}

void TssPageControl::Loaded() {
  TCustomTabControl::Loaded();
  // Captions are measured again because the font and AnkToZenkaku may have been read after them,
  // and SetAnkToZenkaku does no measuring while loading.
  for (TssTabSheet* p : FPages) p->UpdateDummyCap();
  UpdateTabs();
}

// A page of another control is ignored, while null means that no page is shown. The new page is
// brought up before the old one is hidden, so the bare control does not show through and the focus
// has somewhere to go. This method does not call Change itself; SelectNextPage does so afterwards.
void TssPageControl::SetActivePage(TssTabSheet* Page) {
  if (Page && Page->FPageControl != this) return;
  if (Page == FActivePage) return;
  TssTabSheet* old = FActivePage;
  FActivePage = Page;
  if (Page) {
    Page->BringToFront();
    Page->SetVisible(true);
  }
  if (old) {
    // The focus goes into the new page when it was inside the old one.
    TWinControl* focused = TWindowManager::Instance().Find(GetFocus());
    bool hadFocus = focused && old->ContainsControl(focused);
    old->SetVisible(false);
    if (hadFocus && Page)
      if (TCustomForm* form = GetParentForm(this))
        if (TWinControl* next = Page->FindNextControl(nullptr, true, true, false)) form->SetActiveControl(next);
  }
  // A page without a tab may be active; its index is -1, so no tab is selected then.
  SetTabIndex(Page ? Page->TabIndex() : -1);
  Invalidate();
}

// Walks round the list and looks at CurPage last, so it can return CurPage itself and callers must
// allow for that. It goes by the wish FTabVisible, not by FTabShowing.
TssTabSheet* TssPageControl::FindNextPage(TssTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
  int n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), CurPage);
  // For null or an unknown page the start lies one step before the wanted end: going forward from
  // n - 1 the first page tried is 0, going back from 0 it is n - 1.
  int start = it == FPages.end() ? (GoForward ? n - 1 : 0) : static_cast<int>(it - FPages.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = GoForward ? (i + 1) % n : (i + n - 1) % n;
    if (!CheckTabVisible || FPages[i]->FTabVisible) return FPages[i];
  }
  return nullptr;
}

void TssPageControl::SelectNextPage(bool GoForward) {
  TssTabSheet* page = FindNextPage(FActivePage, GoForward, true);
  // CanChange is asked last, so it is not bothered when there is no other page to go to, and
  // nothing has changed yet if it refuses.
  if (page && page != FActivePage && CanChange()) {
    SetActivePage(page);
    Change();
  }
}

// After a choice of tab this brings up the page that belongs to it. When SelectNextPage calls it
// the page is usually active already, and only the inherited part is left to run.
void TssPageControl::Change() {
  if (TssTabSheet* page = PageOfTab(TabIndex()); page && page != FActivePage) SetActivePage(page);
  TCustomTabControl::Change();
}

void TssPageControl::SetVerticalTabs(bool Value) {
  FVerticalTabs = Value;
  UpdateTabs();
}

void TssPageControl::SetAnkToZenkaku(bool Value) {
  FAnkToZenkaku = Value;
  if (IsLoading()) return;
  for (TssTabSheet* p : FPages) p->UpdateDummyCap();
  UpdateTabs();
}

void TssPageControl::SetTurnString(const String& Value) {
  // The string affects only how single characters are turned, not the size of the tabs, so a
  // repaint is enough.
  if (Value == FTurnString) return;
  FTurnString = Value;
  Invalidate();
}

void TssPageControl::SetUseTabSpaceColor(bool Value) {
  FUseTabSpaceColor = Value;
  if (HandleAllocated() && Visible()) Invalidate();
}

void TssPageControl::SetTabSpaceColor(TColor Value) {
  FTabSpaceColor = Value;
  if (HandleAllocated() && Visible() && FUseTabSpaceColor) Invalidate();
}

void TssPageControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM:
      DrawItem(*reinterpret_cast<TDrawItemStruct*>(Message.LParam));
      Message.Result = 1;
      return;
    case CM_DIALOGKEY:
      // A negative key state means that the key is down. Ctrl+Tab is taken only when the focus is
      // inside this control; with Shift held it goes backwards.
      if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 &&
          ContainsControl(TWindowManager::Instance().Find(GetFocus()))) {
        SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
        Message.Result = 1;
        return;
      }
      break;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      // The inherited handling goes first so that the new font or colour is in place before
      // captions are measured and UpdateTabs decides on owner drawing.
      TCustomTabControl::WndProc(Message);
      if (Message.Msg == CM_FONTCHANGED)
        for (TssTabSheet* p : FPages) p->UpdateDummyCap();
      UpdateTabs();
      return;
    case WM_ERASEBKGND:
      if (OwnerDraw() && Message.WParam) {
        // The strip beside the tabs shows what lies around the control; the pages take Color.
        auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
        canvas->Brush = TBrush{Parent() ? Parent()->Color() : clBtnFace, TBrushStyle::bsSolid};
        canvas->FillRect(ClientRect());
        // With the depth still at -1 the frame cannot be placed; DrawItem then paints it when it
        // draws the first tab.
        if (FTabRectHeigh >= 0) PaintFrame(*canvas);
        Message.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TCustomTabControl::WndProc(Message);
}

void TssPageControl::DrawItem(TDrawItemStruct& Item) {
  TRect r = Item.rcItem;
  TTabPosition side = TabPosition();
  if (FTabRectHeigh == -1) {
    // The depth reaches from the control's edge on the tab side to one pixel past the tab. On top
    // and left the tab's far edge gives it directly: a bottom of 39 makes 40. For bottom and right
    // the tab's own extent is used, since PaintFrame subtracts the depth from the opposite edge.
    switch (side) {
      case TTabPosition::tpTop: FTabRectHeigh = r.Bottom + 1; break;
      case TTabPosition::tpBottom: FTabRectHeigh = r.Bottom - r.Top + 1; break;
      case TTabPosition::tpLeft: FTabRectHeigh = r.Right + 1; break;
      case TTabPosition::tpRight: FTabRectHeigh = r.Right - r.Left + 1; break;
    }
    if (Item.hDC) PaintFrame(*Item.hDC);
  }
  bool selected = Item.itemState & ODS_SELECTED;
  // Off the strip's outer edge by a pixel; two pixels into the page side.
  switch (side) {
    case TTabPosition::tpTop:
      r.Top += 1;
      r.Bottom += 2;
      break;
    case TTabPosition::tpBottom:
      r.Bottom -= 1;
      r.Top -= 2;
      break;
    case TTabPosition::tpLeft:
      r.Left += 1;
      r.Right += 2;
      break;
    case TTabPosition::tpRight:
      r.Right -= 1;
      r.Left -= 2;
      break;
  }
  if (selected && (side == TTabPosition::tpTop || side == TTabPosition::tpBottom)) r.Left += 2;
  // DrawTab fills with whatever brush is set here, so this must come before the call.
  Canvas().Brush = TBrush{selected ? Color() : clBtnFace, TBrushStyle::bsSolid};
  DrawTab(static_cast<int>(Item.itemID), r, selected);
}

void TssPageControl::DrawTab(int Index, const TRect& Rect, bool Active) {
  TCanvas& canvas = Canvas();
  TTabPosition side = TabPosition();
  TRect fill = Rect;
  if (Active && (side == TTabPosition::tpLeft || side == TTabPosition::tpRight)) fill.Top += 2;
  canvas.FillRect(fill);
  int w = Width(), h = Height();
  // Painted in the tab's colour, the seam wipes out the border between the selected tab and its
  // page, so that both look like one surface.
  if (Active) {  // the seam along the strip
    switch (side) {
      case TTabPosition::tpTop: canvas.FillRect({2, Rect.Bottom - 2, w - 2, Rect.Bottom + 1}); break;
      case TTabPosition::tpBottom: canvas.FillRect({2, Rect.Top - 2, w - 2, Rect.Top + 2}); break;
      case TTabPosition::tpLeft: canvas.FillRect({Rect.Right - 2, 2, Rect.Right + 2, h - 2}); break;
      case TTabPosition::tpRight: canvas.FillRect({Rect.Left - 2, 2, Rect.Left + 2, h - 2}); break;
    }
  }
  TBrush tabBrush = canvas.Brush;
  canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
  switch (side) {  // the page area beyond the tab
    case TTabPosition::tpTop: canvas.FillRect({2, Rect.Bottom + 1, w - 2, h - 2}); break;
    case TTabPosition::tpBottom: canvas.FillRect({2, 2, w - 2, Rect.Top - 2}); break;
    case TTabPosition::tpLeft: canvas.FillRect({Rect.Right + 1, 2, w - 2, h - 2}); break;
    case TTabPosition::tpRight: canvas.FillRect({2, 2, Rect.Left - 2, h - 2}); break;
  }
  // The page area was filled in Color; the tab's own brush comes back before its style is changed
  // for the text.
  canvas.Brush = tabBrush;
  TRect text = Rect;
  // On top and bottom this takes back the two pixels that DrawItem added towards the page, and one
  // more: an item bottom of 40 became 42, and the text ends at 39.
  int shrink = side == TTabPosition::tpTop || side == TTabPosition::tpBottom ? 3 : (Active ? 4 : 0);
  switch (side) {
    case TTabPosition::tpTop: text.Bottom -= shrink; break;
    case TTabPosition::tpBottom: text.Top += shrink; break;
    case TTabPosition::tpLeft: text.Right -= shrink; break;
    case TTabPosition::tpRight: text.Left += shrink; break;
  }
  // A clear brush keeps the text from painting a box behind its letters over the fill just made.
  canvas.Brush.Style = TBrushStyle::bsClear;
  if (TssTabSheet* page = PageOfTab(Index)) {
    String caption = page->Caption();
    DrawTabText(text, FAnkToZenkaku ? HanToZen(caption) : caption);
  }
  // The event comes last so that a handler can paint over the finished tab. It gets the widened
  // rectangle from DrawItem, not the one shrunk for the text.
  if (OnDrawTab) OnDrawTab(Rect, Index, Active);
}

void TssPageControl::DrawTabText(const TRect& Rect, const String& Caption) {
  TCanvas& canvas = Canvas();
  canvas.Font = Font();
  std::vector<String> lines = SplitLines(Caption);
  int n = static_cast<int>(lines.size());
  int pitch = canvas.TextHeight(kUnit);
  TTabPosition side = TabPosition();
  int width = Rect.Width(), height = Rect.Height();
  // Gives the control's font at the canvas's current height, turned by tenths of a degree
  // counter-clockwise: 900 reads upwards and -900 downwards.
  auto turned = [this, &canvas](int tenths) {
    TFont f = Font();
    f.SetHeight(canvas.Font.Height());
    f.SetOrientation(tenths);
    return f;
  };
  if (side == TTabPosition::tpTop || side == TTabPosition::tpBottom) {
    // Two lines with a pitch of 16 in a height of 40 start 4 pixels down. A block too tall starts
    // at the top, and a line too wide at the left edge, so the beginning stays readable.
    int y = Rect.Top + std::max((height - n * pitch) / 2, 0);
    for (const String& line : lines) {
      canvas.TextOut(Rect.Left + std::max((width - canvas.TextWidth(line)) / 2, 0), y, line);
      y += pitch;
    }
    return;
  }
  // Only the first character decides: if it is not full-width, the whole caption is written turned
  // sideways further down.
  if (FVerticalTabs && !Caption.empty() && IsAllZenkaku(Caption.substr(0, 1))) {
    // Vertical writing: lines from right to left, characters from top to bottom.
    std::vector<String> turns;
    // Cuts the list at its commas. An empty entry does no harm, because it never equals the
    // one-character strings it is compared with.
    for (size_t b = 0, e; b <= FTurnString.size(); b = e + 1) {
      e = FTurnString.find(u',', b);
      if (e == String::npos) e = FTurnString.size();
      turns.push_back(FTurnString.substr(b, e - b));
    }
    // This is the left edge of the first, rightmost line. With a width of 40 and two lines at a
    // pitch of 16 it is 36 - 16 = 20 and the next line stands at 4, so the block from 4 to 36 is
    // centred.
    int x = Rect.Left + (width + n * pitch) / 2 - pitch;
    for (const String& line : lines) {
      int run = 0;
      for (Char ch : line) run += canvas.TextHeight(String(1, ch));
      int y = Rect.Top + std::max((height - run) / 2, 0);
      int tallest = pitch;
      for (Char ch : line) {
        String s(1, ch);
        bool turn = std::find(turns.begin(), turns.end(), s) != turns.end();
        int cw = canvas.TextWidth(s), chh = canvas.TextHeight(s);
        tallest = std::max(tallest, chh);
        TFont saved = canvas.Font;
        canvas.Font = turned(turn ? -1800 : -900);
        // The point given to TextOut is the character's own upper left corner, which moves with
        // the turn. After a quarter turn clockwise it lies at the upper right, hence x + pitch;
        // after a half turn it lies at the lower right, hence x + cw and y + chh.
        canvas.TextOut(turn ? x + cw : x + pitch, turn ? y + chh : y, s);
        // The unturned font comes back so that the next character is measured with it.
        canvas.Font = saved;
        y += chh;
      }
      x -= tallest;
    }
    return;
  }
  bool left = side == TTabPosition::tpLeft;
  TFont saved = canvas.Font;
  canvas.Font = turned(left ? 900 : -900);
  int offset = std::max((width - n * pitch) / 2, 0);
  for (int i = 0; i < n; ++i) {
    int along = canvas.TextWidth(lines[i]);
    // Half of the room left over. A line longer than the tab makes this negative, for example (60
    // - 80) / 2 = -10, and the text then starts 2 pixels from the edge where reading begins: the
    // bottom on the left side, the top on the right.
    int centre = (height - along) / 2;
    if (left)
      canvas.TextOut(Rect.Left + offset + i * pitch, Rect.Bottom - (centre < 0 ? 2 : centre), lines[i]);
    else
      canvas.TextOut(Rect.Right - offset - i * pitch, Rect.Top + (centre < 0 ? 2 : centre), lines[i]);
  }
  canvas.Font = saved;
}

// The page area beyond the strip with a raised two-pixel border: white on the lit edges, black
// outside and grey inside on the shadow edges.
// On a form that zooms its controls' fonts (it holds "ssEveryFb0") the extra depth follows the
// zoom width; a lone page with automatic tabs pulls the frame up over its strip. The zoomed depth
// is taken from the unzoomed 2, so that painting again does not zoom it once more.
void TssPageControl::PaintFrame(TCanvas& Canvas) {
  TComponent* owner = dynamic_cast<TCustomForm*>(Owner()) ? Owner() : GetParentForm(this);
  bool zooming = owner && owner->FindComponent(u"ssEveryFb0");
  // Whole-number division: a zoom width of 800 gives 2, 1000 still gives 2 and 1200 gives 3.
  FTabPlusHeight = zooming ? 2 * ZoomNowWidth() / 800 : 2;
  if (AutomaticTabHeight() && PageCount() <= 1) {
    int v = FTabPlusHeight;
    switch (TabPosition()) {
      case TTabPosition::tpBottom: FTabPlusHeight = -v - 2; break;
      case TTabPosition::tpRight: FTabPlusHeight = -v - 1; break;
      default: FTabPlusHeight = -v; break;
    }
  }
  TRect area{0, 0, Width(), Height()};
  // With tabs on top and a measured depth of 40, the frame normally starts at 42, but at 38 for a
  // lone page with automatic tabs, where the extra depth is -2.
  int depth = FTabRectHeigh + FTabPlusHeight;
  switch (TabPosition()) {
    case TTabPosition::tpTop: area.Top = depth; break;
    case TTabPosition::tpBottom: area.Bottom -= depth; break;
    case TTabPosition::tpLeft: area.Left = depth; break;
    case TTabPosition::tpRight: area.Right -= depth; break;
  }
  HDC dc = Canvas.Handle();
  FillRect(dc, area, clBtnFace);
  FillRect(dc, {area.Left, area.Top, area.Right, area.Top + 1}, clWhite);
  FillRect(dc, {area.Left, area.Top, area.Left + 1, area.Bottom}, clWhite);
  // The dark edges are drawn after the white ones and so own the two corners where they meet, at
  // the lower left and the upper right.
  FillRect(dc, {area.Left, area.Bottom - 1, area.Right, area.Bottom}, clBlack);
  FillRect(dc, {area.Right - 1, area.Top, area.Right, area.Bottom}, clBlack);
  FillRect(dc, {area.Left + 1, area.Bottom - 2, area.Right - 1, area.Bottom - 1}, static_cast<TColor>(0x808080));
  FillRect(dc, {area.Right - 2, area.Top + 1, area.Right - 1, area.Bottom - 1}, static_cast<TColor>(0x808080));
}

// ---- the tab control ----

TssTabControl::TssTabControl(TComponent* AOwner) : TCustomTabControl(AOwner) {
  (void)kTabControlRegistered;
  SetColor(clBtnFace);
}

// Only a form or a TssPanel directly above passes its colour on; with another parent, or none, the
// face colour stands for the surroundings.
TColor TssTabControl::SurroundingColor() const {
  TWinControl* parent = Parent();
  if (parent && (dynamic_cast<TCustomForm*>(parent) || IsClassNameOf(parent, u"TssPanel"))) return parent->Color();
  return clBtnFace;
}

// Both the erasing and the painting ask this, so they agree on who does the colours. When it is
// false the platform's look is left as it is, as in the form designer.
bool TssTabControl::PaintsOwnColours() const {
  return Color() != SurroundingColor() && !StyleDrawsClient(this) && !(ComponentState() & csDesigning);
}

// The display area, widened to the client's width and reaching two pixels into the tabs (top
// tabs; every other side is painted as bottom tabs are), takes Color; the rest what lies around.
void TssTabControl::WndProc(TMessage& Message) {
  if (Message.Msg == CM_COLORCHANGED) Invalidate();
  if (Message.Msg == WM_ERASEBKGND && Message.WParam && PaintsOwnColours()) {
    auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
    HDC dc = canvas->Handle();
    FillRect(dc, ClientRect(), SurroundingColor());
    TRect display = BodyRect();
    display.Left = 0;
    display.Right = ClientWidth();
    // With tabs on top a body starting at 24 is filled from 22 and two pixels past its bottom; on
    // the other sides only the upper edge moves, by 4.
    display.Top -= TabPosition() == TTabPosition::tpTop ? 2 : 4;
    if (TabPosition() == TTabPosition::tpTop) display.Bottom += 2;
    FillRect(dc, display, Color());
    Message.Result = 1;
    return;
  }
  TCustomTabControl::WndProc(Message);
}

void TssTabControl::PaintWindow(TCanvas& Canvas) {
  // The platform's tabs must be there first, because PaintTabs only corrects parts of them.
  TCustomTabControl::PaintWindow(Canvas);
  if (PaintsOwnColours()) PaintTabs(Canvas);
}

// Over the platform's tabs: captions centred again where they fit, the unselected tabs' page-side
// strip in the face colour again, the selected tab in Color.
void TssTabControl::PaintTabs(TCanvas& Canvas) {
  TColor around = SurroundingColor();
  bool top = TabPosition() == TTabPosition::tpTop;
  bool scroller = ScrollerShowing();
  // The scroll arrows take the width of two scroll bar buttons at the right end. With a client
  // width of 200 and a button width of 17 they begin at 166.
  int scrollerLeft = ClientWidth() - 2 * GetSystemMetrics(SM_CXVSCROLL);
  Canvas.Font = Font();
  HDC dc = Canvas.Handle();
  auto drawCaption = [&](int i, TRect r) {
    Canvas.Brush.Style = TBrushStyle::bsClear;
    DrawText(dc, Tabs[i], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  };
  for (int i = FirstVisibleTab(); i < static_cast<int>(Tabs.size()); ++i) {
    TRect r = TabRect(i);
    if (r.IsEmpty()) continue;
    bool selected = i == TabIndex();
    if (!selected) {
      // A tab width of 0 means that tabs take their width from their captions. The caption is
      // redrawn only if it leaves 8 pixels free, so a tab of 60 redraws text of up to 52;
      // otherwise the platform's drawing stays.
      if (TabWidth() == 0 && Canvas.TextWidth(Tabs[i]) <= r.Width() - 8) {
        TRect inner = r;
        inner.Inflate(-2, -2);
        FillRect(dc, inner, clBtnFace);
        // Centred a little toward the strip's outer edge, as the platform's captions sit.
        if (top)
          inner.Bottom -= 2;
        else
          inner.Top += 2;
        drawCaption(i, inner);
      }
      if (around != clBtnFace) {
        // The display area's colour reached two pixels into the tab.
        TRect seam = top ? TRect{r.Left, r.Bottom - 2, r.Right, r.Bottom} : TRect{r.Left, r.Top, r.Right, r.Top + 2};
        // Keeps the strip from being painted over the scroll arrows; a tab lying wholly behind
        // them leaves nothing to fill.
        if (scroller) seam.Right = std::min(seam.Right, scrollerLeft);
        if (seam.Right > seam.Left) FillRect(dc, seam, clBtnFace);
      }
    } else {
      // The selected tab stands out by two pixels on each side, and OnDrawTab below receives this
      // enlarged rectangle, whereas an unselected tab passes its plain one.
      r.Inflate(2, 2);
      FillRect(dc, r, Color());
      drawCaption(i, r);
      if (Focused()) {
        TRect focus = r;
        focus.Inflate(-3, -3);
        DrawFocusRect(dc, focus);
      }
      // The part of the selected tab that reaches behind the scroll arrows is covered with the
      // surrounding colour, three pixels further on the page side.
      if (scroller && r.Right > scrollerLeft) {
        TRect under = r;
        under.Left = std::max(under.Left, scrollerLeft);
        if (top)
          under.Bottom += 3;
        else
          under.Top -= 3;
        FillRect(dc, under, around);
      }
    }
    // Unlike in the page control, the handler is called only when Color differs from the face
    // colour, and of course only while this control does its own painting.
    if (Color() != clBtnFace && OnDrawTab) OnDrawTab(r, i, selected);
  }
}

// ---- the style hooks ----

void TssPageControlStyleHook::PaintBackground(TCanvas& Canvas) {
  auto& c = static_cast<TssPageControl&>(*FControl);
  FillTabSpace(c, Canvas, c.UseTabSpaceColor(), c.TabSpaceColor());
}

void TssTabControlStyleHook::PaintBackground(TCanvas& Canvas) {
  auto& c = static_cast<TssTabControl&>(*FControl);
  FillTabSpace(c, Canvas, c.UseTabSpaceColor(), c.TabSpaceColor());
}

}  // namespace wz
