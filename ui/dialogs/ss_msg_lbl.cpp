/*
 * Draws multi-line text in a scrollable window with a caret, selection and copying to the
 * clipboard. Text lines are turned into view lines, the rows as displayed, which with word wrap
 * are slices of the lines kept in lstViewLines. The shown view lines are drawn into the bitmap
 * bmpBase, and Paint copies the visible strip of it into the clip rectangle. Changes to the lines
 * or the clip rectangle call back into the label, which rebuilds, redraws and invalidates;
 * BeginUpdate holds back the rebuilding until EndUpdate. Caret and selection are stored as column
 * and view line, and their pixels are worked out from the scroll position.
 */
#include "ui/dialogs/ss_msg_lbl.h"

#include <algorithm>
#include <cmath>

#include "platform/vcl/canvas.h"
#include "platform/vcl/caret.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

constexpr const char16_t* kNoOwner = u"Ownerがセットされていません。";
constexpr int kColorWindowText = 8;  // the label text colour of a style

// Reading order of two text positions: the line decides first, then the column. Selections are
// kept in the order they were made, so code that walks one from front to back swaps its ends by
// this test.
bool Before(TPoint a, TPoint b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); }

const bool kRegistered = [] {
  RegisterStandardClasses();  // the control's rules first
  using L = TssMessageLabel;
  TPropRegistrar<L> p;
  // The names stand in the order of the enum's ordinals, since the setter casts the index straight
  // to the enum and the getter does the reverse. The same holds for ScrollBar below.
  p.Enum(
      u"BorderStyle", {u"bsNone", u"bsSingle"}, [](L* l, int v) { l->SetBorderStyle(static_cast<TBorderStyle>(v)); },
      [](const L* l) { return static_cast<int>(l->BorderStyle()); });
  p.Bool(
      u"CanSelect", [](L* l, bool v) { l->SetCanSelect(v); }, [](const L* l) { return l->CanSelect(); });
  p.Int(
      u"LineSpacing", [](L* l, int v) { l->SetLineSpacing(v); }, [](const L* l) { return l->LineSpacing(); });
  p.Int(
      u"Pitch", [](L* l, int v) { l->SetPitch(v); }, [](const L* l) { return l->Pitch(); });
  p.Bool(
      u"WordWrap", [](L* l, bool v) { l->SetWordWrap(v); }, [](const L* l) { return l->WordWrap(); });
  p.Enum(
      u"ScrollBar", {u"ssNone", u"ssHorizontal", u"ssVertical", u"ssBoth"},
      [](L* l, int v) { l->SetScrollBar(static_cast<TScrollStyle>(v)); },
      [](const L* l) { return static_cast<int>(l->ScrollBar()); });
  p.Int(
      u"ClipRect.Top", [](L* l, int v) { l->ClipRect().SetTop(v); }, [](const L* l) { return l->ClipRect().Top(); });
  p.Int(
      u"ClipRect.Left", [](L* l, int v) { l->ClipRect().SetLeft(v); }, [](const L* l) { return l->ClipRect().Left(); });
  p.Int(
      u"ClipRect.Bottom", [](L* l, int v) { l->ClipRect().SetBottom(v); },
      [](const L* l) { return l->ClipRect().Bottom(); });
  p.Int(
      u"ClipRect.Right", [](L* l, int v) { l->ClipRect().SetRight(v); },
      [](const L* l) { return l->ClipRect().Right(); });
  TPropInfo lines;
  lines.Name = u"Lines.Strings";
  // The lines are gathered in a list of their own and handed over in one Assign, so the label
  // rebuilds its view once and not for each line read. A value that is not a list is a read error.
  lines.Set = [](TObject* o, const TPropValue& v, const std::any&) {
    if (v.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
    TStringList list;
    for (const String& line : v.Members) list.Add(line);
    static_cast<L*>(o)->Lines().Assign(list);
  };
  lines.Get = [](const TObject* o) {
    std::vector<TPropValue> items;
    const TStringList& list = static_cast<const L*>(o)->Lines().List();
    for (int i = 0; i < list.Count(); ++i) items.push_back(TPropValue::OfText(list[i]));
    return TPropValue::OfList(std::move(items));
  };
  // An empty list is reported as not stored.
  lines.Stored = [](const TObject* o) { return static_cast<const L*>(o)->Lines().Count() > 0; };
  RegisterProperty(L::StaticClass(), std::move(lines));
  // Made white, the label keeps the window colour as the form file's default.
  p.Defaults({{u"BorderStyle", TPropValue::OfIdent(u"bsSingle")},
              {u"CanSelect", PropBool(true)},
              {u"LineSpacing", TPropValue::OfInt(2)},
              {u"Pitch", TPropValue::OfInt(0)},
              {u"WordWrap", PropBool(true)},
              {u"Color", TPropValue::OfIdent(u"clWindow")}});
  RegisterClass(L::StaticClass(), [](TComponent* o) { return new L(o); });
  return true;
}();

}  // namespace

// The owner is kept as a plain pointer and used without a check from here on, so a null one is
// refused at once. TssClipRect does the same.
TssMsgLblStrings::TssMsgLblStrings(TssMessageLabel* AOwner) : FOwner(AOwner) {
  if (!AOwner) throw Exception(kNoOwner);
}

// Each single change rebuilds the whole view unless the label is held by BeginUpdate. A run of Add
// calls is therefore cheaper inside BeginUpdate and EndUpdate, or as one Assign.
void TssMsgLblStrings::Changed() { FOwner->RefreshView(); }

