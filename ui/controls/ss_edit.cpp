/*
 * Implements the window side and the settings of a single-line edit that takes either text or a
 * number. A static initializer publishes the properties to the form loader, and the setters check
 * each value against FisNumeric, which ApplyInputMode sets, so the input mode has to be in place
 * before number settings are written. The settings feed UpdateMaxLength, which turns them into the
 * window's character limit. On entry the field takes the focus colour and an input method mode and
 * remembers its text; on exit a number is checked, then either formatted or refused with the focus
 * pulled back. FBackColorChanging, bErrFlg and FByMouse carry state between these focus events.
 */
#include "ui/controls/ss_edit.h"

#include "foundation/strings/char_width.h"
#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/window_styles.h"
#include "ui/controls/ss_edit_texts.h"
#include "ui/controls/ss_ui_config.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

bool IsNumberMode(TInputMode Mode) { return Mode == TInputMode::imNumeric || Mode == TInputMode::imDentaku; }

// The pattern with as many places after its point as the new decimal count.
String FitDecimals(String Pattern, int Decimals) {
  // An empty pattern starts as "0.", so two decimals give "0.00" through the append branch below.
  if (Pattern.empty()) Pattern = u"0.";
  size_t dot = Pattern.find(u'.');
  if (dot == String::npos) {
    char16_t last = Pattern.back();
    // With no point yet, the last character is repeated as the place holder: "#,###" with 2
    // becomes "#,###.##".
    return Pattern + u'.' + String(Decimals, last);
  }
  int after = static_cast<int>(Pattern.size() - dot - 1);
  if (after > Decimals) {
    // "0.000" cut to 1 loses two characters and becomes "0.0"; cut to 0 it keeps its point, "0.".
    Pattern.resize(Pattern.size() - (after - Decimals));
  } else if (after < Decimals) {
    // Repeats the last decimal place, so "#,##0.0" fitted to 3 gives "#,##0.000". With nothing
    // after the point the character before it is copied, and a pattern that is just "." gets
    // zeros.
    char16_t copy = after > 0 ? Pattern.back() : (dot > 0 ? Pattern[dot - 1] : u'0');
    Pattern.append(Decimals - after, copy);
  }
  return Pattern;
}

