/*
 * Reads a form text into controls, checks the properties they end up with, then writes the form
 * out and reads it again. The first test follows the path from text to objects through
 * TFormReader; the second closes the loop with WriteComponent and compares both the texts and the
 * painted pictures. Both start from the same constant, so a property added to it is read in both
 * tests.
 */
#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/window_styles.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_group_box.h"
#include "ui/controls/ss_image.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/controls/ss_radio_button.h"

namespace wz {
namespace {

// A form file that places each in-house control with the properties it publishes.
const char kForm[] = R"(object fmControls: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  object lblName: TssLabel
    Left = 8
    Top = 8
    Width = 100
    Height = 20
    AutoSize = False
    Caption = 'ABCDE'
    AlignmentOptions.SelfPitch = True
    OldStyle = True
  end
  object btnYes: TssButton
    Left = 8
    Top = 40
    Caption = #12399#12356
    Kind = bkYes
    Layout = blGlyphRight
    Margin = 3
  end
  object btnExit: TssButton
    Left = 100
    Top = 40
    Kind = bkExitToMain
  end
  object pnlFrame: TssPanel
    Left = 8
    Top = 80
    BevelOuter = bvLowered
    BorderWidth = 2
    ShowAccelChar = False
    object imgIcon: TssImage
      Left = 4
      Top = 4
      AutoSize = True
      Stretch = True
    end
  end
  object grpPay: TssGroupBox
    Left = 8
    Top = 140
    Caption = 'Pay'
    object rbMonth: TssRadioButton
      Left = 8
      Top = 16
      Caption = 'Month'#13#10'salary'
      Checked = True
    end
  end
end
)";

class SsControlsFormTest : public ControlTest {};

TEST_F(SsControlsFormTest, AFormFilePlacesTheInHouseControlsWithTheirProperties) {
  TForm root(nullptr);
  TFormReader reader(&root);
  reader.Read(FromUtf8(kForm));
  reader.Finish();

  auto* label = dynamic_cast<TssLabel*>(root.FindComponent(u"lblName"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->AlignmentOptions().SelfPitch());
  EXPECT_TRUE(label->OldStyle());
  EXPECT_EQ(label->Width(), 100);

  auto* yes = dynamic_cast<TssButton*>(root.FindComponent(u"btnYes"));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->Kind(), TssBitBtnKind::bkYes);
  EXPECT_EQ(yes->Caption(), u"はい");  // a caption read before the kind stays
  EXPECT_EQ(yes->ModalResult, mrYes);
  EXPECT_EQ(yes->Glyph().Width(), 36);
  EXPECT_EQ(yes->Layout(), TButtonLayout::blGlyphRight);
  EXPECT_EQ(yes->Margin(), 3);
  auto* exit = dynamic_cast<TssButton*>(root.FindComponent(u"btnExit"));
  ASSERT_NE(exit, nullptr);
  // The file gives this button no caption, so the text comes from its kind.
  EXPECT_EQ(exit->Caption(), u"処理終了(&Q)");

  auto* panel = dynamic_cast<TssPanel*>(root.FindComponent(u"pnlFrame"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvLowered);
  EXPECT_EQ(panel->BorderWidth(), 2);
  EXPECT_FALSE(panel->ShowAccelChar());
  auto* image = dynamic_cast<TssImage*>(root.FindComponent(u"imgIcon"));
  ASSERT_NE(image, nullptr);
  // The image stands inside the panel's block in the text, so the panel and not the form must be
  // its parent.
  EXPECT_EQ(image->Parent(), panel);
  EXPECT_TRUE(image->AutoSize());
  EXPECT_TRUE(image->Stretch());

  auto* radio = dynamic_cast<TssRadioButton*>(root.FindComponent(u"rbMonth"));
  ASSERT_NE(radio, nullptr);
  EXPECT_NE(dynamic_cast<TssGroupBox*>(radio->Parent()), nullptr);
  EXPECT_TRUE(radio->Checked());
  // The caption has a line break between its two words; the window needs the multi-line style to
  // show both lines.
  EXPECT_TRUE(radio->WindowStyle() & BS_MULTILINE);
}

TEST_F(SsControlsFormTest, TheInHouseControlsWrittenAndReadAgainAreTheSame) {
  // The reader lives just for the load; the form is handed to the caller and outlives it.
  auto read = [](const String& text) {
    auto root = std::make_unique<TForm>(nullptr);
    TFormReader reader(root.get());
    reader.Read(text);
    reader.Finish();
    return root;
  };
  auto first = read(FromUtf8(kForm));
  String written = WriteComponent(first.get());
  auto second = read(written);
  // The second text is compared with the first written one and not with the constant, which need
  // not list what the writer lists. A property lost on the first write would pass here, so values
  // are also read back below.
  EXPECT_EQ(WriteComponent(second.get()), written) << ToUtf8(written);
  auto* yes = dynamic_cast<TssButton*>(second->FindComponent(u"btnYes"));
  auto* exit = dynamic_cast<TssButton*>(second->FindComponent(u"btnExit"));
  auto* label = dynamic_cast<TssLabel*>(second->FindComponent(u"lblName"));
  ASSERT_TRUE(yes && exit && label);
  EXPECT_EQ(yes->Kind(), TssBitBtnKind::bkYes);
  EXPECT_EQ(yes->Caption(), u"はい");
  EXPECT_EQ(yes->ModalResult, mrYes);
  EXPECT_EQ(exit->Caption(), u"処理終了(&Q)");
  EXPECT_FALSE(label->AutoSize());
  EXPECT_TRUE(label->OldStyle());
  // The form read again looks the same, pixel by pixel.
  auto picture = [](TForm& f) {
    // Messages are pumped after the form is invalidated, so that the paint is done before the
    // picture is taken.
    f.Show();
    f.Invalidate();
    Application().ProcessMessages();
    return f.WindowImage();
  };
  TBitmap* one = picture(*first);
  TBitmap* two = picture(*second);
  // The loops run over the first picture's size, so unequal sizes have to stop the test before a
  // pixel is read outside the second.
  ASSERT_EQ(one->Width(), two->Width());
  ASSERT_EQ(one->Height(), two->Height());
  int differing = 0;
  for (int y = 0; y < one->Height(); ++y)
    for (int x = 0; x < one->Width(); ++x) differing += one->Canvas().Pixel(x, y) != two->Canvas().Pixel(x, y);
  EXPECT_EQ(differing, 0);
  // The yes kind brings its glyph, result and default role: none of them is in the file.
  size_t at = written.find(u"object btnYes"), end = written.find(u"end", at);
  // The search is limited to the text from the button's header to the first end after it, as
  // another control may well write these names.
  for (const char16_t* name : {u"ModalResult", u"NumGlyphs", u"Default"})
    EXPECT_EQ(written.substr(at, end - at).find(name), String::npos) << ToUtf8(name);
}

}  // namespace
}  // namespace wz
