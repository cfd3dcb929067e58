/*
 * Reads a form, writes it and reads it again to show that nothing is lost, then looks at which
 * lines the writer leaves out. TNotedPanel adds a property outside the registered ones:
 * DefineProperties hands it to the writer and ReadProperty takes it back when reading. The two
 * have to agree on the name and on the kind of value.
 */
#include <gtest/gtest.h>

#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/persistent.h"
#include "platform/vcl/properties.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// A panel with a note that a form file keeps as an extra property, only when there is one.
class TNotedPanel : public TPanel {
  WZ_CLASS(TNotedPanel, TPanel)
public:
  using TPanel::TPanel;
  String Note;
  // Counts the calls of UpdateStyleElements, which tells a property set through its setter from
  // one stored directly.
  int StyleUpdates = 0;
  // The inherited extras go first. An empty note writes nothing, so a panel read without the line
  // and one with no note look the same.
  void DefineProperties(TPropertyWriter& Writer) const override {
    TPanel::DefineProperties(Writer);
    if (!Note.empty()) Writer.Write(u"NoteText", TPropValue::OfText(Note));
  }
  // True means the value was taken. Other names go on to the inherited method, and one that nobody
  // takes ends as the reader's error for a missing property.
  bool ReadProperty(const String& Name, const TPropValue& Value) override {
    if (!SameIdent(Name, u"NoteText")) return TPanel::ReadProperty(Name, Value);
    Note = Value.AsText();
    return true;
  }

protected:
  void UpdateStyleElements() override {
    ++StyleUpdates;
    TPanel::UpdateStyleElements();
  }
};

// Not in the writer's order: Tag stands last here but is written first. The round trip therefore
// compares two written texts and not this one. The first panel has a note and a partial style set,
// the second has no note and an empty set.
const char kForm[] = R"(object fmWrite: TForm
  Left = 10
  Top = 20
  Width = 420
  Height = 260
  Caption = 'It''s'#13#10'二行'
  Color = clBtnFace
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Height = -16
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Tag = 5
  object pnlBox: TNotedPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    Anchors = [akLeft, akTop, akRight]
    StyleElements = [seFont, seClient]
    NoteText = 'kept'
    object lblName: TLabel
      Left = 4
      Top = 4
      Width = 60
      Height = 16
      Caption = '氏名(&N)'
    end
    object edtName: TEdit
      Left = 70
      Top = 2
      Width = 120
      Height = 24
      Text = '山田'
      TabOrder = 0
    end
  end
  object pnlEmpty: TNotedPanel
    Left = 8
    Top = 120
    Width = 50
    Height = 50
    Visible = False
    StyleElements = []
  end
end
)";

class FormWriterTest : public VclTest {
protected:
  // Runs before each test, so the same class is registered repeatedly and the registry has to
  // accept that.
  void SetUp() override {
    VclTest::SetUp();
    RegisterClass(TNotedPanel::StaticClass(), [](TComponent* o) { return new TNotedPanel(o); });
  }
  static std::unique_ptr<TForm> Read(const String& text) {
    auto form = std::make_unique<TForm>(nullptr);
    TFormReader reader(form.get());
    reader.Read(text);
    reader.Finish();
    return form;
  }
};