// Runs during static initialization, so the class is known before a form is loaded; the
// constructor refers to the constant.
const bool kRegistered = [] {
  RegisterStandardClasses();  // the rules of the platform's edit first
  TPropRegistrar<TssEdit> p;
  // The names are matched to TInputMode by position through the casts below, so this list and the
  // enum must keep the same order.
  p.Enum(
      u"InputMode",
      {u"imX_Konzai", u"imX_Hankaku", u"imX_Zenkaku", u"imX_Kana", u"imNumeric", u"imPassWord",
       u"imX_KonzaiHankakuStart", u"imX_ZKana", u"imDentaku"},
      [](TssEdit* e, int v) { e->SetInputMode(static_cast<TInputMode>(v)); },
      [](const TssEdit* e) { return static_cast<int>(e->InputMode()); });
  p.Enum(
      u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"},
      [](TssEdit* e, int v) { e->SetAlignment(static_cast<TAlignment>(v)); },
      [](const TssEdit* e) { return static_cast<int>(e->Alignment()); });
  p.Int(
      u"MaxLenSeisu", [](TssEdit* e, int v) { e->SetMaxLenSeisu(v); },
      [](const TssEdit* e) { return e->MaxLenSeisu(); });
  p.Int(
      u"MaxLenSyosu", [](TssEdit* e, int v) { e->SetMaxLenSyosu(v); },
      [](const TssEdit* e) { return e->MaxLenSyosu(); });
  p.Int(
      u"MaxLenMoji", [](TssEdit* e, int v) { e->SetMaxLenMoji(v); }, [](const TssEdit* e) { return e->MaxLenMoji(); });
  p.Text(
      u"NumFormat", [](TssEdit* e, const String& v) { e->SetNumFormat(v); },
      [](const TssEdit* e) { return e->NumFormat(); });
  p.Bool(
      u"NumSpaceOK", [](TssEdit* e, bool v) { e->SetNumSpaceOK(v); }, [](const TssEdit* e) { return e->NumSpaceOK(); });
  p.Float(
      u"NumLimitMax", [](TssEdit* e, double v) { e->SetNumLimitMax(v); },
      [](const TssEdit* e) { return static_cast<double>(e->NumLimitMax()); });
  p.Float(
      u"NumLimitMin", [](TssEdit* e, double v) { e->SetNumLimitMin(v); },
      [](const TssEdit* e) { return static_cast<double>(e->NumLimitMin()); });
  p.Text(
      u"NumLimitMax_str", [](TssEdit* e, const String& v) { e->SetNumLimitMaxStr(v); },
      [](const TssEdit* e) { return e->NumLimitMaxStr(); });
  p.Text(
      u"NumLimitMin_str", [](TssEdit* e, const String& v) { e->SetNumLimitMinStr(v); },
      [](const TssEdit* e) { return e->NumLimitMinStr(); });
  p.Bool(
      u"ParentClearKey", [](TssEdit* e, bool v) { e->SetParentClearKey(v); },
      [](const TssEdit* e) { return e->ParentClearKey(); });
  p.Int(
      u"ClearKey", [](TssEdit* e, int v) { e->SetClearKey(static_cast<TShortCut>(v)); },
      [](const TssEdit* e) { return static_cast<int>(e->ClearKey()); });
  // The mode, the alignment and the three lengths are always written; the limits go as their
  // texts (the "_str" properties), which keep what a number would round.
  p.Defaults({{u"NumFormat", TPropValue::OfText(String())}, {u"NumSpaceOK", PropBool(false)}});
  p.NeverStored(u"NumLimitMax");
  p.NeverStored(u"NumLimitMin");
  // The form's key is taken over while ParentClearKey holds: only an own key is written.
  p.Stored(u"ParentClearKey", [](const TssEdit* e) { return !e->ParentClearKey(); });
  p.Stored(u"ClearKey", [](const TssEdit* e) { return !e->ParentClearKey(); });
  RegisterClass(TssEdit::StaticClass(), [](TComponent* o) { return new TssEdit(o); });
  return true;
}();

}  // namespace

TssEdit::TssEdit(TComponent* AOwner) : TssCustomEdit(AOwner) {
  (void)kRegistered;
  // Gives ResetActiveColor a valid value to restore even if a custom style becomes active while
  // the field already has the focus, when SetActiveColor saved nothing.
  FOrgStyleElements = StyleElements();
}

void TssEdit::CreateParams(TCreateParams& Params) {
  TssCustomEdit::CreateParams(Params);
  // A password field stays single-line because the Windows edit control honours its password style
  // only there.
  if (FInputMode != TInputMode::imPassWord) {
    // One line drawn by the multi-line control, which honours the alignment.
    Params.Style |= ES_MULTILINE | ES_AUTOHSCROLL;
    Params.Style &= ~(WS_VSCROLL | ES_AUTOVSCROLL);
    // Alignment bits from the base class are cleared first, since a leftover one would combine
    // with the one chosen here.
    Params.Style &= ~(ES_LEFT | ES_RIGHT | ES_CENTER);
    if (FAlignment == TAlignment::taRightJustify) Params.Style |= ES_RIGHT;
    if (FAlignment == TAlignment::taCenter) Params.Style |= ES_CENTER;
  }
  FByMouse = false;
}

void TssEdit::CreateWnd() {
  TssCustomEdit::CreateWnd();
  AdjustDispRect();
}

// With a font 16 high and an edge of 2, h is 16 + 4 + 2 = 22: a field 21 high goes to 22 and back,
// while one 25 high is left alone.
void TssEdit::AdjustDispRect() {
  if (IsLoading()) return;
  TCanvas& c = Canvas();
  c.Font = Font();
  int h = c.TextMetrics().tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
  if (h < Height()) return;
  int former = Height();
  SetHeight(h);
  SetHeight(former);
}

