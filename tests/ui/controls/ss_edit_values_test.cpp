/*
 * Checks the values behind a TssEdit: which property settings are accepted, how they shape the
 * pattern and the window's length limit, and how typed reads and writes convert between text and
 * number. The mode comes first, because the number settings are refused in a text mode, and the
 * digit counts come before reads and writes, which are checked against them. Most cases need no
 * window and use a bare control without an owner; reads and writes use the fixture's named field,
 * and the last test loads the properties from form text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/vcl/form_reader.h"
#include "tests/ui/controls/ss_edit_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

class SsEditValuesTest : public SsEditTest {};

// The message of the exception of type E that f raises.
template <class E, class F>
String MessageOf(F&& f) {
  // E is caught before the general Exception, so an error of another class comes back with a
  // prefix and no error as a fixed text. Either way the caller's comparison of messages fails and
  // shows what happened. E must derive from Exception, or at least offer Message.
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  } catch (const Exception& e) {
    return u"another exception: " + e.Message();
  }
  return u"no exception";
}

TEST_F(SsEditValuesTest, PropertiesThatBreakTheModesRulesAreRefusedWithTheirTexts) {
  struct Case {
    TInputMode mode;
    std::function<void(TssEdit&)> write;
    const char16_t* message;
  } cases[] = {
      {TInputMode::imX_Konzai, [](TssEdit& e) { e.SetMaxLenSeisu(3); }, u"数値のみ有効です"},
      {TInputMode::imX_Konzai, [](TssEdit& e) { e.SetMaxLenSyosu(1); }, u"数値のみ有効です"},
      {TInputMode::imX_Hankaku, [](TssEdit& e) { e.SetNumSpaceOK(true); }, u"数値のみ有効です"},
      {TInputMode::imX_Hankaku, [](TssEdit& e) { e.SetNumLimitMax(10); }, u"数値のみ有効です"},
      {TInputMode::imX_Zenkaku, [](TssEdit& e) { e.SetMaxLenMoji(0); }, u"1以上をセットしてください"},
      {TInputMode::imNumeric, [](TssEdit& e) { e.SetMaxLenSeisu(0); }, u"1以上をセットしてください"},
      {TInputMode::imNumeric, [](TssEdit& e) { e.SetMaxLenSyosu(-1); }, u"0以上をセットしてください"},
      {TInputMode::imDentaku, [](TssEdit& e) { e.SetMaxLenMoji(-1); }, u"0以上をセットしてください"},
      {TInputMode::imNumeric, [](TssEdit& e) { e.SetNumFormat(u"0.0"); }, u"小数部の桁数が正しくありません"},
  };
  for (const Case& c : cases) {
    TssEdit e(nullptr);
    e.SetInputMode(c.mode);
    // ADD_FAILURE only records the failure, so the remaining cases still run. An exception of
    // another type is not caught here and ends the test as failed.
    try {
      c.write(e);
      ADD_FAILURE() << "no error for " << ToUtf8(c.message);
    } catch (const EPropertyError& x) {
      EXPECT_EQ(x.Message(), c.message);
    }
  }
  // Zero is no value for a text field and is let through; 0 for MaxLenMoji only at design time.
  TssEdit text(nullptr);
  EXPECT_NO_THROW(text.SetNumLimitMin(0));
  EXPECT_NO_THROW(text.SetNumSpaceOK(false));
  // The same call with 0 is refused in the table above; only the designing state makes the
  // difference.
  text.SetComponentState(csDesigning, true);
  EXPECT_NO_THROW(text.SetMaxLenMoji(0));
}

TEST_F(SsEditValuesTest, TheDecimalCountFitsThePatternAndThePatternMustFitTheCount) {
  TssEdit e(nullptr);
  e.SetInputMode(TInputMode::imNumeric);
  e.SetMaxLenSeisu(5);
  struct Step {
    const char16_t* format;  // set first, when not null
    int syosu;
    const char16_t* result;
  } steps[] = {
      {nullptr, 2, u"0.00"},  // an empty pattern starts as "0."
      {u"#,##0", 2, u"#,##0.00"},
      {nullptr, 1, u"#,##0.0"},
      {nullptr, 3, u"#,##0.000"},
      {nullptr, 0, u"#,##0."},
      {u"#,##0.", 2, u"#,##0.00"},              // a pattern ending with its point copies the digit before it
      {u"#,##0;(#,##0)", 2, u"#,##0;(#,##0)"},  // sections are left alone
  };
  // All steps work on the same control, so a step without a pattern continues from the previous
  // result: #,##0.00 is cut to #,##0.0, then extended to #,##0.000, then cut to #,##0. with its
  // point left in place.
  for (const Step& s : steps) {
    if (s.format) {
      // None of the patterns in the table has a digit after the point, so they are set while the
      // count is 0 and agree with it. The count wanted by the step follows afterwards and reshapes
      // the pattern.
      e.SetMaxLenSyosu(0);
      e.SetNumFormat(u"");
      e.SetNumFormat(s.format);
    }
    e.SetMaxLenSyosu(s.syosu);
    EXPECT_EQ(e.NumFormat(), s.result);
  }
  // The last step left the count at 2, so two decimals are accepted and one is refused.
  e.SetNumFormat(u"#,##0.00");
  EXPECT_THROW(e.SetNumFormat(u"#,##0.0"), EPropertyError);
  EXPECT_EQ(e.NumFormat(), u"#,##0.00") << "a refused pattern is not taken";
}

TEST_F(SsEditValuesTest, TheWindowLimitCoversDigitsSignPointAndGrouping) {
  struct Case {
    TInputMode mode;
    int seisu, syosu;
    const char16_t* format;
    int maxLength;
  } cases[] = {
      {TInputMode::imNumeric, 5, 0, u"", 6},
      {TInputMode::imNumeric, 5, 2, u"0.00", 9},
      {TInputMode::imDentaku, 7, 0, u"#,###", 10},
      {TInputMode::imDentaku, 7, 0, u"####", 8},
  };
  // The limit is the integer digits plus one for the sign, plus the decimals and their point if
  // there are any, plus the commas if the pattern groups. 5 and 2 digits give 5 + 1 + 2 + 1 = 9; 7
  // grouped digits give 7 + 1 + 2 = 10, without grouping 8.
  for (const Case& c : cases) {
    TssEdit e(nullptr);
    e.SetInputMode(c.mode);
    e.SetMaxLenSeisu(c.seisu);
    e.SetMaxLenSyosu(c.syosu);
    // The pattern goes in after the decimal count, because 0.00 is refused while the count is 0.
    e.SetNumFormat(c.format);
    EXPECT_EQ(e.MaxLength(), c.maxLength) << c.seisu << " " << c.syosu << " " << ToUtf8(c.format);
  }
  TssEdit text(nullptr);
  text.SetMaxLenMoji(20);
  EXPECT_EQ(text.MaxLength(), 20);
}

TEST_F(SsEditValuesTest, LeavingANumberModeResetsTheNumberSettings) {
  TssEdit e(nullptr);
  e.SetInputMode(TInputMode::imNumeric);
  EXPECT_EQ(e.Alignment(), TAlignment::taRightJustify);
  e.SetMaxLenSeisu(4);
  e.SetMaxLenSyosu(1);
  e.SetNumSpaceOK(true);
  e.SetNumLimitMax(100.5);
  EXPECT_EQ(e.NumLimitMaxStr(), u"100.5");
  // The mode change must clear these settings itself: afterwards the control is a text field,
  // whose setters refuse most number values.
  e.SetInputMode(TInputMode::imX_Konzai);
  EXPECT_EQ(e.MaxLenSeisu(), 0);
  EXPECT_EQ(e.MaxLenSyosu(), 0);
  EXPECT_EQ(e.NumFormat(), u"");
  EXPECT_FALSE(e.NumSpaceOK());
  EXPECT_EQ(e.NumLimitMax(), 0);
  EXPECT_EQ(e.Alignment(), TAlignment::taLeftJustify);
  e.SetInputMode(TInputMode::imPassWord);
  EXPECT_EQ(e.PasswordChar(), u'*');
  e.SetText(u"secret");
  EXPECT_EQ(e.ReportText(), u"******") << "what dialog reports show of a password";
  e.SetInputMode(TInputMode::imX_Hankaku);
  EXPECT_EQ(e.PasswordChar(), 0);
}

TEST_F(SsEditValuesTest, ReadsConvertTheTextOrRaiseWithTheSystemsTexts) {
  // Two checks are at work. The declared digits decide first whether the type can be read at all:
  // with 3 digits even the text 1 raises ERangeError as a byte. Then the text is converted, and a
  // narrow type keeps the low bits: 300 as a byte is 300 - 256 = 44. Values beyond 32 bits, such
  // as 4294967340, fail the conversion before any cutting, except for AsCardinal, which converts
  // in 64 bits and keeps the low 32.
  struct Case {
    int seisu, syosu;
    const char16_t* text;
    std::function<Extended(TssEdit&)> read;
    Extended value;         // when no error
    const char16_t* error;  // "変換エラー" (EConvertError) or a range message (ERangeError)
  } cases[] = {
      {4, 0, u"1,234.", [](TssEdit& e) { return e.AsInteger(); }, 1234, nullptr},
      {4, 0, u"", [](TssEdit& e) { return e.AsInteger(); }, 0, nullptr},
      {4, 0, u"-12", [](TssEdit& e) { return e.AsSmallint(); }, -12, nullptr},
      {4, 0, u"12a", [](TssEdit& e) { return e.AsInteger(); }, 0, u"変換エラー"},
      {4, 0, u"1.5", [](TssEdit& e) { return e.AsInteger(); }, 0, u"変換エラー"},
      {3, 0, u"1", [](TssEdit& e) { return e.AsByte(); }, 0, u"桁数が足りない"},
      {2, 0, u"300", [](TssEdit& e) { return e.AsByte(); }, 44, nullptr},  // the low bits
      {10, 0, u"1", [](TssEdit& e) { return e.AsInteger(); }, 0, u"edtValue桁数が足りない"},
      {9, 0, u"4000000000", [](TssEdit& e) { return e.AsCardinal(); }, 4000000000.0L, nullptr},
      {9, 0, u"4294967297", [](TssEdit& e) { return e.AsCardinal(); }, 1, nullptr},  // 64 bits, the low ones
      {9, 0, u"4294967297", [](TssEdit& e) { return e.AsInteger(); }, 0, u"変換エラー"},
      {9, 0, u"-2147483648", [](TssEdit& e) { return e.AsInteger(); }, -2147483648.0L, nullptr},
      {9, 0, u"2147483648", [](TssEdit& e) { return e.AsLongint(); }, 0, u"変換エラー"},
      {2, 0, u"4294967340", [](TssEdit& e) { return e.AsByte(); }, 0, u"変換エラー"},
      {5, 2, u".5", [](TssEdit& e) { return e.AsExtended(); }, 0.5, nullptr},
      {5, 2, u"1,234.25", [](TssEdit& e) { return e.AsDouble(); }, 1234.25, nullptr},
      {5, 2, u"2.5", [](TssEdit& e) { return static_cast<Extended>(e.AsComp()); }, 2, nullptr},  // ties to even
      {5, 2, u"3.5", [](TssEdit& e) { return static_cast<Extended>(e.AsComp()); }, 4, nullptr},
      {5, 4, u"1,234.5678", [](TssEdit& e) { return e.AsCurrency().Raw(); }, 12345678, nullptr},
      {15, 0, u"1", [](TssEdit& e) { return e.AsCurrency().Raw(); }, 0, u"桁数が足りない"},
      {5, 3, u"1", [](TssEdit& e) { return e.AsSingle(); }, 0, u"桁数が足りない"},
  };
  for (const Case& c : cases) {
    // One expected message starts with edtValue, the name MakeEdit gives the field, so a bare
    // control would not do here.
    MakeEdit(TInputMode::imNumeric);
    edit->SetMaxLenSeisu(c.seisu);
    edit->SetMaxLenSyosu(c.syosu);
    // SetText does not apply the digit limit, which is how 300 gets into a field of 2 digits.
    edit->SetText(c.text);
    SCOPED_TRACE(ToUtf8(c.text));
    if (!c.error) {
      // Currency is compared by its raw value, the amount times 10000: 1,234.5678 reads as
      // 12345678.
      EXPECT_EQ(c.read(*edit), c.value);
    } else if (String(c.error) == u"変換エラー") {
      EXPECT_EQ(MessageOf<EConvertError>([&] { c.read(*edit); }), c.error);
    } else {
      EXPECT_EQ(MessageOf<ERangeError>([&] { c.read(*edit); }), c.error);
    }
  }
}

// A value that does not fit is shown as three stars, whether the field has 3 or 4 digits. Low and
// high both 0 mean no range, which is why 1234 and -1234 pass; otherwise the bounds belong to the
// range, as 100 within 1 to 100 shows.
TEST_F(SsEditValuesTest, WritesShowThePatternOrStarsWhenTheValueDoesNotFit) {
  struct Case {
    int seisu, syosu;
    const char16_t* format;
    Extended low, high;
    std::function<void(TssEdit&)> write;
    const char16_t* shown;
  } cases[] = {
      {3, 0, u"", 0, 0, [](TssEdit& e) { e.SetAsInteger(1234); }, u"***"},
      {4, 0, u"", 0, 0, [](TssEdit& e) { e.SetAsInteger(1234); }, u"1234"},
      {4, 0, u"#,###", 0, 0, [](TssEdit& e) { e.SetAsInteger(-1234); }, u"-1,234"},
      {4, 0, u"", 1, 100, [](TssEdit& e) { e.SetAsInteger(150); }, u"***"},
      {4, 0, u"", 1, 100, [](TssEdit& e) { e.SetAsSmallint(100); }, u"100"},
      {3, 2, u"", 0, 0, [](TssEdit& e) { e.SetAsDouble(12.25); }, u"12.25"},
      {3, 2, u"#,##0.00", 0, 0, [](TssEdit& e) { e.SetAsDouble(1234.5); }, u"***"},
      {5, 2, u"#,##0.00", 0, 0, [](TssEdit& e) { e.SetAsCurrency(Currency::FromRaw(12345000)); }, u"1,234.50"},
  };
  for (const Case& c : cases) {
    MakeEdit(TInputMode::imNumeric);
    edit->SetMaxLenSeisu(c.seisu);
    edit->SetMaxLenSyosu(c.syosu);
    // An empty pattern is not written, so that the one SetMaxLenSyosu has built stays: two
    // decimals give 0.00, and 12.25 is shown in full.
    if (c.format[0]) edit->SetNumFormat(c.format);
    edit->SetNumLimitMin(c.low);
    edit->SetNumLimitMax(c.high);
    c.write(*edit);
    EXPECT_EQ(edit->Text(), c.shown) << ToUtf8(c.format);
  }
  // The capacity check comes before any writing.
  MakeEdit(TInputMode::imNumeric);
  edit->SetMaxLenSeisu(3);
  edit->SetText(u"7");
  // 5 would fit a byte, but the field declares 3 digits and a byte allows only 2. The refusal
  // depends on the declaration, not on the value, and leaves the 7 untouched.
  EXPECT_THROW(edit->SetAsByte(5), ERangeError);
  EXPECT_EQ(edit->Text(), u"7");
}

TEST_F(SsEditValuesTest, AsStringCutsToTheWidthInTextModesAndToCharactersInNumberModes) {
  TssEdit e(nullptr);
  e.SetInputMode(TInputMode::imX_Hankaku);
  e.SetMaxLenMoji(50);
  e.SetAsString(u"sa");
  EXPECT_EQ(e.AsString(), u"sa");
  e.SetInputMode(TInputMode::imX_Konzai);
  e.SetMaxLenMoji(3);
  e.SetAsString(u"あいう");
  // Two columns each: あ fills 2 of 3, and the next character would need a fourth. The remaining
  // column stays unused.
  EXPECT_EQ(e.AsString(), u"あ");
  e.SetInputMode(TInputMode::imNumeric);
  e.SetMaxLenSeisu(9);
  e.SetAsString(u"123,456,789");
  EXPECT_EQ(e.AsString(), u"123,456,789") << "MaxLenMoji 0 takes the value whole";
  e.SetMaxLenMoji(4);
  e.SetAsString(u"123,456");
  // In number modes the cut counts characters, commas included, and does not regroup what is left.
  EXPECT_EQ(e.AsString(), u"123,");
}

TEST_F(SsEditValuesTest, AFormFileSetsTheModeTheLimitsAndTheClearKey) {
  TForm root(nullptr);
  TFormReader reader(&root);
  // InputMode stands before the number settings, which a text mode would refuse. MaxLenMoji = 0 is
  // allowed here because the mode is a number mode; the same line fails in the text field below.
  reader.Read(
      u"object fmTest: TForm\n"
      u"  object edtPay: TssEdit\n"
      u"    InputMode = imDentaku\n"
      u"    Alignment = taRightJustify\n"
      u"    MaxLenSeisu = 7\n"
      u"    MaxLenSyosu = 0\n"
      u"    MaxLenMoji = 0\n"
      u"    NumFormat = '#,###'\n"
      u"    NumLimitMax_str = '1000000'\n"
      u"    NumLimitMin_str = '-5'\n"
      u"    ParentClearKey = False\n"
      u"    ClearKey = 119\n"
      u"  end\n"
      u"end\n");
  reader.Finish();
  auto* e = dynamic_cast<TssEdit*>(root.FindComponent(u"edtPay"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->InputMode(), TInputMode::imDentaku);
  EXPECT_EQ(e->NumFormat(), u"#,###");
  EXPECT_EQ(e->NumLimitMax(), 1000000);
  EXPECT_EQ(e->NumLimitMin(), -5);
  // 7 digits, the sign and two commas, the same sum as for a control set up in code.
  EXPECT_EQ(e->MaxLength(), 10);
  EXPECT_EQ(e->ClearKey(), 119);
  EXPECT_FALSE(e->ParentClearKey());

  // A text field whose width is 0 is refused while the form loads.
  TForm second(nullptr);
  TFormReader bad(&second);
  EXPECT_ANY_THROW(
      bad.Read(u"object fmTest: TForm\n  object edtName: TssEdit\n    InputMode = imX_Konzai\n    MaxLenMoji = 0\n  "
               u"end\nend\n"));
}

}  // namespace
}  // namespace wz