void TssMsgLblStrings::SetStrings(int Index, const String& Value) {
  FLines.SetStrings(Index, Value);
  Changed();
}

int TssMsgLblStrings::Add(const String& Value) {
  int i = FLines.Add(Value);
  Changed();
  return i;
}

void TssMsgLblStrings::Clear() {
  FLines.Clear();
  Changed();
}

void TssMsgLblStrings::SetText(const String& Value) {
  FLines.SetText(Value);
  Changed();
}

void TssMsgLblStrings::Assign(const TStringList& Source) {
  FOwner->BeginUpdate();
  FLines.Assign(Source);
  FOwner->EndUpdate();
}

// Starts 5 pixels inside each edge of the label, so the label must have its size already: 100 by
// 100 gives edges 5 and 95, a rectangle of 90 by 90.
TssClipRect::TssClipRect(TssMessageLabel* AOwner) : FOwner(AOwner) {
  if (!AOwner) throw Exception(kNoOwner);
  FTop = 5;
  FLeft = 5;
  FRight = AOwner->Width() - 5;
  FBottom = AOwner->Height() - 5;
}

// With a window the client height already leaves out border and scroll bar. Without one the space
// of the coming horizontal bar is taken off by hand: height 100 and a bar of 17 leave 100 - 19 =
// 81. The outer max wins over a negative limit, so the result is at least 0.
int TssClipRect::LimitHeight(int v) const {
  int limit = FOwner->HandleAllocated() ? FOwner->ClientHeight() : FOwner->Height();
  if (!FOwner->HandleAllocated() &&
      (FOwner->FScrollBar == TScrollStyle::ssHorizontal || FOwner->FScrollBar == TScrollStyle::ssBoth))
    limit -= GetSystemMetrics(SM_CYHSCROLL) + 2;
  return std::max(std::min(v, limit), 0);
}

int TssClipRect::LimitWidth(int v) const {
  int limit = FOwner->HandleAllocated() ? FOwner->ClientWidth() : FOwner->Width();
  if (!FOwner->HandleAllocated() &&
      (FOwner->FScrollBar == TScrollStyle::ssVertical || FOwner->FScrollBar == TScrollStyle::ssBoth))
    limit -= GetSystemMetrics(SM_CXVSCROLL) + 2;
  return std::max(std::min(v, limit), 0);
}

void TssClipRect::SetTop(int v) {
  if (v == FTop) return;
  FTop = LimitHeight(v);
  FOwner->ClipHeightChanged(FBottom - FTop);
}

void TssClipRect::SetBottom(int v) {
  if (v == FBottom) return;
  FBottom = LimitHeight(v);
  FOwner->ClipHeightChanged(FBottom - FTop);
}

void TssClipRect::SetLeft(int v) {
  if (v == FLeft) return;
  FLeft = LimitWidth(v);
  FOwner->ClipWidthChanged(FRight - FLeft);
}

void TssClipRect::SetRight(int v) {
  if (v == FRight) return;
  FRight = LimitWidth(v);
  FOwner->ClipWidthChanged(FRight - FLeft);
}

// The far edges go first so that a move down or right keeps the size positive on the way: from
// 5..95 to 200..300 the height runs 90, 295, 100, where setting the top first would pass through
// -105. The hold puts off wrapping until both width edges are in place.
void TssClipRect::SetRect(const TRect& R) {
  FOwner->BeginUpdate();
  SetRight(R.Right);
  SetBottom(R.Bottom);
  SetLeft(R.Left);
  SetTop(R.Top);
  FOwner->EndUpdate();
}

TssMessageLabel::TssMessageLabel(TComponent* AOwner) : TCustomControl(AOwner) {
  (void)kRegistered;
  (void)MessageLabelZoomRegistered();
  // The size must be set before the clip rectangle is made, because that takes its edges from it.
  // The bitmap in turn takes its size from the clip rectangle, so the order of these steps
  // matters.
  TCustomControl::SetBounds(0, 0, 100, 100);
  SetColor(clWhite);
  SetTabStop(true);
  FLines = std::make_unique<TssMsgLblStrings>(this);
  FClipRect = std::make_unique<TssClipRect>(this);
  FClipRectWidth = FClipRect->Right() - FClipRect->Left();
  FClipRectHeight = FClipRect->Bottom() - FClipRect->Top();
  bmpBase = std::make_unique<TBitmap>(FClipRectWidth, FClipRectHeight);
  UpdateHScrollBar(FHSPos);
  UpdateVScrollBar(FVSPos);
  RenderText();
  ClearBitmap();
  UpdateFontMetrics();
  BuildPopupMenu();
  // Created in code, the label rebuilds its lines once its creator calls EndUpdate.
  BeginUpdate();
}

void TssMessageLabel::BuildPopupMenu() {
  popMenu = new TPopupMenu(this);
  auto item = [this](const char16_t* caption, char16_t key, std::function<void()> action) {
    auto* made = new TMenuItem(popMenu);
    made->Caption = caption;
    made->ShortCut = ShortCut(key, ssCtrl);
    made->OnClick = [action](TObject*) { action(); };
    popMenu->Items()->Add(made);
    return made;
  };
  // A shortcut pressed with nothing to copy must not empty the clipboard.
  mnuCopy = item(u"コピー", u'C', [this] {
    if (CopyItemEnabled()) CopyToClipboard();
  });
  mnuSelectAll = item(u"すべて選択", u'A', [this] {
    if (SelectAllItemEnabled()) SelectAllText();
  });
  popMenu->OnPopup = [this](TObject*) { PopupMenuPopup(); };
  SetPopupMenu(popMenu);
}

