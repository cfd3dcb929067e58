#include "ui/dialogs/ss_msg_lbl.h"

#include <gtest/gtest.h>

#include "platform/vcl/canvas.h"
#include "platform/vcl/caret.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/vcl_fixture.h"
#include "platform/vcl/virtual_keys.h"
#include "support/written_properties.h"

namespace wz {
namespace {

class MessageLabelTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = ShownForm();
    label = new TssMessageLabel(form.get());
    label->SetParent(form.get());
    label->SetLeft(10);
    label->Font().SetName(u"ＭＳ ゴシック");
    label->Font().SetHeight(-14);
  }
  void Show(std::initializer_list<String> lines) {
    for (const String& line : lines) label->Lines().Add(line);
    label->EndUpdate();
    form->Show();
    label->SetFocus();
    Application().ProcessMessages();
  }
  void Key(uint16_t vk, TShiftState shift = 0) {
    THeadlessInput::KeyStroke(vk, shift);
    Application().ProcessMessages();
  }
  // The widths of the label's font, measured apart.
  int Width(const String& text) {
    TCanvas c;
    c.Font = label->Font();
    return c.TextWidth(text);
  }
  std::unique_ptr<TForm> form;
  TssMessageLabel* label = nullptr;
};

TEST_F(MessageLabelTest, LinesWrapAtAnyCharacterToTheClipWidthWithAndWithoutPitch) {
  const String text(30, u'あ');
  Show({u"", text});
  const int w = Width(u"あ");
  int fit = 0;
  while (Width(String(fit + 1, u'あ')) <= 90) ++fit;
  ASSERT_GT(fit, 0);
  EXPECT_EQ(label->GetViewLine(0), u"");  // an empty line is one empty display line
  EXPECT_EQ(label->GetViewLine(1), String(fit, u'あ'));
  EXPECT_EQ(label->ViewLineCount(), 1 + (30 + fit - 1) / fit);
  // With a pitch, characters are added while the running sum and the next one stay below the width.
  label->SetPitch(2);
  int pitched = 0;
  while (pitched * (w + 2) + w < 90) ++pitched;
  EXPECT_EQ(label->GetViewLine(1), String(pitched, u'あ'));
  EXPECT_EQ(label->ViewLineCount(), 1 + (30 + pitched - 1) / pitched);
  // Without wrapping, a display line is a source line.
  label->SetWordWrap(false);
  EXPECT_EQ(label->ViewLineCount(), 2);
  EXPECT_EQ(label->GetViewLine(1), text);
}

TEST_F(MessageLabelTest, WholeLinesThatFitTheClipHeight) {
  Show({u"1", u"2", u"3", u"4", u"5"});
  TCanvas c;
  c.Font = label->Font();
  const int h = c.TextMetrics().tmHeight + c.TextMetrics().tmExternalLeading;
  // Three lines with their spacing, and 2 pixels left over: too few for a fourth line.
  label->ClipRect().SetRect(TRect(5, 5, 95, 5 + 3 * (h + 2) + 2));
  EXPECT_EQ(label->ViewCount(), 3);
  // A remainder taller than a line holds one more (its spacing may be cut).
  label->ClipRect().SetRect(TRect(5, 5, 95, 5 + 3 * (h + 2) + h + 1));
  EXPECT_EQ(label->ViewCount(), 4);
  label->SetLineSpacing(0);
  EXPECT_EQ(label->ViewCount(), (3 * (h + 2) + h + 1) / h);
}

TEST_F(MessageLabelTest, ShiftArrowsSelectAndAPlainArrowCollapsesAfterTheSelection) {
  Show({u"abcdefgh"});
  for (int i = 0; i < 3; ++i) Key(VK_RIGHT, ssShift);
  EXPECT_EQ(label->SelText(), u"abc");
  EXPECT_TRUE(label->CopyItemEnabled());
  Key(VK_RIGHT);
  EXPECT_EQ(label->SelText(), u"");
  EXPECT_EQ(label->CaretPosition().X, 4);
  EXPECT_FALSE(label->CopyItemEnabled());
  Key(VK_END, ssCtrl);
  EXPECT_EQ(label->CaretPosition().X, 8);
}

