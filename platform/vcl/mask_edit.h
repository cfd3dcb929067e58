#pragma once
#include "platform/vcl/edit.h"

namespace wz {

// The platform's mask: "characters;save-literals;blank". Mask characters: 0 (digit), 9 (digit
// or blank), # (digit, sign or blank), L (letter), l (letter or blank), A (letter or digit),
// a (letter, digit or blank), C (any character), c (any or blank), > and < (upper and lower case
// from here on, <> ends it), \ (the next character is a literal); every other character is a
// literal. With save-literals 0 the text leaves the literals out; the blank is "_" unless given.
class TEditMask {
public:
  explicit TEditMask(const String& Mask = String());
  bool Empty() const { return FSlots.empty(); }
  // The text with the literals in place and blanks where nothing was typed.
  int Length() const { return static_cast<int>(FSlots.size()); }
  bool IsLiteral(int Pos) const { return FSlots[Pos].Literal; }
  char16_t LiteralAt(int Pos) const { return FSlots[Pos].Char; }
  char16_t Blank() const { return FBlank; }
  bool SaveLiterals() const { return FSaveLiterals; }
  // The character as it is stored at the position (case applied), or 0 when it is not allowed.
  char16_t Accept(int Pos, char16_t Ch) const;
  // Whether every required position is filled.
  bool IsComplete(const String& EditText) const;
  // The edit text for a text value, and the text value for an edit text.
  String EditTextOf(const String& Text) const;
  String TextOf(const String& EditText) const;

private:
  struct Slot {
    bool Literal;
    char16_t Char;  // the literal, or the mask character
    int Case;       // 1 upper, -1 lower, 0 as typed
  };
  std::vector<Slot> FSlots;
  bool FSaveLiterals = true;
  char16_t FBlank = u'_';
};

// An edit with an EditMask: typing overwrites the position at the caret, skips literals and takes
// only what the mask allows there; Text follows the mask's save-literals rule, EditText is what the
// edit shows. An empty mask makes it a plain edit.
class TCustomMaskEdit : public TCustomEdit {
  WZ_CLASS(TCustomMaskEdit, TCustomEdit)
public:
  explicit TCustomMaskEdit(TComponent* AOwner);

  const String& EditMask() const { return FMaskText; }
  void SetEditMask(const String& Mask);
  bool IsMasked() const { return !FMask.Empty(); }
  String EditText() const { return TCustomEdit::GetText(); }
  void SetEditText(const String& v);
  // Raises EConvertError "Invalid input value" when a required position is blank.
  virtual void ValidateEdit();

  void DefaultHandler(TMessage& Message) override;

protected:
  String GetText() const override;
  void SetTextCore(const String& v) override;

private:
  int NextInput(int Pos, int Step) const;
  void BlankSelection(int Count);
  TEditMask FMask;
  String FMaskText;
};

class TMaskEdit : public TCustomMaskEdit {
  WZ_CLASS(TMaskEdit, TCustomMaskEdit)
public:
  using TCustomMaskEdit::TCustomMaskEdit;
};

}  // namespace wz