// RenderText calls this too, and the constructor renders before the menu is built; the null test
// covers that time.
void TssMessageLabel::PopupMenuPopup() {
  if (!mnuCopy) return;
  mnuCopy->Enabled = CopyItemEnabled();
  mnuSelectAll->Enabled = SelectAllItemEnabled();
}

// Windows has one caret per message queue, not per window. Without the focus test this call could
// move the caret of another control.
void TssMessageLabel::PlaceCaret() {
  if (HandleAllocated() && Focused()) SetCaretPos(FCaretPixel.X, FCaretPixel.Y);
}

// The destroying state is set before the members go, because RefreshView and the font handling in
// WndProc test it and then leave the label alone.
TssMessageLabel::~TssMessageLabel() { SetComponentState(csDestroying, true); }

// Ends the hold the constructor left on, now that the properties from the form file are in, so the
// lines are wrapped to the final width and font.
void TssMessageLabel::Loaded() {
  TCustomControl::Loaded();
  EndUpdate();
}

// The hold is a flag and not a count: one EndUpdate ends it however many BeginUpdate calls came
// before, including those made inside Assign or SetRect.
void TssMessageLabel::EndUpdate() {
  bCanUpdate = true;
  RefreshView();
}

// The scroll bars and the border exist only as window styles, so a change to either property needs
// RecreateWnd. The scrolling methods later test the same WS_VSCROLL and WS_HSCROLL bits to learn
// whether there is a bar to talk to.
void TssMessageLabel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  if (FBorderStyle == TBorderStyle::bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  if (FScrollBar == TScrollStyle::ssVertical || FScrollBar == TScrollStyle::ssBoth) Params.Style |= WS_VSCROLL;
  if (FScrollBar == TScrollStyle::ssHorizontal || FScrollBar == TScrollStyle::ssBoth) Params.Style |= WS_HSCROLL;
}

// A new window has bars of its own: they learn the lines again.
void TssMessageLabel::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateVScrollBar(0);
  UpdateHScrollBar(0);
}

void TssMessageLabel::SetBorderStyle(TBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  if (HandleAllocated()) RecreateWnd();
}

void TssMessageLabel::SetScrollBar(TScrollStyle v) {
  if (v == FScrollBar) return;
  FScrollBar = v;
  if (HandleAllocated()) RecreateWnd();
}

// The style's colour applies only while a custom style is active and the label lets it colour the
// client area; otherwise the label's own Color counts. TextColor chooses the same way by the font
// element.
TColor TssMessageLabel::BackgroundColor() const {
  if (TStyleManager::IsCustomStyleActive() && (StyleElements() & seClient))
    return static_cast<TColor>(TStyleManager::GetSystemColor(COLOR_BTNFACE));
  return Color();
}

TColor TssMessageLabel::TextColor() const {
  if (TStyleManager::IsCustomStyleActive() && (StyleElements() & seFont))
    return static_cast<TColor>(TStyleManager::GetSystemColor(kColorWindowText));
  return Font().Color();
}

void TssMessageLabel::ClearBitmap() {
  TCanvas& c = bmpBase->Canvas();
  c.Brush = TBrush{BackgroundColor(), TBrushStyle::bsSolid};
  c.FillRect(TRect(0, 0, bmpBase->Width(), bmpBase->Height()));
}

void TssMessageLabel::UpdateFontMetrics() {
  TCanvas& c = bmpBase->Canvas();
  c.Font = Font();
  TTextMetric tm = c.TextMetrics();
  const int height = tm.tmHeight + tm.tmExternalLeading;
  // A width between the average and the widest character, 30 percent of the way up: average 8 and
  // maximum 18 give 8 + 3 = 11. It serves as the step of the horizontal scroll bar and, when it
  // changes, as the sign to wrap again.
  const int width = tm.tmAveCharWidth + static_cast<int>(std::nearbyint((tm.tmMaxCharWidth - tm.tmAveCharWidth) * 0.3));
  if (width != iFontWidth) {
    iFontWidth = width;
    if (bCanUpdate) {
      BuildViewLines(0);
      SetMaxWidth(MaxLineWidth());
    }
  }
  if (height != iFontHeight) {
    iFontHeight = height;
    iViewCount = CalcViewCount();
  }
}

// Rows that fit the clip height. A last row whose line spacing is partly cut off still counts, if
// more than the font height is left: with font 16 and spacing 2 a height of 89 gives 4 full steps
// and a rest of 17, so 5 rows. The first test keeps a step of 0 out of the division.
int TssMessageLabel::CalcViewCount() const {
  const int step = iFontHeight + FLineSpacing;
  if (step <= 0) return 0;
  return FClipRectHeight / step + (FClipRectHeight % step > iFontHeight ? 1 : 0);
}

// Puts the label's font on the picture's canvas at each call, its colour included. Drawing code
// that has set another text colour there loses it by measuring through this method.
int TssMessageLabel::MeasureText(const String& Text) {
  TCanvas& c = bmpBase->Canvas();
  c.Font = Font();
  return c.TextWidth(Text);
}

int TssMessageLabel::TextWidthPitched(const String& Text) {
  if (Text.empty()) return 0;
  if (FPitch == 0) return MeasureText(Text);
  int sum = 0;
  for (char16_t ch : Text) sum += MeasureText(String(1, ch)) + FPitch;
  return sum;
}