TEST_F(MessageLabelTest, SelectAllCopiesWrappedPartsWithALineBreakAndShowsInverted) {
  const String text(14, u'あ');
  Show({text});
  ASSERT_GT(label->ViewLineCount(), 1);
  Key('A', ssCtrl);
  Key('C', ssCtrl);
  String copied = Clipboard().AsText();
  EXPECT_NE(copied.find(u"\r\n"), String::npos);
  String joined;
  for (char16_t ch : copied)
    if (ch != u'\r' && ch != u'\n') joined += ch;
  EXPECT_EQ(joined, text);
  // The selection is drawn inverted: the picture's first line is dark with light text.
  TCanvas& p = label->Picture().Canvas();
  int dark = 0, light = 0;
  for (int x = 0; x < 40; ++x) {
    TColor c = p.Pixel(x, 1);
    (c == clBlack ? dark : light) += 1;
  }
  EXPECT_GT(dark, 30);
  // And on the form's window, inside the clip rectangle.
  TBitmap* image = form->WindowImage();
  TPoint at = label->ClientToScreen({5, 5});
  EXPECT_EQ(image->Canvas().Pixel(at.X - form->Left() + 1, at.Y - form->Top() + 1), p.Pixel(1, 1));
}

TEST_F(MessageLabelTest, BorderStyleSingleDrawsASunkenEdgeNoneNothing) {
  Show({u"abc"});
  auto corner = [&] {
    TBitmap* image = form->WindowImage();
    TPoint at = label->ClientToScreen({0, 0});
    return image->Canvas().Pixel(at.X - form->Left() - 1, at.Y - form->Top() - 1);
  };
  EXPECT_EQ(label->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_LT(label->ClientWidth(), label->Width());
  EXPECT_NE(corner(), label->Color());
  label->SetBorderStyle(TBorderStyle::bsNone);
  Application().ProcessMessages();
  EXPECT_EQ(label->ClientWidth(), label->Width());
  // The text stays where the clip rectangle puts it, now from the control's own corner.
  EXPECT_EQ(label->GetViewLine(0), u"abc");
}

TEST_F(MessageLabelTest, UnderACustomStyleTheStyleColoursShowUntilTheirElementsGo) {
  TStyleManager::TEST_InstallTestStyle();
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  Show({u"給与を確定します"});
  auto count = [&](TColor colour) {
    TBitmap* image = form->WindowImage();
    TPoint at = label->ClientToScreen({0, 0});
    int n = 0;
    for (int y = 0; y < label->ClientHeight(); ++y)
      for (int x = 0; x < label->ClientWidth(); ++x)
        n += image->Canvas().Pixel(at.X - form->Left() + x, at.Y - form->Top() + y) == colour;
    return n;
  };
  const int all = label->ClientWidth() * label->ClientHeight();
  const auto face = static_cast<TColor>(TStyleManager::GetSystemColor(15));
  const auto text = static_cast<TColor>(TStyleManager::GetSystemColor(8));
  EXPECT_GT(count(face), all * 3 / 4) << "the clip area and the margin";
  EXPECT_GT(count(text), 20);
  EXPECT_EQ(count(clBlack), 0);

  // Each element goes on its own, and the picture is drawn again at once.
  label->SetStyleElements(seFont | seBorder);
  EXPECT_GT(count(clWhite), all * 3 / 4);
  EXPECT_GT(count(text), 20);
  label->SetStyleElements(seBorder);
  EXPECT_EQ(count(text), 0);
  EXPECT_GT(count(clBlack), 20);
  // A new colour reaches the text's background too, not only the margin.
  label->SetColor(clYellow);
  EXPECT_GT(count(clYellow), all * 3 / 4);
}

TEST_F(MessageLabelTest, TheFocusedLabelShowsACaretThatFollowsTheKeysAndGoesWithTheFocus) {
  auto* other = new TEdit(form.get());
  other->SetParent(form.get());
  other->SetBounds(200, 10, 80, 24);
  Show({u"", u"abcdefgh"});
  TCanvas c;
  c.Font = label->Font();
  const int h = c.TextMetrics().tmHeight + c.TextMetrics().tmExternalLeading;
  TRect caret;
  ASSERT_EQ(CaretOwner(), label->Handle());
  ASSERT_TRUE(CaretShowing(caret));
  EXPECT_EQ(caret, (TRect{5, 5, 7, 5 + h}));
  // On the window: the empty first line is inverted where the caret stands.
  auto at = [&](int x, int y) {
    TBitmap* image = form->WindowImage();
    TPoint p = label->ClientToScreen({x, y});
    return image->Canvas().Pixel(p.X - form->Left(), p.Y - form->Top());
  };
  EXPECT_EQ(at(5, 6), clBlack);
  EXPECT_EQ(at(8, 6), clWhite);
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  ASSERT_TRUE(CaretShowing(caret));
  EXPECT_EQ(caret.Left, 5 + Width(u"ab"));
  EXPECT_EQ(caret.Top, 5 + h + 2);
  other->SetFocus();
  Application().ProcessMessages();
  EXPECT_NE(CaretOwner(), label->Handle());
  EXPECT_EQ(at(5, 6), clWhite);
}

TEST_F(MessageLabelTest, ContextMenuCopiesTheSelectionAndSelectsAllAsItsItemsAllow) {
  Show({u"abcdefgh", u"ijk"});
  for (int i = 0; i < 3; ++i) Key(VK_RIGHT, ssShift);
  std::vector<TDialogReport> asked;
  UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
    asked.push_back(r);
    return 0;
  });
  THeadlessInput::RightClickAt(label, {20, 8});
  Application().ProcessMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Buttons, (std::vector<String>{u"コピー", u"すべて選択"}));
  EXPECT_EQ(Clipboard().AsText(), u"abc");
  EXPECT_EQ(label->ContextMenu()->Items()->Items(0)->ShortCut, ShortCut('C', ssCtrl));
  EXPECT_EQ(label->ContextMenu()->Items()->Items(1)->ShortCut, ShortCut('A', ssCtrl));
  UiDriver::SetScript(nullptr);

  // Nothing selected: the copy shortcut leaves the clipboard alone.
  Key(VK_HOME);
  Clipboard().SetAsText(u"kept");
  Key('C', ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), u"kept");
  EXPECT_FALSE(label->ContextMenu()->Items()->Items(0)->Enabled);
  // Without selection allowed, select all does nothing.
  label->SetCanSelect(false);
  Key('A', ssCtrl);
  EXPECT_EQ(label->SelText(), u"");
  EXPECT_FALSE(label->ContextMenu()->Items()->Items(1)->Enabled);
  label->SetCanSelect(true);
  Key('A', ssCtrl);
  Key('C', ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), u"abcdefgh\r\nijk");
}

