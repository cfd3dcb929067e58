/*
 * Tests TaaMessageBar, a bar made of a message label, a front picture and a strip for the doril
 * mark. The fixture puts it on a plain form without Vor3ss1.DLL, so a test that needs pictures
 * calls InstallResources first. The tests change the caption, picture, size, parent or style
 * elements, then read the children's positions and colours, look at the written properties or
 * count pixels in the form's window image. Loaded resources are freed in TearDown, and a test that
 * installs the global style also removes it.
 */
#include "ui/dialogs/aa_msg_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/system/common_folder.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/group_box.h"
#include "platform/vcl/style_service.h"
#include "support/suite_root.h"
#include "support/written_properties.h"
#include "tests/ui/dialogs/window_pixels.h"
#include "ui/dialogs/vor_resources.h"
#include "ui/forms/page_control.h"

namespace wz {
namespace {

class MessageBarTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    InstallHostFile(WZ_BINARY_DIR "/outside/vor3fldr/VOR3FLDR.DLL", u"C:\\VOR\\VOR3FLDR.DLL");
    // Drops the shared folder object that an earlier test may have left, so that GetCommonFolder()
    // does not answer with it.
    TaaCommonFolder::FreeObject();
    form.SetBounds(0, 0, 400, 200);
    bar = new TaaMessageBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(9, 50, 376, 24);
  }
  void TearDown() override {
    // The resources are released before the base fixture's tear-down, the reverse of the order
    // they came in.
    FreeVorResources();
    SuiteRootTest::TearDown();
  }
  // Kept out of SetUp because one test needs to see the bar before the library is there. The
  // target path comes from the common folder object.
  void InstallResources() {
    InstallHostFile(WZ_BINARY_DIR "/outside/vor3ss1/Vor3ss1.DLL", GetCommonFolder()->BinFolder() + u"\\Vor3ss1.DLL");
  }
  // Dark pixels of the form's picture inside the bar's front picture.
  int InkOfFrontPicture() {
    TBitmap* image = form.WindowImage();
    TaaMessageIcon* icon = bar->BitmapImage();
    TPoint at = icon->ClientToScreen({0, 0});
    int count = 0;
    for (int y = 0; y < icon->Height(); ++y)
      for (int x = 0; x < icon->Width(); ++x) {
        // ClientToScreen gave screen coordinates, and the picture starts at the form's corner, so
        // the form's position is taken off.
        TColor c = image->Canvas().Pixel(at.X - form.Left() + x, at.Y - form.Top() + y);
        // A pixel counts as dark when each of its three colour bytes is below 60; the comparison
        // adds 0 or 1.
        count += (c & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60;
      }
    return count;
  }
  // The form owns the bar that is created with it as owner, so the fixture never deletes the bar
  // itself.
  TForm form{nullptr};
  TaaMessageBar* bar = nullptr;
};

TEST_F(MessageBarTest, PictureShowsWhileThereIsTextAndPushesTheTextRight) {
  InstallResources();
  // The request is remembered while the caption is empty: the type reads itNone and the width 0
  // until the text arrives.
  bar->SetImageType(TssMsgBarImageType::itSpade);
  EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
  EXPECT_EQ(bar->BitmapImage()->Width(), 0);
  bar->SetCaption(u"社員を選択してください。");
  EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itSpade);
  ASSERT_EQ(bar->BitmapImage()->Width(), 16);
  EXPECT_EQ(bar->BitmapImage()->Left(), 4);
  EXPECT_EQ(bar->MessageLabel()->Left(), 4 + 16 + 4);
  EXPECT_GT(InkOfFrontPicture(), 40);  // the black spade, on the window's pixels
  // The doril strip comes in front of both.
  bar->SetDorilDown(true);
  EXPECT_EQ(bar->DorilPanel()->Width(), 16 + 2 + 2);
  EXPECT_EQ(bar->DorilDownImage()->Left(), 1);
  // Strip and picture push both parts right by 16: the picture goes from 4 to 20 and the label
  // from 24 to 40.
  EXPECT_EQ(bar->BitmapImage()->Left(), 20 + 2 - 2);
  EXPECT_EQ(bar->MessageLabel()->Left(), 20 + 16 + 4);
  // Clear forgets the picture asked for.
  bar->Clear();
  bar->SetCaption(u"次へ");
  EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
  EXPECT_EQ(bar->BitmapImage()->Width(), 0);
  // Clear has switched the doril mark off as well, so the strip has no width left.
  EXPECT_EQ(bar->DorilPanel()->Width(), 0);
}