// How many leading characters fit into Width. With a pitch, characters are added up one by one and
// the gap after the last is not charged: width 30, characters of 10 and pitch 2 reach 10, 22, then
// 34, so 2 fit. Without a pitch, whole prefixes are measured from the longest down, and one that
// fills the width exactly is accepted.
int TssMessageLabel::FitChars(const String& Text, int Width) {
  if (FPitch != 0) {
    int sum = 0, n = 0;
    for (char16_t ch : Text) {
      int w = MeasureText(String(1, ch));
      if (sum + w >= Width) break;
      sum += w + FPitch;
      ++n;
    }
    return n;
  }
  for (int n = static_cast<int>(Text.size()); n > 0; --n)
    if (MeasureText(Text.substr(0, n)) <= Width) return n;
  return 0;
}

// Cuts one line into view lines from ViewIndex on and returns how many it made. Existing entries
// are overwritten and the list grows only past its end, so the caller trims what is left over. Pos
// counts from 1: 25 characters at 10 per row give (1, 10), (11, 10) and (21, 5).
int TssMessageLabel::WrapLine(const String& Text, int Line, int ViewIndex) {
  auto put = [&](int index, TViewLinesInfo info) {
    if (index < static_cast<int>(lstViewLines.size()))
      lstViewLines[index] = info;
    else
      lstViewLines.push_back(info);
  };
  if (Text.empty()) {
    // An empty line still gets an entry, with count 0, so that it takes up a row and the caret can
    // stand in it.
    put(ViewIndex, {Line, 1, 0});
    return 1;
  }
  int made = 0;
  for (int pos = 1; pos <= static_cast<int>(Text.size());) {
    // A clip rectangle narrower than one character still shows one per line, so wrapping ends.
    int n = std::max(FitChars(Text.substr(pos - 1), FClipRectWidth), 1);
    put(ViewIndex + made++, {Line, pos, n});
    pos += n;
  }
  return made;
}

int TssMessageLabel::FirstViewLineOf(int Line) const {
  if (!FWordWrap) return Line;
  for (size_t i = 0; i < lstViewLines.size(); ++i)
    if (lstViewLines[i].Line == Line) return static_cast<int>(i);
  return Line;
}

void TssMessageLabel::BuildViewLines(int FromLine) {
  int v = FirstViewLineOf(FromLine);
  if (FLines->Count() == 0) {
    lstViewLines.clear();
    UpdateVScrollBar(FViewLineStart);
    UpdateHScrollBar(0);
    return;
  }
  if (FWordWrap) {
    for (int line = FromLine; line < FLines->Count(); ++line) v += WrapLine((*FLines)[line], line, v);
    // Fewer view lines than last time leave old entries behind the new ones; they would point into
    // text that has changed or gone.
    lstViewLines.resize(v);
  }
  UpdateVScrollBar(FViewLineStart);
  UpdateHScrollBar(0);
  RenderText();
}

int TssMessageLabel::ViewLineCount() const {
  return FWordWrap ? static_cast<int>(lstViewLines.size()) : FLines->Count();
}

// Pos counts from 1 and substr from 0, hence the - 1. An index out of range yields an empty
// string, which lets callers pass one without a test of their own.
String TssMessageLabel::GetViewLine(int Index) const {
  if (!FWordWrap) return Index >= 0 && Index < FLines->Count() ? (*FLines)[Index] : String();
  if (Index < 0 || Index >= static_cast<int>(lstViewLines.size())) return String();
  const TViewLinesInfo& v = lstViewLines[Index];
  return (*FLines)[v.Line].substr(v.Pos - 1, v.Count);
}

void TssMessageLabel::SetViewLine(int Index, const String& Value) {
  if (GetViewLine(Index) == Value) return;
  BeginUpdate();
  if (FWordWrap) {
    TViewLinesInfo& v = lstViewLines[Index];
    String line = (*FLines)[v.Line];
    line.replace(v.Pos - 1, v.Count, Value);
    // The line change reports back to the label, but the hold from BeginUpdate above keeps it from
    // rebuilding the view list while v still refers into it. EndUpdate then wraps everything
    // again.
    FLines->SetStrings(v.Line, line);
    v.Count = static_cast<int>(Value.size());
    EndUpdate();
    return;
  }
  FLines->SetStrings(Index, Value);
  // A line outside the shown rows changes nothing in the picture, so only the widest line is
  // measured again; a shown one goes through the full refresh.
  if (Index < FViewLineStart || Index >= FViewLineStart + iViewCount) {
    bCanUpdate = true;
    SetMaxWidth(MaxLineWidth());
  } else {
    EndUpdate();
  }
}

int TssMessageLabel::MaxLineWidth() {
  int widest = 0;
  for (int i = 0; i < FLines->Count(); ++i) widest = std::max(widest, TextWidthPitched((*FLines)[i]));
  return widest;
}

// The picture is as wide as the widest line, so that scrolling sideways only copies another strip
// of it, and at least as wide as the clip rectangle.
void TssMessageLabel::SetMaxWidth(int W) {
  if (W == FMaxWidth) return;
  FMaxWidth = W;
  bmpBase->SetWidth(std::max(W, FClipRectWidth));
  UpdateHScrollBar(FHSPos);
}

void TssMessageLabel::RefreshView() {
  if (!bCanUpdate || IsDestroying()) return;
  BuildViewLines(0);
  SetMaxWidth(MaxLineWidth());
  RenderText();
}