void TssEdit::Loaded() {
  TssCustomEdit::Loaded();
  // ApplyInputMode does not recompute the limit itself, and the properties arrive one by one, so
  // it is settled here once all of them are in.
  UpdateMaxLength();
}

void TssEdit::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // The alignment is a window style chosen in CreateParams, so an existing window has to be built
  // again to show it.
  if (HandleAllocated()) RecreateWnd();
}

void TssEdit::ResetNumberSettings() {
  FMaxLenSeisu = 0;
  FMaxLenSyosu = 0;
  FNumFormat.clear();
  FNumLimitMax_Str = u"0";
  FNumLimitMin_Str = u"0";
  FNumSpaceOK = false;
}

// Moves the field between text, number and password rules. Switching between the two number modes
// keeps the digit counts, pattern and limits; leaving them for a text or password mode resets
// these. The same mode again does nothing.
void TssEdit::ApplyInputMode(TInputMode Mode) {
  if (Mode == FInputMode) return;
  // Remembered before FisNumeric is cleared, because the last branch needs to know whether a
  // number mode is being left.
  bool wasNumeric = FisNumeric;
  FisNumeric = false;
  SetPasswordChar(0);
  if (IsNumberMode(Mode)) {
    FisNumeric = true;
    FMaxLenMoji = 0;
    SetAlignment(TAlignment::taRightJustify);
    // Presets a grouping pattern when the mode is picked in the designer; the loading test keeps
    // it from getting ahead of a pattern stored in the form.
    if (Mode == TInputMode::imDentaku && IsDesigning() && !IsLoading() && FNumFormat.empty()) FNumFormat = u"#,###";
  } else if (Mode == TInputMode::imPassWord) {
    ResetNumberSettings();
    SetPasswordChar(u'*');
  } else if (wasNumeric) {
    ResetNumberSettings();
    SetAlignment(TAlignment::taLeftJustify);
  }
  // Compared before FInputMode is overwritten, while the window is rebuilt after it, because
  // CreateParams reads the new mode.
  bool passwordChanged = (Mode == TInputMode::imPassWord) != (FInputMode == TInputMode::imPassWord);
  FInputMode = Mode;
  // The password edit is a single-line window, the others multi-line.
  if (passwordChanged && HandleAllocated()) RecreateWnd();
}

// A number mode needs at least one integer digit. Text modes accept just 0, so a stored default
// can be written back without an error.
void TssEdit::SetMaxLenSeisu(int Value) {
  if (!FisNumeric && Value != 0) throw EPropertyError(kOnlyNumbers);
  if (FisNumeric && Value < 1) throw EPropertyError(kOneOrMore);
  FMaxLenSeisu = Value;
  UpdateMaxLength();
}

void TssEdit::SetMaxLenSyosu(int Value) {
  if (!FisNumeric && Value != 0) throw EPropertyError(kOnlyNumbers);
  if (FisNumeric && Value < 0) throw EPropertyError(kZeroOrMore);
  // Keeps the pattern's places equal to the decimal count, which SetNumFormat insists on. A
  // pattern with ";" sections is left as it is.
  if (FNumFormat.find(u';') == String::npos) FNumFormat = FitDecimals(FNumFormat, Value);
  FMaxLenSyosu = Value;
  UpdateMaxLength();
}

void TssEdit::SetMaxLenMoji(int Value) {
  // In number modes this length does not touch the window's limit, which comes from the digit
  // counts; SetAsString uses it to cut assigned text.
  if (FisNumeric) {
    if (Value < 0) throw EPropertyError(kZeroOrMore);
    FMaxLenMoji = Value;
    return;
  }
  if (Value >= 1) {
    FMaxLenMoji = Value;
    // The window limit counts characters while the length counts columns, so full-width text is
    // held back further by CanInsertChar and Paste.
    UpdateMaxLength();
  } else if (!IsDesigning()) {
    throw EPropertyError(kOneOrMore);
  }
}