TEST_F(MessageLabelTest, TheScrollBarsThumbArrowsAndTheWheelScrollTheLinesAndTheCaretFollows) {
  label->SetScrollBar(TScrollStyle::ssVertical);
  std::vector<String> lines(20, String());
  lines[15] = u"■■■■";
  for (const String& line : lines) label->Lines().Add(line);
  label->EndUpdate();
  form->Show();
  label->SetFocus();
  Application().ProcessMessages();
  const int shown = label->ViewLineCount() - label->ViewLineStart();
  ASSERT_GT(label->ViewLineCount(), 10);
  // Ink in the first shown line of the clip rectangle, on the window.
  auto inkOnTop = [&] {
    TBitmap* image = form->WindowImage();
    for (int x = 10; x < 60; ++x) {  // right of the caret
      TPoint p = label->ClientToScreen({x, 10});
      if (image->Canvas().Pixel(p.X - form->Left(), p.Y - form->Top()) == clBlack) return true;
    }
    return false;
  };
  EXPECT_FALSE(inkOnTop());
  TRect caret;
  ASSERT_TRUE(CaretShowing(caret));
  const int caretTop = caret.Top;

  // The thumb dragged to the end shows the last lines, line 15 on top.
  TRect thumb = label->ScrollBarThumb(SB_VERT);
  TPoint from{thumb.Left + 3, thumb.Top + thumb.Height() / 2};
  THeadlessInput::DragAt(label, from, {from.X, label->ClientHeight() + 50});
  Application().ProcessMessages();
  EXPECT_EQ(label->ViewLineStart(), 15);
  EXPECT_LT(label->ViewLineCount() - label->ViewLineStart(), shown);
  EXPECT_TRUE(inkOnTop());
  // The caret stays on its line, out of sight now.
  ASSERT_TRUE(CaretShowing(caret));
  EXPECT_NE(caret.Top, caretTop);

  // Requests one by one: a line up, a page down, the top.
  struct Case {
    int code, start;
  } cases[] = {{SB_LINEUP, 14}, {SB_PAGEDOWN, 15}, {SB_TOP, 0}, {SB_BOTTOM, 15}};
  for (const Case& c : cases) {
    label->Perform(WM_VSCROLL, static_cast<uintptr_t>(c.code), 0);
    EXPECT_EQ(label->ViewLineStart(), c.start) << c.code;
  }
  // The wheel: a notch up shows one line back, down one further, within the lines.
  for (int delta : {120, 120, -120}) label->Perform(WM_MOUSEWHEEL, static_cast<uintptr_t>(delta & 0xFFFF) << 16, 0);
  EXPECT_EQ(label->ViewLineStart(), 14);
  EXPECT_EQ(label->Perform(WM_MOUSEWHEEL, static_cast<uintptr_t>(-120 & 0xFFFF) << 16, 0), 1);
  EXPECT_EQ(label->ViewLineStart(), 15);
  label->Perform(WM_MOUSEWHEEL, static_cast<uintptr_t>(-120 & 0xFFFF) << 16, 0);
  EXPECT_EQ(label->ViewLineStart(), 15) << "the last page stays";
}

