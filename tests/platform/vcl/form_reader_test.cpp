/*
 * Exercises TFormReader on an inherited dialog, on scaling, on faulty text and on string syntax,
 * and loads a bitmap resource as well. The suite registers the handlers and stores both form texts
 * under the upper-case class names; ReadComponentRes is given just the form and finds the texts
 * from its class, the base before the derived one. Handlers and Loaded append to one log in the
 * form, so the tests can check both what ran and in which order.
 */
#include <gtest/gtest.h>

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/label.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/tab_control.h"
#include "platform/win/os_profile.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// A base dialog and a form derived from it, each with a form file of its own, as the library's
// inherited forms are built.
class TFmTestBase : public TForm {
  WZ_CLASS(TFmTestBase, TForm)
public:
  using TForm::TForm;
  // Shared log of the handlers and Loaded, in the order they ran.
  std::vector<String> calls;
  void FormCreate(TObject*) { calls.push_back(u"FormCreate"); }
  void BtnOkClick(TObject*) { calls.push_back(u"BtnOkClick"); }
  // Logs before calling the inherited method, so the entry shows the loading state on entry.
  void Loaded() override {
    calls.push_back(u"Loaded " + AsciiToString(IsLoading() ? "loading" : "done"));
    TForm::Loaded();
  }
};

class TFmTestChild : public TFmTestBase {
  WZ_CLASS(TFmTestChild, TFmTestBase)
public:
  using TFmTestBase::TFmTestBase;
  void EdtCodeChange(TObject*) { calls.push_back(u"EdtCodeChange"); }
};

// In the caption a doubled quote stands for one quote and #13#10 for a line break, with no blank
// between the pieces, so they form a single string.
const char kBase[] = R"(object fmTestBase: TFmTestBase
  Left = 10
  Top = 20
  Caption = 'Base ''one'''#13#10'line'
  ClientWidth = 400
  ClientHeight = 200
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Height = -16
  PixelsPerInch = 96
  OnCreate = FormCreate
  object btnOk: TButton
    Left = 300
    Top = 160
    Width = 80
    Height = 28
    Caption = 'ＯＫ'
    Default = True
    ModalResult = mrOk
    OnClick = BtnOkClick
  end
end
)";

// The root keeps the base's name but gives the derived class. ActiveControl and FocusControl name
// edtCode before it is declared, so the reader has to hold such references until the components
// exist.
const char kChild[] = R"(inherited fmTestBase: TFmTestChild
  Caption = '派生'
  ActiveControl = edtCode
  inherited btnOk: TButton
    Left = 310
  end
  object lblCode: TLabel
    Left = 8
    Top = 12
    Caption = 'コード(&C)'
    FocusControl = edtCode
  end
  object edtCode: TEdit
    Left = 100
    Top = 8
    MaxLength = 6
    Anchors = [akLeft, akTop, akRight]
    OnChange = EdtCodeChange
  end
end
)";

class FormReaderTest : public VclTest {
protected:
  // Runs once, before the first test of the suite; a form read earlier would find neither its
  // handlers nor its resource.
  static void SetUpTestSuite() {
    // The factory receives the root of the form being read and returns an event tied to that
    // instance. Wrapping the lambda in TNotifyEvent matters: std::any would otherwise hold the
    // closure's own type, and a cast to TNotifyEvent would fail.
    RegisterMethod(TFmTestBase::StaticClass(), u"FormCreate", [](TComponent* root) {
      auto* f = static_cast<TFmTestBase*>(root);
      return std::any(TNotifyEvent([f](TObject* s) { f->FormCreate(s); }));
    });
    RegisterMethod(TFmTestBase::StaticClass(), u"BtnOkClick", [](TComponent* root) {
      auto* f = static_cast<TFmTestBase*>(root);
      return std::any(TNotifyEvent([f](TObject* s) { f->BtnOkClick(s); }));
    });
    // Registered for the derived class, since EdtCodeChange does not exist in the base and the
    // cast needs a TFmTestChild.
    RegisterMethod(TFmTestChild::StaticClass(), u"EdtCodeChange", [](TComponent* root) {
      auto* f = static_cast<TFmTestChild*>(root);
      return std::any(TNotifyEvent([f](TObject* s) { f->EdtCodeChange(s); }));
    });
    TResourceModule::Library().Add(RT_RCDATA, u"TFMTESTBASE", kBase);
    TResourceModule::Library().Add(RT_RCDATA, u"TFMTESTCHILD", kChild);
  }
  void TearDown() override {
    // The scaling test replaces the profile; without this reset its 120 pixels per inch would
    // carry over to later tests.
    OsProfile::Reset();
    VclTest::TearDown();
  }
};