TEST_F(MessageBarTest, WithoutTheResourceLibraryThePictureIsEmptyAndTheTextMovesLeft) {
  bar->SetCaption(u"社員を選択してください。");
  bar->SetImageType(TssMsgBarImageType::itHeart);
  EXPECT_EQ(bar->BitmapImage()->Width(), 0);
  // With no picture the label stands at 6 under Ctl3D and at 4 without it.
  EXPECT_EQ(bar->MessageLabel()->Left(), 6);
  bar->SetCtl3D(false);
  EXPECT_EQ(bar->MessageLabel()->Left(), 4);
  // The library installed later is found on the next request.
  InstallResources();
  bar->SetImageType(TssMsgBarImageType::itSpade);
  EXPECT_EQ(bar->BitmapImage()->Width(), 16);
}

TEST_F(MessageBarTest, ZoomToSixteenHundredTakesTheLargeBitmapsAndBack) {
  InstallResources();
  bar->SetCaption(u"社員を選択してください。");
  bar->SetImageType(TssMsgBarImageType::itHeart);
  ASSERT_EQ(bar->BitmapImage()->Width(), 16);
  // The arguments act as multiplier and divisor: 1600 / 800 doubles the picture from 16 to 32, and
  // 800 / 1600 below halves it again.
  bar->BitmapImage()->ChangeScale(1600, 800);
  EXPECT_TRUE(bar->BitmapImage()->UXGAScale());
  EXPECT_EQ(bar->BitmapImage()->Picture().Width(), 32);
  bar->BitmapImage()->ChangeScale(800, 1600);
  EXPECT_FALSE(bar->BitmapImage()->UXGAScale());
  EXPECT_EQ(bar->BitmapImage()->Picture().Width(), 16);
}

TEST_F(MessageBarTest, TheBarWritesItsOwnPropertiesAndNotThePanelsFrame) {
  struct Case {
    const char* what;
    std::function<void(TaaMessageBar*)> change;
    std::vector<std::string> written, notWritten;
  };
  // Ctl3D is in both written lists, so it is expected changed or unchanged, while BevelOuter is
  // expected in neither case.
  const Case cases[] = {
      {"as made",
       nullptr,
       {"Ctl3D"},
       {"Caption", "ImageType", "Color", "DorilDown", "StyleElements", "ParentFont", "TabStop", "BevelOuter",
        "BevelInner"}},
      {"with a text, a picture, a colour and the doril mark",
       [](TaaMessageBar* b) {
         b->SetCaption(u"社員を選択してください。");
         b->SetImageType(TssMsgBarImageType::itHeart);
         b->SetColor(clYellow);
         b->SetDorilDown(true);
         b->SetCtl3D(false);
       },
       {"Caption", "ImageType", "Color", "DorilDown", "Ctl3D"},
       {"BevelOuter"}},
  };
  for (const Case& c : cases) {
    TForm root(nullptr);
    root.SetName(u"fmBar");
    auto* b = new TaaMessageBar(&root);
    b->SetName(u"mbGuide");
    b->SetParent(&root);
    // The first case has no change, and calling an empty std::function would throw.
    if (c.change) c.change(b);
    test::ExpectWrittenProperties(b, c.written, c.notWritten, c.what);
  }
}

TEST_F(MessageBarTest, TheBarGivesItsStyleFontToTheLabelAndItsStyleClientToTheStrip) {
  // The bar starts with no elements, and its constructor passed that on.
  EXPECT_EQ(bar->StyleElements(), 0);
  EXPECT_EQ(bar->MessageLabel()->StyleElements(), seClient | seBorder);
  EXPECT_EQ(bar->DorilPanel()->StyleElements(), 0);

  // Elements of the children other than the one passed stay as they were set.
  bar->MessageLabel()->SetStyleElements(seClient);
  bar->DorilPanel()->SetStyleElements(seBorder);
  // The bar passes on one element to each child: seFont to the label, seClient to the strip. For
  // seFont | seBorder the label keeps its seClient and gains seFont, and the strip is left with
  // its own seBorder; the bar's seBorder goes to neither. The rows run in order on one bar, so
  // they also show a passed element being taken away again.
  struct Case {
    TStyleElements bar, label, strip;
  } cases[] = {
      {seFont | seClient | seBorder, seFont | seClient, seClient | seBorder},
      {seClient, seClient, seClient | seBorder},
      {seFont | seBorder, seFont | seClient, seBorder},
      {0, seClient, seBorder},
  };
  for (const Case& c : cases) {
    bar->SetStyleElements(c.bar);
    EXPECT_EQ(bar->MessageLabel()->StyleElements(), c.label) << int(c.bar);
    EXPECT_EQ(bar->DorilPanel()->StyleElements(), c.strip) << int(c.bar);
  }
}