// A single-section pattern with a point must have exactly FMaxLenSyosu places after it, so
// "#,##0.00" is accepted once the decimal count is 2. Set the count first.
void TssEdit::SetNumFormat(const String& Value) {
  bool sections = Value.find(u';') != String::npos;
  size_t dot = Value.find(u'.');
  if ((dot != String::npos || FMaxLenSyosu != 0) && !sections) {
    size_t after = dot == String::npos ? Value.size() : Value.size() - dot - 1;
    if (static_cast<int>(after) != FMaxLenSyosu) throw EPropertyError(kWrongDecimals);
  }
  FNumFormat = Value;
  UpdateMaxLength();
}

// Text modes ignore false and refuse true, the same rule as for the other number settings.
void TssEdit::SetNumSpaceOK(bool Value) {
  if (FisNumeric) {
    FNumSpaceOK = Value;
  } else if (Value) {
    throw EPropertyError(kOnlyNumbers);
  }
}

// The limit texts are stored unchecked by their "_str" setters, so a text that is no number raises
// here, when it is first read.
Extended TssEdit::NumLimitMax() const { return StrToFloat(FNumLimitMax_Str); }
Extended TssEdit::NumLimitMin() const { return StrToFloat(FNumLimitMin_Str); }

void TssEdit::SetNumLimitMax(Extended Value) {
  if (FisNumeric) {
    FNumLimitMax_Str = FloatToStr(Value);
  } else if (Value != 0) {
    throw EPropertyError(kOnlyNumbers);
  }
}

void TssEdit::SetNumLimitMin(Extended Value) {
  if (FisNumeric) {
    FNumLimitMin_Str = FloatToStr(Value);
  } else if (Value != 0) {
    throw EPropertyError(kOnlyNumbers);
  }
}

// Seven integer digits and two decimals need 7 + 2 + 1 + 1 = 11 characters. In calculator mode
// with a grouped pattern (7 - 1) / 3 = 2 commas are added, 13 in all, just enough for
// "-1,234,567.89".
void TssEdit::UpdateMaxLength() {
  if (!FisNumeric) return SetMaxLength(FMaxLenMoji);
  int n = FMaxLenSeisu + FMaxLenSyosu + 1;  // and a sign
  if (FMaxLenSyosu > 0) ++n;                // the point
  if (FInputMode == TInputMode::imDentaku && FNumFormat.find(u',') != String::npos) n += (FMaxLenSeisu - 1) / 3;
  SetMaxLength(n);
}

void TssEdit::SetAsString(const String& Value) {
  String v = Value;
  if (FMaxLenMoji > 0) v = FisNumeric ? v.substr(0, FMaxLenMoji) : CopyByWidth(v, 1, FMaxLenMoji);
  SetText(v);
}

// In number modes commas do not count as a change: a field entered as "1234" and shown as "1,234"
// after the exit is still unaltered.
bool TssEdit::isAlt() const { return StripGrouping(Text()) != FInitBuf; }
bool TssEdit::isGoodNumeric() { return CheckDigits(StripGrouping(Text())); }

void TssEdit::Clear() {
  SetText(String());
  Change();
}

TImeMode TssEdit::EntryImeMode() const {
  switch (FInputMode) {
    case TInputMode::imX_Konzai:
    case TInputMode::imX_Zenkaku: return TImeMode::imHira;
    case TInputMode::imX_Hankaku:
    case TInputMode::imPassWord:
    case TInputMode::imX_KonzaiHankakuStart: return TImeMode::imClose;
    case TInputMode::imX_Kana: return TImeMode::imSKata;
    case TInputMode::imX_ZKana: return TImeMode::imKata;
    case TInputMode::imNumeric:
    case TInputMode::imDentaku: return TImeMode::imDisable;
  }
  // Reached for a value outside the enum, which the integer cast in the property setter can
  // produce.
  return TImeMode::imDontCare;
}