void TssMessageLabel::ClipHeightChanged(int H) {
  if (H == FClipRectHeight) return;
  FClipRectHeight = H;
  bmpBase->SetHeight(H);
  iViewCount = CalcViewCount();
  UpdateVScrollBar(FVSPos);
  RenderText();
}

// The width decides where lines break, so the view lines are made again, but not during a hold,
// when EndUpdate will do it anyway.
void TssMessageLabel::ClipWidthChanged(int W) {
  if (W == FClipRectWidth) return;
  FClipRectWidth = W;
  UpdateHScrollBar(FHSPos);
  if (bCanUpdate) {
    BuildViewLines(0);
    RenderText();
  }
}

void TssMessageLabel::SetLineSpacing(int v) {
  if (v == FLineSpacing) return;
  FLineSpacing = std::max(v, 0);
  iViewCount = CalcViewCount();
  UpdateVScrollBar(FViewLineStart);
  RenderText();
}

void TssMessageLabel::SetPitch(int v) {
  if (v == FPitch) return;
  FPitch = std::max(v, 0);
  BuildViewLines(0);
  SetMaxWidth(MaxLineWidth());
  UpdateHScrollBar(FHSPos);
  RenderText();
}

void TssMessageLabel::SetWordWrap(bool v) {
  if (v == FWordWrap) return;
  FWordWrap = v;
  SetVScrollPos(0);
  SetHScrollPos(0);
  // Selection and scroll position count in view lines, and the same numbers mean other text once
  // wrapping is switched, so both go back to the start.
  FSelEnd = FSelStart = TPoint{0, 0};
  if (v) {
    BuildViewLines(0);
  } else {
    UpdateVScrollBar(0);
    UpdateHScrollBar(0);
    RenderText();
  }
}

void TssMessageLabel::SetCanSelect(bool v) {
  if (v == FCanSelect) return;
  FCanSelect = v;
  PopupMenuPopup();
  if (!v && bSelecting) {
    SetSelectionStart(FSelEnd);
    RenderText();
  }
}

// Keeps the last page full: with 20 view lines and 5 shown the highest start is 15, and a text
// shorter than the page stays at 0. FViewLineStart is set before SetVScrollPos is called, because
// that calls back here when the two differ; equal values end the exchange.
void TssMessageLabel::SetViewLineStart(int Value) {
  Value = std::max(std::min(Value, ViewLineCount() - iViewCount), 0);
  if (Value == FViewLineStart) return;
  FViewLineStart = Value;
  if (FVSPos != Value) SetVScrollPos(Value);
  RenderText();
}

void TssMessageLabel::RenderText() {
  // Setters may ask for a redraw while the constructor has not yet made the bitmap.
  if (!bmpBase) return;
  DrawLines();
  PopupMenuPopup();
  Invalidate();
}

void TssMessageLabel::DrawLines() {
  ClearBitmap();
  TCanvas& c = bmpBase->Canvas();
  c.Font = Font();
  c.Font.SetColor(TextColor());
  // Only the brush style changes, so the text is drawn without a box behind it. The brush colour
  // stays as ClearBitmap left it, and Paint compares it to see whether the picture is out of date.
  c.Brush.Style = TBrushStyle::bsClear;
  const int last = std::min(FViewLineStart + iViewCount - 1, ViewLineCount() - 1);
  for (int i = FViewLineStart; i <= last; ++i) {
    const String line = GetViewLine(i);
    const int y = (i - FViewLineStart) * (iFontHeight + FLineSpacing);
    if (FPitch == 0) {
      c.TextOut(0, y, line);
    } else {
      int x = 0;
      for (char16_t ch : line) {
        c.TextOut(x, y, String(1, ch));
        // Measured on the canvas directly: MeasureText would put the label's own font back and
        // lose the text colour set above in the middle of the line.
        x += c.TextWidth(String(1, ch)) + FPitch;
      }
    }
  }
  InvertSelection(FSelStart, FSelEnd);
}

void TssMessageLabel::InvertSelection(TPoint A, TPoint B) {
  if ((A.X == B.X && A.Y == B.Y) || ViewLineCount() == 0) return;
  if (Before(B, A)) std::swap(A, B);
  const int firstShown = FViewLineStart, lastShown = std::min(FViewLineStart + iViewCount - 1, ViewLineCount() - 1);
  if (B.Y < firstShown || A.Y > lastShown) return;
  if (A.Y < firstShown) A = {0, firstShown};
  if (B.Y > lastShown) B = {LineLength(lastShown), lastShown};
  TCanvas& c = bmpBase->Canvas();
  for (int line = A.Y; line <= B.Y; ++line) {
    const String text = GetViewLine(line);
    const int startColumn = line == A.Y ? A.X : 0;
    if (text.empty() || static_cast<int>(text.size()) < startColumn) continue;
    const int x1 = line == A.Y ? TextWidthPitched(text.substr(0, A.X)) : 0;
    const int x2 = line == B.Y ? TextWidthPitched(text.substr(0, B.X)) : TextWidthPitched(text);
    const int y = (line - FViewLineStart) * (iFontHeight + FLineSpacing);
    // The mask keeps the 24 colour bits: white, 0xFFFFFF, turns into 0. The spacing under the text
    // is inverted too, so selected rows join without gaps.
    for (int py = y; py < y + iFontHeight + FLineSpacing; ++py)
      for (int px = x1; px < x2; ++px) c.SetPixel(px, py, static_cast<TColor>(~c.Pixel(px, py) & 0xFFFFFF));
  }
}