TEST_F(MessageBarTest, UnderACustomStyleTheTextTakesTheStyleColourOnceTheBarHasTheStyleFont) {
  TStyleManager::TEST_InstallTestStyle();
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  bar->SetCaption(u"社員を選択してください。");
  form.Show();
  const TColor styleText = static_cast<TColor>(TStyleManager::GetSystemColor(8));  // COLOR_WINDOWTEXT
  auto black = [](TColor c) { return c == clBlack; };
  auto styled = [&](TColor c) { return c == styleText; };
  // Black and the style's colour are both counted before and after, which shows that the text
  // changes colour as a whole.
  EXPECT_GT(PixelsIn(form, bar->MessageLabel(), black), 40);
  EXPECT_EQ(PixelsIn(form, bar->MessageLabel(), styled), 0);
  bar->SetStyleElements(seFont);
  EXPECT_EQ(PixelsIn(form, bar->MessageLabel(), black), 0);
  EXPECT_GT(PixelsIn(form, bar->MessageLabel(), styled), 40);
}

TEST_F(MessageBarTest, RepaintingGivesTheStripTheColourItsContainerHasNow) {
  InstallResources();
  bar->SetCaption(u"社員を選択してください。");
  bar->SetDorilDown(true);
  form.Show();
  form.SetColor(clYellow);
  // This call itself must bring the new colour over, since the next line reads it before any
  // pixels are counted.
  bar->Invalidate();
  EXPECT_EQ(bar->DorilPanel()->Color(), clYellow);
  EXPECT_GT(PixelsIn(form, bar->DorilPanel(), [](TColor c) { return c == clYellow; }), 20);
}

// The tops the bar gives its label and front picture, by the vertical placement's rules: H the
// bar's height, T the label's, I the picture's, LH the line height.
struct Tops {
  int label, picture;
};
// A picture smaller than the label plus offset o is placed by the first text line, otherwise it is
// centred by itself. With H = 24, I = 16, LH = 12 and one line (T = 12), o is 2 and 16 < 14 fails,
// so the picture is at 4 and the label at 6. With two lines (T = 24), 16 < 26 holds: top is -1 + 2
// = 1, the picture is at 1 - 2 = -1 and the label at 0.
Tops ExpectedTops(int H, int T, int I, int LH) {
  // An odd space is rounded down the bar: H = 41 and T = 12 give 29 / 2 = 14, then 15. If the
  // label is taller than the bar, % 2 gives 0 or -1 and nothing is added.
  auto corrected = [&](int top) { return top + ((H - T) % 2 > 0 ? 1 : 0); };
  // Half of what the picture is taller than a line, or 0 when the line is taller.
  int o = LH <= I ? (I - LH) / 2 : 0;
  int picture = 0;
  if (I < T + o) {
    int top = corrected((H - (T + o)) / 2 + o);
    // With no offset the picture is centred on the first line: LH = 20 and I = 16 put it 2 below
    // the top.
    picture = o != 0 ? top - o : (LH - I) / 2 + top;
  } else {
    picture = (H - I) / 2;
  }
  // The strip's pass (no strip picture) places the label last.
  return {corrected((H - T) / 2), picture};
}

TEST_F(MessageBarTest, TheFrontPictureStandsByTheLineHeightThatTheCarriageReturnsGive) {
  InstallResources();
  bar->SetImageType(TssMsgBarImageType::itHeart);
  struct Case {
    const char16_t* caption;
    // This is the number of carriage returns plus one, so "\r\n" gives 2 and a lone "\n" gives 1.
    int lines;  // that the line height divides the label's height by
  } cases[] = {{u"社員を選択してください。", 1}, {u"一行目\r二行目", 2}, {u"一行目\r\n二行目", 2}, {u"一\n二", 1}};
  // The odd height has a different parity from the other two, so for one label height both
  // outcomes of the rounding are reached.
  for (int height : {24, 40, 41}) {
    bar->SetHeight(height);
    for (const Case& c : cases) {
      bar->SetCaption(c.caption);
      bar->SetBounds(bar->Left(), bar->Top(), bar->Width(), height);
      int t = bar->MessageLabel()->Height(), i = bar->BitmapImage()->Height();
      // The placement is only worth comparing with a picture loaded, so the test stops if there is
      // none.
      ASSERT_GT(i, 0);
      Tops want = ExpectedTops(height, t, i, t / c.lines);
      EXPECT_EQ(bar->MessageLabel()->Top(), want.label) << ToUtf8(c.caption) << " at " << height;
      EXPECT_EQ(bar->BitmapImage()->Top(), want.picture) << ToUtf8(c.caption) << " at " << height;
    }
  }
}