TEST_F(FormWriterTest, AFormReadWrittenAndReadAgainIsTheSameForm) {
  auto first = Read(FromUtf8(kForm));
  String written = WriteComponent(first.get());
  auto second = Read(written);
  // Writing the second form must give the same text again, so a value lost or changed on the way
  // through the reader shows up here.
  EXPECT_EQ(WriteComponent(second.get()), written) << ToUtf8(written);

  EXPECT_EQ(second->Caption(), u"It's\r\n二行");
  EXPECT_EQ(second->BoundsRect(), first->BoundsRect());
  EXPECT_EQ(second->BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(second->Font().Name(), u"ＭＳ Ｐゴシック");
  EXPECT_EQ(second->Font().Height(), -16);
  EXPECT_EQ(second->Tag, 5);
  auto* box = dynamic_cast<TNotedPanel*>(second->FindComponent(u"pnlBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Note, u"kept");
  EXPECT_EQ(box->Anchors(), akLeft | akTop | akRight);
  EXPECT_EQ(box->StyleElements(), seFont | seClient);
  // pnlBox has one StyleElements line, so one update is expected.
  EXPECT_EQ(box->StyleUpdates, 1) << "read through the setter";
  // An empty set is a value of its own and must not be taken for an omitted property, which would
  // leave the default.
  EXPECT_EQ(dynamic_cast<TControl*>(second->FindComponent(u"pnlEmpty"))->StyleElements(), 0);
  auto* edit = dynamic_cast<TEdit*>(second->FindComponent(u"edtName"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Parent(), box) << "children are written inside their parents";
  EXPECT_EQ(edit->Text(), u"山田");
  EXPECT_EQ(dynamic_cast<TLabel*>(second->FindComponent(u"lblName"))->Caption(), u"氏名(&N)");
  EXPECT_FALSE(dynamic_cast<TControl*>(second->FindComponent(u"pnlEmpty"))->Visible());
}

TEST_F(FormWriterTest, DefaultsInheritedFontsAndEmptyExtrasAreLeftOutAndTextIsQuotedAsTheReaderReads) {
  auto form = Read(FromUtf8(kForm));
  auto* unnamed = new TLabel(form.get());  // made by code: not part of the file
  unnamed->SetParent(form.get());
  String text = WriteComponent(form.get());
  // True when the text occurs anywhere in the output; the leading blanks and line ends in the
  // arguments pin down the nesting level.
  auto has = [&](const char* line) { return text.find(FromUtf8(line)) != String::npos; };
  EXPECT_TRUE(has("object fmWrite: TForm\n  Tag = 5\n  Left = 10\n"));
  EXPECT_TRUE(has("  Caption = 'It''s'#13#10'二行'\n"));
  EXPECT_TRUE(has("  BorderIcons = [biSystemMenu]\n"));
  EXPECT_TRUE(has("    object edtName: TEdit\n"));
  EXPECT_TRUE(has("      Text = '山田'\n") || has("      Caption = '山田'\n"));
  EXPECT_TRUE(has("    NoteText = 'kept'\n"));
  EXPECT_TRUE(has("    StyleElements = [seFont, seClient]\n"));
  EXPECT_TRUE(has("    StyleElements = []\n"));
  // The end of the last child, directly followed by the end of its panel one level further out.
  EXPECT_TRUE(has("    end\n  end\n"));
  // The label takes the form's font, the edit is visible and enabled, the second panel has no
  // note, the form's Text is its Caption: none of these is written.
  size_t label = text.find(u"object lblName"), labelEnd = text.find(u"end", label);
  EXPECT_EQ(text.substr(label, labelEnd - label).find(u"Font."), String::npos);
  EXPECT_FALSE(has("Visible = True"));
  EXPECT_FALSE(has("Enabled = True"));
  EXPECT_FALSE(has("StyleElements = [seFont, seClient, seBorder]"));
  EXPECT_FALSE(has("  Text = 'It"));
  // Searches from the second panel onwards, since the first one does have a note.
  EXPECT_EQ(text.find(u"NoteText", text.find(u"pnlEmpty")), String::npos);
  EXPECT_TRUE(has("    Visible = False\n"));
  EXPECT_TRUE(has("  object TLabel\n    Left = 0\n")) << "a component without a name is written without one";
  auto again = Read(text);
  // Counts labels with no name placed directly on the form. lblName has a name and sits in the
  // panel, so it is left out and just the added label remains.
  int labels = 0;
  for (int i = 0; i < again->ComponentCount(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(again->Components(i)); l && l->Name().empty() && l->Parent() == again.get())
      ++labels;
  EXPECT_EQ(labels, 1);
}

TEST_F(FormWriterTest, ANameNeitherPublishedNorDefinedIsStillAnError) {
  // TNotedPanel accepts an extra name of its own, which must not make it accept others: Missing
  // passes through its ReadProperty untaken.
  const char text[] = "object fmWrite: TForm\n  object pnlBox: TNotedPanel\n    Missing = 1\n  end\nend\n";
  try {
    Read(FromUtf8(text));
    FAIL() << "read";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find(u"Property Missing does not exist"), String::npos) << ToUtf8(e.Message());
  }
}

}  // namespace
}  // namespace wz