void TssMessageLabel::Paint() {
  TCanvas& canvas = Canvas();
  const TRect clip = FClipRect->Rect();
  // The picture keeps the colours it was drawn in: a new colour or style draws it again.
  const TCanvas& drawn = bmpBase->Canvas();
  // Calls DrawLines and not RenderText, which would invalidate the window again from inside its
  // own painting.
  if (drawn.Brush.Color != BackgroundColor() || drawn.Font.Color() != TextColor()) DrawLines();
  canvas.Brush = TBrush{BackgroundColor(), TBrushStyle::bsSolid};
  // The area around the clip rectangle, then the visible part of the picture in it.
  const TRect client = ClientRect();
  canvas.FillRect(TRect(client.Left, client.Top, client.Right, clip.Top));
  canvas.FillRect(TRect(client.Left, clip.Bottom, client.Right, client.Bottom));
  canvas.FillRect(TRect(client.Left, clip.Top, clip.Left, clip.Bottom));
  canvas.FillRect(TRect(clip.Right, clip.Top, client.Right, clip.Bottom));
  // The caret is drawn over the painted window afterwards: no need to hide it here.
  canvas.CopyRect(clip, bmpBase->Canvas(), TRect(FHSPos, 0, FHSPos + FClipRectWidth, FClipRectHeight));
}

void TssMessageLabel::SetVScrollPos(int P) {
  if (HandleAllocated() && (WindowStyle() & WS_VSCROLL)) {
    SetScrollPos(Handle(), SB_VERT, P, true);
    P = GetScrollPos(Handle(), SB_VERT);
  }
  FVSPos = P;
  if (P != FViewLineStart) SetViewLineStart(P);
}

// Moves the position only; the caller must repaint. Without a bar the clamp here keeps it in
// range: a text 300 wide in a clip of 90 allows 0 to 209, and a text narrower than the clip stays
// at 0.
void TssMessageLabel::SetHScrollPos(int P) {
  if (HandleAllocated() && (WindowStyle() & WS_HSCROLL)) {
    SetScrollPos(Handle(), SB_HORZ, P, true);
    FHSPos = GetScrollPos(Handle(), SB_HORZ);
    return;
  }
  FHSPos = std::max(std::min(P, FMaxWidth - FClipRectWidth - 1), 0);
}

void TssMessageLabel::UpdateVScrollBar(int P) {
  if (!HandleAllocated() || !(WindowStyle() & WS_VSCROLL)) return;
  if (iViewCount >= ViewLineCount()) {
    EnableScrollBar(Handle(), SB_VERT, ESB_DISABLE_BOTH);
    return;
  }
  EnableScrollBar(Handle(), SB_VERT, ESB_ENABLE_BOTH);
  TScrollInfo info{SIF_ALL, 0, ViewLineCount() - 1, static_cast<uint32_t>(iViewCount), P, 0};
  SetScrollInfo(Handle(), SB_VERT, info, true);
  FVSPos = GetScrollPos(Handle(), SB_VERT);
  FViewLineStart = FVSPos;
}

void TssMessageLabel::UpdateHScrollBar(int P) {
  if (!HandleAllocated() || !(WindowStyle() & WS_HSCROLL)) return;
  if (FClipRectWidth >= bmpBase->Width() || FWordWrap) {
    EnableScrollBar(Handle(), SB_HORZ, ESB_DISABLE_BOTH);
    SetHScrollPos(P);
    return;
  }
  EnableScrollBar(Handle(), SB_HORZ, ESB_ENABLE_BOTH);
  TScrollInfo info{SIF_ALL, 0, FMaxWidth - 1, static_cast<uint32_t>(FClipRectWidth), P, 0};
  SetScrollInfo(Handle(), SB_HORZ, info, true);
  FHSPos = GetScrollPos(Handle(), SB_HORZ);
}

// Turns a scroll bar request into a position, which may lie out of range; the setters limit it.
// Dragging uses nTrackPos because the scroll message itself carries only 16 bits of the position.
int TssMessageLabel::ScrollRequestPos(int Bar, int Code, int Line) {
  TScrollInfo info{SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Handle(), Bar, info);
  const int page = static_cast<int>(info.nPage);
  switch (Code) {
    case SB_LINEUP: return info.nPos - Line;
    case SB_LINEDOWN: return info.nPos + Line;
    case SB_PAGEUP: return info.nPos - page;
    case SB_PAGEDOWN: return info.nPos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return info.nTrackPos;
    case SB_TOP: return info.nMin;
    case SB_BOTTOM: return info.nMax;
    default: return info.nPos;
  }
}

// Brings a position into the text. The line is limited first, since the column's limit is that
// line's length; a column equal to the length is allowed and means behind the last character.
// Moving left from column 0 therefore stays there and does not go to the line before.
TPoint TssMessageLabel::Limited(TPoint P) const {
  if (ViewLineCount() == 0) return {0, 0};
  P.Y = std::max(std::min(P.Y, ViewLineCount() - 1), 0);
  P.X = std::max(std::min(P.X, LineLength(P.Y)), 0);
  return P;
}

// P is corrected in the caller's variable as well. The pixel may lie outside the clip rectangle
// when the position is scrolled out of view.
TPoint TssMessageLabel::PosToPixel(TPoint& P) {
  const TRect clip = FClipRect->Rect();
  if (ViewLineCount() == 0) return {clip.Left, clip.Top};
  P = Limited(P);
  return {TextWidthPitched(GetViewLine(P.Y).substr(0, P.X)) + clip.Left - FHSPos,
          (P.Y - FViewLineStart) * (iFontHeight + FLineSpacing) + clip.Top};
}