TEST_F(FormReaderTest, AnInheritedFormReadsItsBaseFirstAndBindsHandlersByName) {
  TFmTestChild form(nullptr);
  ASSERT_TRUE(ReadComponentRes(&form));
  // Has to follow the read, because OnCreate is bound by the form text.
  form.AfterConstruction();
  EXPECT_EQ(form.Name(), u"fmTestBase");
  EXPECT_EQ(form.Caption(), u"派生");
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(form.BorderIcons(), biSystemMenu);
  auto* ok = dynamic_cast<TButton*>(form.FindComponent(u"btnOk"));
  auto* code = dynamic_cast<TEdit*>(form.FindComponent(u"edtCode"));
  auto* label = dynamic_cast<TLabel*>(form.FindComponent(u"lblCode"));
  ASSERT_TRUE(ok && code && label);
  EXPECT_EQ(ok->Left(), 310);  // the derived file moved the inherited button
  EXPECT_EQ(ok->Top(), 160);
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(ok->Parent(), &form);
  EXPECT_EQ(label->FocusControl, code);
  EXPECT_EQ(code->MaxLength(), 6);
  EXPECT_EQ(code->Anchors(), akLeft | akTop | akRight);
  EXPECT_EQ(code->Font().Name(), u"ＭＳ Ｐゴシック");  // ParentFont
  // Loaded once, after everything was read; OnCreate after the loading.
  EXPECT_EQ(form.calls, (std::vector<String>{u"Loaded loading", u"FormCreate"}));
  EXPECT_FALSE(form.IsLoading());

  // The typed text goes to the active control, so showing the form with edtCode active is what
  // leads to EdtCodeChange. The click follows, which makes BtnOkClick the last entry of the log
  // and EdtCodeChange the one before it.
  form.Show();
  EXPECT_EQ(form.ActiveControl(), code);
  THeadlessInput::TypeText(u"1");
  THeadlessInput::Click(ok);
  Application().ProcessMessages();
  EXPECT_EQ(form.calls.back(), u"BtnOkClick");
  EXPECT_EQ(form.calls[form.calls.size() - 2], u"EdtCodeChange");
  EXPECT_EQ(form.ModalResult, mrOk);

  // The reader's strings: quotes doubled, character codes.
  TFmTestBase base(nullptr);
  ASSERT_TRUE(ReadComponentRes(&base));
  EXPECT_EQ(base.Caption(), u"Base 'one'\r\nline");
  // Property names are matched without regard to case.
  EXPECT_EQ(GetPropValue(&base, u"borderstyle")->Text, u"bsDialog");
  EXPECT_TRUE(IsPublishedProp(ok, u"ModalResult"));
  EXPECT_FALSE(IsPublishedProp(ok, u"ClearKey"));
}

TEST_F(FormReaderTest, AScaledFormIsScaledToTheScreensPixelsPerInch) {
  // Starts from the current profile so that its other settings stay as they are, and is set before
  // the form is read, when the scaling takes place.
  TOsProfile profile = OsProfile::Get();
  profile.PixelsPerInch = 120;
  OsProfile::Set(profile);
  TFmTestBase form(nullptr);
  ReadComponentRes(&form);
  auto* ok = dynamic_cast<TButton*>(form.FindComponent(u"btnOk"));
  // The factor is 120 / 96 = 1.25: 400 becomes 500, 300 becomes 375, 80 becomes 100 and the font
  // height -16 becomes -20.
  EXPECT_EQ(form.ClientWidth(), 500);
  EXPECT_EQ(ok->Left(), 375);
  EXPECT_EQ(ok->Width(), 100);
  EXPECT_EQ(form.Font().Height(), -20);
  EXPECT_EQ(form.PixelsPerInch, 120);
}

TEST_F(FormReaderTest, BadFilesFailWithThePlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"object f: TForm\n  Wibble = 1\nend\n", "line 2: Error reading f.Wibble: Property Wibble does not exist"},
      {"object f: TForm\n  object x: TNoSuchClass\n  end\nend\n", "line 2: Class TNoSuchClass not found"},
      {"object f: TForm\n  Caption = 'open\nend\n", "line 2: unterminated string"},
      {"object f: TForm\n  OnCreate = Missing\nend\n", "Method Missing not found"},
      {"object f: TForm\n  BorderStyle = bsRound\nend\n", "Invalid property value bsRound"},
      {"object f: TForm\n  ActiveControl = nobody\nend\n", "Component nobody not found"},
      {"object f: TForm\n  Left = 1\n", "a name was expected"},
  };
  for (auto [text, message] : cases) {
    TForm form(nullptr);
    try {
      TFormReader reader(&form);
      reader.Read(FromUtf8(text));
      reader.Finish();
      ADD_FAILURE() << "no error for " << text;
    } catch (const EReadError& e) {
      EXPECT_NE(ToUtf8(e.Message()).find(message), std::string::npos) << ToUtf8(e.Message());
    }
  }
}