TEST(MessageLabelParts, ListAndClipRectNeedAnOwner) {
  try {
    TssMsgLblStrings lines(nullptr);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Ownerがセットされていません。");
  }
  EXPECT_THROW(TssClipRect(nullptr), Exception);
}

TEST_F(MessageLabelTest, AFormFileKeepsTheLinesAndWhatDiffersFromTheDefaults) {
  label->SetName(u"mlNotice");
  form->SetName(u"fmNotice");
  test::ExpectWrittenProperties(label, {"Color", "ClipRect.Top", "ClipRect.Right"},
                                {"BorderStyle", "CanSelect", "LineSpacing", "Pitch", "WordWrap", "Lines.Strings"},
                                "as made, white on a window-coloured default");
  label->Lines().Add(u"一行目");
  label->Lines().Add(u"it's two");
  label->SetLineSpacing(4);
  label->SetWordWrap(false);
  label->EndUpdate();
  test::ExpectWrittenProperties(label, {"Lines.Strings", "LineSpacing", "WordWrap", "Color"}, {}, "changed");
  label->SetColor(clWindow);  // the file's default: such a label reads back white, as it is made
  test::ExpectWrittenProperties(label, {}, {"Color"}, "in the window colour");
  label->SetColor(clWhite);

  String text = WriteComponent(form.get());
  EXPECT_NE(text.find(u"    Lines.Strings = ('一行目' 'it''s two')\n"), String::npos) << ToUtf8(text);
  TForm again(nullptr);
  TFormReader reader(&again);
  reader.Read(text);
  reader.Finish();
  auto* read = dynamic_cast<TssMessageLabel*>(again.FindComponent(u"mlNotice"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Lines().Count(), 2);
  EXPECT_EQ(read->Lines()[1], u"it's two");
  EXPECT_EQ(read->LineSpacing(), 4);
  EXPECT_FALSE(read->WordWrap());
  EXPECT_EQ(WriteComponent(&again), text);
}

}  // namespace
}  // namespace wz