TPoint TssMessageLabel::PixelToPos(TPoint Pixel) {
  if (ViewLineCount() == 0) return {0, 0};
  const TRect clip = FClipRect->Rect();
  const int x = std::max(std::min(Pixel.X, clip.Right), clip.Left);
  const int y = std::max(std::min(Pixel.Y, clip.Bottom), clip.Top);
  const int step = std::max(iFontHeight + FLineSpacing, 1);
  int line = (y - clip.Top) / step + FViewLineStart;
  // A point below the text, or below the last shown row, counts as being in that last line.
  line = std::min({line, FViewLineStart + iViewCount - 1, ViewLineCount() - 1});
  // The pixel's own x, the clip rectangle's left edge not taken off.
  return {FitChars(GetViewLine(line), x + FHSPos), line};
}

void TssMessageLabel::SetCaretPosition(TPoint P) {
  FCaretPosition = Limited(P);
  TPoint pixel = PosToPixel(FCaretPosition);
  const TRect clip = FClipRect->Rect();
  // A caret scrolled out of view is parked at -100, outside the window, while FCaretPosition keeps
  // its place in the text. The right edge still counts as visible, so the caret can stand behind a
  // character that ends there.
  FCaretPixel = {pixel.X < clip.Left || pixel.X > clip.Right ? -100 : pixel.X,
                 pixel.Y < clip.Top || pixel.Y >= clip.Bottom ? -100 : pixel.Y};
  PlaceCaret();
}

// The caret goes with the moving end of the selection; the start stays as the anchor. Neither
// setter redraws the picture, so the callers do.
void TssMessageLabel::SetSelectionEnd(TPoint P) {
  if (P.X == FSelEnd.X && P.Y == FSelEnd.Y) return;
  FSelEnd = Limited(P);
  SetCaretPosition(FSelEnd);
}

void TssMessageLabel::SetSelectionStart(TPoint P) {
  if (P.X != FSelStart.X || P.Y != FSelStart.Y) FSelStart = Limited(P);
}

bool TssMessageLabel::ScrollIntoView(TPoint P) {
  bool scrolled = false;
  if (!FWordWrap) {
    // PosToPixel limits its argument in place, so it works on a copy. P itself may be a step
    // outside the text, as after Up in the first line, and SetViewLineStart limits that.
    TPoint q = P;
    const int x = PosToPixel(q).X - FClipRect->Left();
    if (x < 0 || x > FClipRectWidth) {
      SetHScrollPos(x < 0 ? FHSPos + x : FHSPos + x - FClipRectWidth);
      Invalidate();
      scrolled = true;
    }
  }
  if (P.Y < FViewLineStart) {
    SetViewLineStart(P.Y);
    scrolled = true;
  } else if (P.Y > FViewLineStart + iViewCount - 1) {
    SetViewLineStart(P.Y - iViewCount + 1);
    scrolled = true;
  }
  return scrolled;
}

void TssMessageLabel::MoveByKey(TPoint& P, uint16_t Key, bool Selecting) {
  switch (Key) {
    case VK_PRIOR: {
      const int moved = std::min(iViewCount, P.Y);
      P.Y -= moved;
      SetViewLineStart(FViewLineStart - moved);
      break;
    }
    case VK_NEXT: {
      const int moved = std::min(iViewCount, ViewLineCount() - 1 - P.Y);
      P.Y += std::max(moved, 0);
      SetViewLineStart(FViewLineStart + std::max(moved, 0));
      break;
    }
    case VK_END: P.X = LineLength(P.Y); break;
    case VK_HOME: P.X = 0; break;
    case VK_LEFT: --P.X; break;
    case VK_RIGHT: ++P.X; break;
    case VK_UP: --P.Y; break;
    case VK_DOWN: ++P.Y; break;
    default: return;
  }
  bSelecting = Selecting;
}

void TssMessageLabel::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (ViewLineCount() == 0) return;
  // The shift state can carry mouse button flags as well; without the mask they would make the
  // comparisons below fail.
  Shift &= ssShift | ssCtrl | ssAlt;
  if (Shift == 0) {
    const bool was = bSelecting;
    TPoint p = FCaretPosition;
    MoveByKey(p, Key, false);
    ScrollIntoView(p);
    SetSelectionEnd(p);
    // A move without Shift pulls the anchor to the caret, which leaves nothing selected. With
    // Shift, further down, only the end moves and the anchor stays.
    SetSelectionStart(FSelEnd);
    if (was != bSelecting) RenderText();
  } else if (Shift == ssCtrl) {
    // Ctrl+C and Ctrl+A are the context menu's shortcuts.
    if (Key == VK_HOME || Key == VK_END) {
      TPoint p = Key == VK_HOME ? TPoint{0, 0} : TPoint{LineLength(ViewLineCount() - 1), ViewLineCount() - 1};
      ScrollIntoView(p);
      SetSelectionEnd(p);
      SetSelectionStart(FSelEnd);
      bSelecting = false;
      RenderText();
    }
  } else if (Shift == ssShift && FCanSelect) {
    TPoint p = FCaretPosition;
    MoveByKey(p, Key, true);
    ScrollIntoView(p);
    SetSelectionEnd(p);
    RenderText();
  }
}

void TssMessageLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button == TMouseButton::mbLeft) {
    TPoint p = PixelToPos({X, Y});
    FSelStart = FSelEnd = Limited(p);
    SetCaretPosition(p);
    if (bSelecting) {
      bSelecting = false;
      RenderText();
    }
  }
  // The focus comes last, so that the caret made on WM_SETFOCUS appears at the clicked position
  // and not at the old one.
  if (!Focused() && CanFocus()) SetFocus();
}

