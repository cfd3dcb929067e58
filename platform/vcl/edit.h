#pragma once
#include <vector>
#include "platform/vcl/win_control.h"

namespace wz {

// The system's edit control: text with a selection and caret, MaxLength (EM_LIMITTEXT), read-only,
// a password character, one-level undo, the clipboard keys (Ctrl+C/X/V/Z/A, Shift+Del, Ctrl+Ins,
// Shift+Ins) and the EM_ messages. Positions count UTF-16 units from 0. A change sends EN_CHANGE to
// the parent, which reflects it back; Change then calls OnChange.
class TCustomEdit : public TWinControl {
  WZ_CLASS(TCustomEdit, TWinControl)
public:
  explicit TCustomEdit(TComponent* AOwner);

  int SelStart() const { return FSelStart; }
  void SetSelStart(int v);
  int SelLength() const { return FSelEnd - FSelStart; }
  void SetSelLength(int v);
  String SelText() const;
  void SetSelText(const String& v);
  void SelectAll();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  bool CanUndo() const { return FHasUndo; }
  void ClearUndo() { FHasUndo = false; }

  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  char16_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char16_t v);
  bool Modified = false;
  bool AutoSelect = true;
  TNotifyEvent OnChange;

  // Left and right margins in pixels (EM_SETMARGINS).
  int LeftMargin() const { return FLeftMargin; }
  int RightMargin() const { return FRightMargin; }

  // The caret's place in client coordinates (the top of its line).
  TPoint CaretPos();

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  String ReportText() const override;

protected:
  void CreateParams(TCreateParams& Params) override;
  HCURSOR ClassCursor() const override { return IDC_IBEAM; }
  virtual void Change();
  void DoEnter() override;
  void PaintWindow(TCanvas& Canvas) override;
  bool IsMultiLine();
  int TextLeft(TCanvas& Canvas, const String& Shown);

private:
  // Where the shown text's lines start and how long they are: one line unless multi-line (CR
  // LF, CR or LF end a line there).
  struct LineSpan {
    size_t Start, Length;
  };
  std::vector<LineSpan> Lines(const String& Shown);
  // The top of the first line: the block of lines centred in the client height.
  int FirstLineTop(int Count, int LineHeight);
  // One line at (X, Y) with the part of the selection that lies in it.
  void PaintLine(TCanvas& Canvas, const String& Line, int X, int Y, int SelFrom, int SelTo, int LineHeight);
  // Replaces the selection by the text as typing does: cut to the room MaxLength leaves.
  bool ReplaceSelection(const String& Text, bool CanUndo);
  void SetSelection(int Start, int End);
  void MoveCaret(uint16_t Vk, bool Extend);
  // The system caret of the focused edit: one line tall, at CaretPos.
  int CaretHeight();
  void PlaceCaret();
  void Changed();

  int FSelStart = 0;
  int FSelEnd = 0;
  int FAnchor = 0;  // the fixed end while the selection grows by keys
  int FMaxLength = 0;
  bool FReadOnly = false;
  char16_t FPasswordChar = 0;
  bool FHasUndo = false;
  String FUndoText;
  int FUndoSelStart = 0;
  int FLeftMargin = 0;
  int FRightMargin = 0;
};

class TEdit : public TCustomEdit {
  WZ_CLASS(TEdit, TCustomEdit)
public:
  using TCustomEdit::TCustomEdit;
};

}  // namespace wz