void TssEdit::DoEnter() {
  // The field never really left: its colour is still on, and FInitBuf must keep the text of the
  // first entry, so the whole entry sequence is skipped.
  if (bErrFlg) {  // the focus forced back after a refused exit
    bErrFlg = false;
    return;
  }
  SetActiveColor();
  TssCustomEdit::DoEnter();
  FExitPFkey = 0;
  SetWindowImeMode(Handle(), EntryImeMode());
  // Plain number mode is edited without commas, "1,234" becoming "1234"; calculator mode keeps
  // them because Change regroups while typing. FInitBuf is taken after this step so that both
  // sides of isAlt are ungrouped.
  if (FisNumeric && FInputMode != TInputMode::imDentaku) SetText(StripGrouping(Text()));
  FInitBuf = FInputMode == TInputMode::imDentaku ? StripGrouping(Text()) : Text();
}

void TssEdit::DoExit() {
  if (FisNumeric && !CheckDigits(StripGrouping(Text()))) {
    Beep();
    SelectAll();
    FExitPFkey = 0;
    // Must be set before SetFocus, whose DoEnter consumes it. Returning here also skips the base
    // class's exit handling and leaves the focus colour on.
    bErrFlg = true;
    SetFocus();
    return;
  }
  ResetActiveColor();
  if (FisNumeric) {
    SetText(FormatNumber(StripGrouping(Text())));
  } else {
    if (FInputMode == TInputMode::imX_Hankaku || FInputMode == TInputMode::imX_Kana)
      SetWindowImeMode(Handle(), TImeMode::imHira);
    SetWindowImeMode(Handle(), TImeMode::imClose);
  }
  TssCustomEdit::DoExit();
}

void TssEdit::SetActiveColor() {
  // A second call while the colour shows would save the focus colour as the original one, hence
  // the FBackColorChanging test.
  if (IsDesigning() || ReadOnly() || FBackColorChanging) return;
  FOrgParentColor = ParentColor();
  if (!FOrgParentColor) FOrgColor = Color();
  SetColor(TssUIConfig::GetInstance().ActiveEditBackColor());
  // Set before the style elements change, so that UpdateStyleElements takes its repaint-only
  // branch.
  FBackColorChanging = true;
  if (TStyleManager::IsCustomStyleActive()) {
    FOrgStyleElements = StyleElements();
    SetStyleElements(FOrgStyleElements & static_cast<TStyleElements>(~(seFont | seClient)));
  }
}

void TssEdit::ResetActiveColor() {
  if (!FBackColorChanging) return;
  if (TStyleManager::IsCustomStyleActive()) SetStyleElements(FOrgStyleElements);
  FBackColorChanging = false;
  // A colour inherited from the parent is restored through ParentColor; an own colour is written
  // back explicitly.
  SetParentColor(FOrgParentColor);
  if (!FOrgParentColor) SetColor(FOrgColor);
}

// While the focus colour shows, the elements are set aside for it (the saved ones come back on
// exit): a change only repaints.
void TssEdit::UpdateStyleElements() {
  if (FBackColorChanging)
    Invalidate();
  else
    TssCustomEdit::UpdateStyleElements();
}

void TssEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // Paste hands the message straight to the base class's WndProc when nothing has to be cut, so
    // it does not come back through this case.
    case WM_PASTE: return Paste();
    case WM_SETFOCUS:
      if (FisNumeric) SetWindowImeMode(Handle(), TImeMode::imClose);
      TssCustomEdit::WndProc(Message);
      // Entry by keyboard selects the whole text; after a click the selection is left to the
      // mouse.
      if (AutoSelect && !FByMouse) SelectAll();
      FByMouse = false;
      return;
    case WM_MOUSEACTIVATE:
      TssCustomEdit::WndProc(Message);
      // Windows sends this message before the focus arrives, so WM_SETFOCUS finds the flag already
      // set.
      FByMouse = true;
      return;
    case WM_KILLFOCUS:
      TssCustomEdit::WndProc(Message);
      FByMouse = false;
      return;
    case EM_SETREADONLY: {
      // The base class handles the change first; then the focus colour follows the new state if
      // the field is the form's active control.
      TssCustomEdit::WndProc(Message);
      TCustomForm* form = GetParentForm(this);
      if (form && form->ActiveControl() == this) {
        if (ReadOnly())
          ResetActiveColor();
        else
          SetActiveColor();
      }
      return;
    }
    default: TssCustomEdit::WndProc(Message);
  }
}

}  // namespace wz