// Inside the clip rectangle the selection follows the mouse. Outside it the caret goes one line or
// character further for each mouse message, and ScrollIntoView brings that place into view, so
// dragging past an edge scrolls the text.
void TssMessageLabel::ExtendSelectionTo(int X, int Y) {
  const TRect clip = FClipRect->Rect();
  TPoint p;
  if (X >= clip.Left && X < clip.Right && Y >= clip.Top && Y < clip.Bottom) {
    p = PixelToPos({X, Y});
  } else {
    p = FCaretPosition;
    if (Y < clip.Top) --p.Y;
    if (Y >= clip.Bottom) ++p.Y;
    if (X < clip.Left) --p.X;
    if (X >= clip.Right) ++p.X;
    p = Limited(p);
  }
  ScrollIntoView(p);
  SetSelectionEnd(p);
  RenderText();
}

void TssMessageLabel::WndProc(TMessage& Message) {
  if (Message.Msg == WM_MOUSEMOVE && (Message.WParam & 0x13) == 0x01 && ViewLineCount() > 0 && FCanSelect) {
    // The coordinates are signed 16-bit halves: left of or above the window they are negative, so
    // 0xFFFB has to be read as -5 and not 65531.
    const int x = static_cast<int16_t>(Message.LParam & 0xFFFF), y = static_cast<int16_t>(Message.LParam >> 16);
    ExtendSelectionTo(x, y);
    bSelecting = true;
  }
  if (Message.Msg == WM_VSCROLL || Message.Msg == WM_HSCROLL) {
    const int code = static_cast<int>(Message.WParam & 0xFFFF);
    if (code == SB_ENDSCROLL) return;
    if (Message.Msg == WM_VSCROLL) {
      SetVScrollPos(ScrollRequestPos(SB_VERT, code, 1));
      // Same text position, but its pixel has moved with the scrolling: this works it out again or
      // hides a caret that went out of view.
      SetCaretPosition(FCaretPosition);
    } else {
      SetHScrollPos(ScrollRequestPos(SB_HORZ, code, iFontWidth + FPitch));
      SetCaretPosition(FCaretPosition);
      // SetHScrollPos does not repaint by itself, unlike the vertical way through
      // SetViewLineStart.
      RenderText();
    }
    return;
  }
  if (Message.Msg == WM_MOUSEWHEEL) {
    // A notch shows one line further or back.
    const int delta = HiWordSigned(static_cast<intptr_t>(Message.WParam));
    SetViewLineStart(FViewLineStart + (delta < 0 ? 1 : -1));
    SetCaretPosition(FCaretPosition);
    Message.Result = 1;
    return;
  }
  if (Message.Msg == CM_WANTSPECIALKEY) {
    TCustomControl::WndProc(Message);
    // A form uses the arrow keys to move between controls; a result of 1 claims them for the
    // caret. The four codes from VK_LEFT to VK_DOWN follow one another, so a range test is enough.
    if (Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN) Message.Result = 1;
    return;
  }
  TCustomControl::WndProc(Message);
  if (Message.Msg == WM_SETFOCUS) {
    // The caret belongs to the thread's message queue, so it is made when the focus comes and
    // destroyed when it goes. Its height is the font height at that moment.
    CreateCaret(Handle(), 0, 2, iFontHeight);
    SetCaretPosition(FCaretPosition);
    SetCaretPos(FCaretPixel.X, FCaretPixel.Y);
    ShowCaret(Handle());
  } else if (Message.Msg == WM_KILLFOCUS) {
    DestroyCaret();
  }
  if (Message.Msg == CM_FONTCHANGED && !IsDestroying()) {
    UpdateFontMetrics();
    RenderText();
  }
}

// The end column is not included, and a selection made backwards gives the same text. Rows are
// joined with line breaks by view line, so a wrapped line comes out with a break where it was
// wrapped on screen.
String TssMessageLabel::SelText() const {
  TPoint a = FSelStart, b = FSelEnd;
  if (a.X == b.X && a.Y == b.Y) return String();
  if (Before(b, a)) std::swap(a, b);
  if (a.Y == b.Y) return GetViewLine(a.Y).substr(a.X, b.X - a.X);
  String text = GetViewLine(a.Y).substr(a.X);
  for (int line = a.Y + 1; line < b.Y; ++line) text += u"\r\n" + GetViewLine(line);
  return text + u"\r\n" + GetViewLine(b.Y).substr(0, b.X);
}

void TssMessageLabel::CopyToClipboard() { Clipboard().SetAsText(SelText()); }

bool TssMessageLabel::CopyItemEnabled() const { return FCanSelect && !SelText().empty() && ViewLineCount() > 0; }
bool TssMessageLabel::SelectAllItemEnabled() const { return ViewLineCount() > 0 && FCanSelect; }

// Needs at least one view line, as it works from the last one; the menu action tests
// SelectAllItemEnabled first. The caret ends up behind the last character, and bSelecting lets the
// next click or plain move redraw without the selection.
void TssMessageLabel::SelectAllText() {
  bSelecting = true;
  FSelStart = {0, 0};
  TPoint end{LineLength(ViewLineCount() - 1), ViewLineCount() - 1};
  ScrollIntoView(end);
  SetSelectionEnd(end);
  RenderText();
}

}  // namespace wz