TEST_F(FormReaderTest, TextsWrittenTogetherOrJoinedWithPlusAreOneAndABlankSeparatesTheItemsOfAList) {
  TForm form(nullptr);
  TFormReader reader(&form);
  // The plus sign joins texts even across a line break, giving one caption. Inside the parentheses
  // a blank starts a new item, while 'two'#9'x' has no blank and stays one item with a tab in it.
  reader.Read(
      FromUtf8("object f: TForm\n  Caption = 'a'#13#10 +\n    'b' + 'c'\n  object t: TTabControl\n"
               "    Tabs.Strings = ('one' 'two'#9'x' 'three')\n  end\nend\n"));
  reader.Finish();
  EXPECT_EQ(form.Caption(), u"a\r\nbc");
  auto* tabs = dynamic_cast<TTabControl*>(form.FindComponent(u"t"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->Tabs, (std::vector<String>{u"one", u"two\tx", u"three"}));
}

TEST_F(FormReaderTest, BitmapResourcesKeepTheirPalette) {
  // A 2 x 2 four-bit BMP: red, green / blue, white (bottom-up rows).
  std::string bmp = "BM";
  // Appends the value with its lowest byte first, as BMP headers store numbers.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    bmp += static_cast<char>(v & 0xFF);
    bmp += static_cast<char>(v >> 8);
  };
  // The file size: 14 and 40 bytes of headers, 16 palette entries of 4 bytes and 8 bytes of
  // pixels, 126 in all. The pixels start at 118, the same sum without the last 8.
  u32(14 + 40 + 16 * 4 + 8);
  u32(0);
  u32(14 + 40 + 16 * 4);
  u32(40);
  u32(2);
  u32(2);
  u16(1);
  u16(4);
  u32(0);
  u32(8);
  u32(0);
  u32(0);
  u32(16);
  u32(0);
  // The palette: red, green, blue, white, then black; each entry stored blue, green, red, 0.
  const TColor colors[] = {clRed, clLime, clBlue, clWhite};
  for (int i = 0; i < 16; ++i) {
    TColor c = i < 4 ? colors[i] : clBlack;
    bmp += static_cast<char>(GetBValue(c));
    bmp += static_cast<char>(GetGValue(c));
    bmp += static_cast<char>(GetRValue(c));
    bmp += '\0';
  }
  // Each byte holds two pixels, the left one in the high half, so 0x23 is index 2 and then 3. Rows
  // are padded to 4 bytes, and the explicit length keeps the zero bytes that would otherwise end
  // the string.
  bmp += std::string("\x23\0\0\0", 4);  // bottom row: blue (2), white (3)
  bmp += std::string("\x01\0\0\0", 4);  // top row: red (0), green (1)
  TResourceModule::Library().Add(RT_BITMAP, u"SSBBTEST", bmp);
  // Stored in upper case and asked for in lower case: resource names ignore case.
  auto bitmap = TResourceModule::Library().LoadBitmap(u"ssbbtest");
  EXPECT_EQ(bitmap->PixelFormat(), TPixelFormat::pf4bit);
  EXPECT_EQ(bitmap->Palette.size(), 16u);
  EXPECT_EQ(bitmap->Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(bitmap->Canvas().Pixel(1, 0), clLime);
  EXPECT_EQ(bitmap->Canvas().Pixel(0, 1), clBlue);
  EXPECT_EQ(bitmap->Canvas().Pixel(1, 1), clWhite);
  EXPECT_THROW(TResourceModule::Library().LoadBitmap(u"SSBBNONE"), EResNotFound);
  // 60 bytes end 6 bytes into the palette. A damaged bitmap gives a read error, while a missing
  // name gives EResNotFound.
  TResourceModule::Library().Add(RT_BITMAP, u"SSBBBAD", bmp.substr(0, 60));
  EXPECT_THROW(TResourceModule::Library().LoadBitmap(u"SSBBBAD"), EReadError);
}

}  // namespace
}  // namespace wz
