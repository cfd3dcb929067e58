#pragma once
#include <memory>
#include <vector>

#include "platform/rtl/string_list.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/grid_types.h"
#include "platform/vcl/win_control.h"

namespace wz {

class TssMessageLabel;
class TMenuItem;
class TPopupMenu;

// One display line: a part of a source line.
struct TViewLinesInfo {
  int Line;   // index of the source line
  int Pos;    // first character, from 1
  int Count;  // characters
};
using TViewLinesList = std::vector<TViewLinesInfo>;

// The label's lines; every change refreshes the label.
class TssMsgLblStrings {
public:
  // Raises Exception "Ownerがセットされていません。" for a nil owner.
  explicit TssMsgLblStrings(TssMessageLabel* AOwner);
  int Count() const { return FLines.Count(); }
  const String& operator[](int Index) const { return FLines[Index]; }
  void SetStrings(int Index, const String& Value);
  int Add(const String& Value);
  void Clear();
  String Text() const { return FLines.Text(); }
  void SetText(const String& Value);
  void Assign(const TStringList& Source);
  const TStringList& List() const { return FLines; }

private:
  void Changed();
  TssMessageLabel* FOwner;
  TStringList FLines;
};

// The drawing area inside the label, in client pixels, kept within the client area.
class TssClipRect {
public:
  explicit TssClipRect(TssMessageLabel* AOwner);
  int Top() const { return FTop; }
  int Left() const { return FLeft; }
  int Bottom() const { return FBottom; }
  int Right() const { return FRight; }
  void SetTop(int v);
  void SetLeft(int v);
  void SetBottom(int v);
  void SetRight(int v);
  TRect Rect() const { return TRect(FLeft, FTop, FRight, FBottom); }
  void SetRect(const TRect& R);

private:
  int LimitHeight(int v) const;
  int LimitWidth(int v) const;
  TssMessageLabel* FOwner;
  int FTop, FLeft, FBottom, FRight;
};

// The label's part of the form zoom, registered when its unit is linked; the label refers to it.
bool MessageLabelZoomRegistered();

// A read-only multi-line text wrapped at any character to its clip rectangle, with an extra pitch
// after each character and spacing between lines, scrolling, and a selection the user copies
// through its context menu (Ctrl+C, Ctrl+A). It paints through a picture of its lines.
class TssMessageLabel : public TCustomControl {
  WZ_CLASS(TssMessageLabel, TCustomControl)
public:
  explicit TssMessageLabel(TComponent* AOwner);
  ~TssMessageLabel() override;

  TssMsgLblStrings& Lines() { return *FLines; }
  const TssMsgLblStrings& Lines() const { return *FLines; }
  TssClipRect& ClipRect() { return *FClipRect; }
  const TssClipRect& ClipRect() const { return *FClipRect; }
  int LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(int v);
  int Pitch() const { return FPitch; }
  void SetPitch(int v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  bool CanSelect() const { return FCanSelect; }
  void SetCanSelect(bool v);
  TScrollStyle ScrollBar() const { return FScrollBar; }
  void SetScrollBar(TScrollStyle v);
  // bsSingle: a sunken client edge.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);

  int ViewLineCount() const;
  int ViewLineStart() const { return FViewLineStart; }
  void SetViewLineStart(int Value);
  int ViewCount() const { return iViewCount; }
  String GetViewLine(int Index) const;
  void SetViewLine(int Index, const String& Value);
  String SelText() const;
  void CopyToClipboard();
  void SelectAllText();
  void BeginUpdate() { bCanUpdate = false; }
  void EndUpdate();
  void Loaded() override;

  TPoint CaretPosition() const { return FCaretPosition; }
  TPoint SelStart() const { return FSelStart; }
  TPoint SelEnd() const { return FSelEnd; }
  // The context menu's items: enabled as the menu would be when it pops up now.
  bool CopyItemEnabled() const;
  bool SelectAllItemEnabled() const;
  // The context menu: "コピー" (Ctrl+C) and "すべて選択" (Ctrl+A).
  TPopupMenu* ContextMenu() const { return popMenu; }
  // The picture the lines are drawn into.
  TBitmap& Picture() { return *bmpBase; }

  void WndProc(TMessage& Message) override;

  // What the clip rectangle tells its label.
  void ClipHeightChanged(int H);
  void ClipWidthChanged(int W);
  void RefreshView();

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  friend class TssClipRect;
  TColor BackgroundColor() const;
  TColor TextColor() const;
  void RenderText();
  // The shown lines and the selection on the picture, on a cleared background.
  void DrawLines();
  void ClearBitmap();
  void UpdateFontMetrics();
  int CalcViewCount() const;
  int FitChars(const String& Text, int Width);
  int MeasureText(const String& Text);
  int TextWidthPitched(const String& Text);
  int FirstViewLineOf(int Line) const;
  int WrapLine(const String& Text, int Line, int ViewIndex);
  void BuildViewLines(int FromLine);
  int MaxLineWidth();
  void SetMaxWidth(int W);
  void SetVScrollPos(int P);
  void SetHScrollPos(int P);
  void UpdateVScrollBar(int P);
  void UpdateHScrollBar(int P);
  // A scroll-bar request (WM_HSCROLL, WM_VSCROLL): the new position on that bar.
  int ScrollRequestPos(int Bar, int Code, int Line);
  TPoint Limited(TPoint P) const;
  TPoint PosToPixel(TPoint& P);
  TPoint PixelToPos(TPoint Pixel);
  void SetCaretPosition(TPoint P);
  bool ScrollIntoView(TPoint P);
  void MoveByKey(TPoint& P, uint16_t Key, bool Selecting);
  void SetSelectionStart(TPoint P);
  void SetSelectionEnd(TPoint P);
  void InvertSelection(TPoint A, TPoint B);
  void ExtendSelectionTo(int X, int Y);
  void BuildPopupMenu();
  // The items' enabling, kept with the selection so that their shortcuts agree with the menu.
  void PopupMenuPopup();
  // The caret of the focused label to the caret position's pixel.
  void PlaceCaret();
  int LineLength(int ViewIndex) const { return static_cast<int>(GetViewLine(ViewIndex).size()); }

  int FViewLineStart = 0;
  int iViewCount = 0;
  bool FCanSelect = true;
  std::unique_ptr<TssClipRect> FClipRect;
  std::unique_ptr<TssMsgLblStrings> FLines;
  int FLineSpacing = 2;
  int FPitch = 0;
  TScrollStyle FScrollBar = TScrollStyle::ssNone;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FWordWrap = true;
  std::unique_ptr<TBitmap> bmpBase;
  TViewLinesList lstViewLines;
  int iFontWidth = 0;
  int iFontHeight = 0;
  int FClipRectHeight = 0, FClipRectWidth = 0;
  bool bCanUpdate = true;  // False between BeginUpdate and EndUpdate
  int FVSPos = 0, FHSPos = 0;
  TPoint FCaretPosition, FSelStart, FSelEnd;
  TPoint FCaretPixel;  // where the caret stands, -100 for a coordinate outside the clip rectangle
  int FMaxWidth = 0;
  bool bSelecting = false;
  TPopupMenu* popMenu = nullptr;  // owned by the label as a component
  TMenuItem* mnuCopy = nullptr;
  TMenuItem* mnuSelectAll = nullptr;
};

}  // namespace wz
