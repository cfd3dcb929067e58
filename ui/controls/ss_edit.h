#pragma once
#include <cstdint>

#include "platform/rtl/currency.h"
#include "platform/rtl/number_text.h"
#include "platform/vcl/label.h"
#include "ui/controls/ss_custom_edit.h"

namespace wz {

// What an edit accepts: text of a character class, or a number.
enum class TInputMode : uint8_t {
  imX_Konzai,              // any characters
  imX_Hankaku,             // half-width only
  imX_Zenkaku,             // full-width only
  imX_Kana,                // half-width only, the input method in half-width katakana
  imNumeric,               // a number
  imPassWord,              // any characters, shown as "*"
  imX_KonzaiHankakuStart,  // any characters, the input method closed at first
  imX_ZKana,               // full-width only, the input method in katakana
  imDentaku,               // a number grouped while it is typed
};

// The in-house single-line input field. Text modes filter keystrokes by character class and
// limit the display width (MaxLenMoji columns, a full-width character counting two); number
// modes take digits, a sign and a point, limit the integer and decimal digits (MaxLenSeisu,
// MaxLenSyosu) and the value range, keep the focus while the number is invalid and show it
// through the NumFormat pattern when the focus leaves. The As* properties convert the text.
//
// Property writes that break the mode's rules raise EPropertyError and leave the value as it was;
// reads of numbers raise EConvertError "変換エラー" for text that does not convert and
// ERangeError "桁数が足りない" when the digit counts may not fit the type.
class TssEdit : public TssCustomEdit {
  WZ_CLASS(TssEdit, TssCustomEdit)
public:
  explicit TssEdit(TComponent* AOwner);

  TInputMode InputMode() const { return FInputMode; }
  void SetInputMode(TInputMode Value) { ApplyInputMode(Value); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  int MaxLenSeisu() const { return FMaxLenSeisu; }
  void SetMaxLenSeisu(int Value);
  int MaxLenSyosu() const { return FMaxLenSyosu; }
  void SetMaxLenSyosu(int Value);
  int MaxLenMoji() const { return FMaxLenMoji; }
  void SetMaxLenMoji(int Value);
  const String& NumFormat() const { return FNumFormat; }
  void SetNumFormat(const String& Value);
  bool NumSpaceOK() const { return FNumSpaceOK; }
  void SetNumSpaceOK(bool Value);
  Extended NumLimitMax() const;
  void SetNumLimitMax(Extended Value);
  Extended NumLimitMin() const;
  void SetNumLimitMin(Extended Value);
  // The limits as the form file keeps them ("NumLimitMax_str", "NumLimitMin_str").
  const String& NumLimitMaxStr() const { return FNumLimitMax_Str; }
  void SetNumLimitMaxStr(const String& Value) { FNumLimitMax_Str = Value; }
  const String& NumLimitMinStr() const { return FNumLimitMin_Str; }
  void SetNumLimitMinStr(const String& Value) { FNumLimitMin_Str = Value; }

  int8_t AsShortint();
  void SetAsShortint(int8_t Value);
  int16_t AsSmallint();
  void SetAsSmallint(int16_t Value);
  int32_t AsLongint();
  void SetAsLongint(int32_t Value);
  uint8_t AsByte();
  void SetAsByte(uint8_t Value);
  uint16_t AsWord();
  void SetAsWord(uint16_t Value);
  int32_t AsInteger();
  void SetAsInteger(int32_t Value);
  uint32_t AsCardinal();
  void SetAsCardinal(uint32_t Value);
  double AsReal();
  void SetAsReal(double Value);
  float AsSingle();
  void SetAsSingle(float Value);
  double AsDouble();
  void SetAsDouble(double Value);
  Extended AsExtended();
  void SetAsExtended(Extended Value);
  Currency AsCurrency();
  void SetAsCurrency(Currency Value);
  int64_t AsComp();
  void SetAsComp(int64_t Value);
  String AsString() const { return Text(); }
  // Cut to MaxLenMoji (characters in number modes, display columns in text modes) when it is set.
  void SetAsString(const String& Value);

  // The text without grouping differs from the text when the field was entered.
  bool isAlt() const;
  bool isGoodNumeric();
  uint16_t ExitPFkey() const { return FExitPFkey; }

  virtual void Clear();
  // Gives the window one resize to the height the font needs (when that is at least the current
  // height), ending at the height it had.
  virtual void AdjustDispRect();

  virtual String FormatNumber(const String& S);
  virtual String StripGrouping(const String& S) const;
  virtual bool CheckDigits(const String& S);
  virtual void ApplyInputMode(TInputMode Mode);

  void Loaded() override;
  void WndProc(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Change() override;
  void KeyPress(char16_t& Key) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void UpdateStyleElements() override;

private:
  enum class TNumType {
    Shortint,
    Byte,
    Smallint,
    Word,
    Integer,
    Longint,
    Cardinal,
    Real,
    Single,
    Double,
    Extended,
    Comp,
    Currency
  };
  bool IsDesigning() const { return (ComponentState() & csDesigning) != 0; }
  void UpdateMaxLength();
  void ResetNumberSettings();
  void CheckTypeCapacity(TNumType Type) const;
  int64_t ReadInteger(TNumType Type);
  void WriteInteger(TNumType Type, int32_t Value);
  void WriteFloat(TNumType Type, Extended Value);
  Extended ReadFloat(TNumType Type);
  void FormatIntegerValue(int32_t Value);
  void FormatFloatValue(Extended Value);
  // Shows the formatted value unless it is out of range or has more integer digits than allowed.
  void ShowFormatted(const String& Formatted, int IntegerDigits);
  bool InRange(const String& S);
  bool CanInsertChar(char16_t Key);
  void Paste();
  void SetActiveColor();
  void ResetActiveColor();
  TImeMode EntryImeMode() const;

  bool FByMouse = false;  // the focus came by a mouse click
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TInputMode FInputMode = TInputMode::imX_Konzai;
  int FMaxLenSeisu = 0;
  int FMaxLenSyosu = 0;
  int FMaxLenMoji = 0;
  String FNumFormat;
  String FNumLimitMax_Str = u"0";
  String FNumLimitMin_Str = u"0";
  bool FNumSpaceOK = false;
  String FInitBuf;                  // the text (without grouping) when the field was entered
  bool FBackColorChanging = false;  // the focus colour is applied
  bool FOrgParentColor = false;
  TColor FOrgColor = clWindow;
  TStyleElements FOrgStyleElements = 0;
  bool FisNumeric = false;
  bool FOnChangeFlg = true;  // off while the field regroups its own text
  uint16_t FExitPFkey = 0;
  bool bErrFlg = false;  // the last exit was refused; the next entry is the forced return
};

}  // namespace wz