TEST_F(MessageBarTest, TheStripTakesTheColourOfEachKindOfContainer) {
  // Three colours tell the sources apart: kAround is the container's, kPages the page control's
  // and clWindow the bar's own.
  constexpr TColor kAround = static_cast<TColor>(0x00C0E0F0), kPages = static_cast<TColor>(0x00F0C0C0);
  auto* pages = new TssPageControl(&form);
  pages->SetParent(&form);
  pages->SetColor(kPages);
  auto* sheet = new TssTabSheet(&form);
  sheet->SetPageControl(pages);
  auto* looseSheet = new TssTabSheet(&form);
  looseSheet->SetParent(&form);
  // Coloured so that the clWindow expected below proves this sheet's own colour is not taken.
  looseSheet->SetColor(kAround);
  struct Case {
    const char* what;
    TWinControl* parent;
    TColor strip;
  } cases[] = {
      {"a form", &form, kAround},
      {"a panel", new TssPanel(&form), kAround},
      {"a group box", new TGroupBox(&form), kAround},
      {"a tab control", new TssTabControl(&form), kAround},
      {"a tab sheet: its page control's", sheet, kPages},
      {"a tab sheet without a page control: the bar's own", looseSheet, clWindow},
      {"anything else: the bar's own", new TWinControl(&form), clWindow},
  };
  for (const Case& c : cases) {
    // The form cannot be its own parent and the two sheets were set up above; the others still
    // need a parent and a colour.
    if (c.parent != &form && c.parent != sheet && c.parent != looseSheet) {
      c.parent->SetParent(&form);
      c.parent->SetColor(kAround);
    }
    form.SetColor(kAround);
    bar->SetParent(c.parent);
    bar->Invalidate();
    EXPECT_EQ(bar->DorilPanel()->Color(), c.strip) << c.what;
  }
  bar->SetParent(&form);
}

TEST_F(MessageBarTest, UnderACustomStyleTheStripShowsItsParentsBackgroundBesideItsRightEdge) {
  InstallResources();
  TStyleManager::TEST_InstallTestStyle();
  // On a parent that is no container the strip's own colour is the bar's; the style still shows
  // the parent's background in it.
  bar->SetCaption(u"社員を選択してください。");
  bar->SetDorilDown(true);
  auto* parent = new TWinControl(&form);
  parent->SetParent(&form);
  parent->SetBounds(0, 40, 400, 60);
  parent->SetColor(clYellow);
  bar->SetParent(parent);
  bar->SetBounds(9, 10, 376, 24);
  form.Show();
  TssPanel* strip = bar->DorilPanel();
  EXPECT_EQ(strip->Color(), clWindow);
  // The count must come before the style is removed, because it tests what the style paints.
  int yellow = PixelsIn(form, strip, [](TColor c) { return c == clYellow; });
  TStyleManager::TEST_RemoveTestStyle();
  // A third is enough, as the strip's picture and border cover part of the area.
  EXPECT_GT(yellow, strip->Width() * strip->Height() / 3);
  // The right edge keeps the strip's own raised border.
  TPoint edge = strip->ClientToScreen({strip->Width() - 1, strip->Height() / 2});
  EXPECT_NE(form.WindowImage()->Canvas().Pixel(edge.X - form.Left(), edge.Y - form.Top()), clYellow);
  bar->SetParent(&form);
}

TEST_F(MessageBarTest, AStyledClientIsNotErasedUnlessTheParentsBackgroundShowsThrough) {
  // The bar skips erasing only if a style is installed, its elements include seClient and the
  // parent's background is off. The last row has a style but no seClient, so it is erased; the
  // fourth is erased because of the parent's background.
  struct Case {
    bool style;
    TStyleElements elements;
    bool parentBackground, erased;
  } cases[] = {
      {false, seClient, false, true}, {true, seClient, false, false},         {true, seClient | seFont, false, false},
      {true, seClient, true, true},   {true, seFont | seBorder, false, true},
  };
  for (const Case& c : cases) {
    if (c.style) TStyleManager::TEST_InstallTestStyle();
    bar->SetStyleElements(c.elements);
    bar->SetParentBackground(c.parentBackground);
    TBitmap picture(8, 8);
    // Red marks the untouched state: if pixel 3, 3 is still red after the message, nothing was
    // erased.
    picture.Canvas().Brush = TBrush{clRed, TBrushStyle::bsSolid};
    picture.Canvas().FillRect(Bounds(0, 0, 8, 8));
    // The canvas pointer travels in the message's first parameter, where Windows passes the device
    // context.
    const intptr_t result = bar->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&picture.Canvas()));
    TStyleManager::TEST_RemoveTestStyle();
    // The answer is 1 in both outcomes, which tells the sender that the background has been dealt
    // with.
    EXPECT_EQ(result, 1) << c.style << int(c.elements) << c.parentBackground;
    EXPECT_EQ(picture.Canvas().Pixel(3, 3) != clRed, c.erased) << c.style << int(c.elements) << c.parentBackground;
  }
}

}  // namespace
}  // namespace wz
