#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/form_writer.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/ui/link/link_fixture.h"
#include "ui/controls/ss_label.h"
#include "ui/forms/page_control.h"
#include "ui/grids/data/ss_column.h"
#include "ui/grids/data/ss_db_grid.h"
#include "ui/link/obj_form_control.h"
#include "wzeinfo/exception.h"

namespace wz::test {
namespace {

std::vector<int> ColumnWidths(TssStringGrid* grid) {
  std::vector<int> out;
  for (int c = 0; c < grid->ColCount(); ++c) out.push_back(grid->ColWidths(c));
  return out;
}

class LinkScreenTest : public LinkTest {};

// Windows 10 lays a screen out for 810 (its frames are wider); the settings ask for 1280, and a
// later change of the zoom to 800 goes back to the file and through every open screen.
TEST_F(LinkScreenTest, TheScreenZoomsToTheSettingsAndAZoomChangeIsWrittenBackAndApplied) {
  // The file is in the ANSI code page: "ＭＳ 明朝".
  WriteIni(
      "Scale=1280\r\nFontName=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\nFontColor=clRed\r\nFontStyle0=1\r\n"
      "FontStyle2=1\r\n");
  TSampleScreen main(nullptr);
  EXPECT_EQ(main.LayoutScale(), 810);
  main.Show();
  EXPECT_TRUE(main.ScaleChanged());
  EXPECT_EQ(main.FormSize(), 1280);
  EXPECT_EQ(main.Width(), 1280);  // a sizeable screen takes the zoom's width, height 3 : 4
  EXPECT_EQ(main.Height(), 960);
  EXPECT_EQ(main.Font().Name(), u"ＭＳ 明朝");
  EXPECT_EQ(main.Font().Color(), clRed);
  EXPECT_EQ(main.Font().Style(), fsBold | fsUnderline);
  // Right edges 51, 112, 183 zoomed by 1280 / 810: 81, 177, 289.
  EXPECT_EQ(ColumnWidths(main.grid), (std::vector<int>{80, 95, 111}));
  EXPECT_EQ(main.grid->DefaultRowHeight(), 38);  // 24 * 1280 / 810 = 37.9
  EXPECT_EQ(main.line->Width(), 1) << "a hair line stays one pixel";
  EXPECT_GT(main.line->Height(), 120);

  TSampleScreen* child = new TSampleScreen(&main, u"社員登録");
  child->Show();
  ASSERT_EQ(child->Width(), 1280);

  main.WinSizeChg(800);
  EXPECT_NE(ReadFile(kIniFile).find("Scale=800"), std::string::npos);
  for (TSampleScreen* s : {&main, child}) {
    EXPECT_EQ(s->FormSize(), 800);
    EXPECT_EQ(s->Width(), 800);
    EXPECT_EQ(s->Height(), 600);
    // Edges 81, 177, 289 by 800 / 1280: 51, 111, 181.
    EXPECT_EQ(ColumnWidths(s->grid), (std::vector<int>{50, 59, 69}));
    EXPECT_EQ(s->grid->DefaultRowHeight(), 24);
    EXPECT_EQ(s->line->Width(), 1);
  }
}

TEST_F(LinkScreenTest, WithoutSettingsTheDefaultsHoldAndABadColourKeepsItsDefault) {
  // Windows 2000 needs no pre-scale: at the default zoom nothing moves.
  OsProfile::Set(OsProfile::Windows2000());
  WriteIni("FontColor=clNoSuchColour\r\nTabColor=bright\r\n");
  TSampleScreen screen(nullptr);
  int width = screen.Width();
  screen.Show();
  EXPECT_EQ(screen.FormSize(), 800);
  EXPECT_EQ(screen.Width(), width);
  EXPECT_EQ(ColumnWidths(screen.grid), (std::vector<int>{50, 60, 70}));
  EXPECT_EQ(screen.Font().Name(), u"ＭＳ ゴシック");
  EXPECT_EQ(screen.Font().Color(), clWindowText);
  EXPECT_EQ(screen.Font().Height(), -16);
  EXPECT_EQ(screen.Caption(), u"社員一覧");
}

// A grid whose Tag says how many rows it shows gets the height that fits them.
TEST_F(LinkScreenTest, AGridWithARowCountInItsTagFitsThoseRows) {
  OsProfile::Set(OsProfile::Windows2000());
  struct Case {
    TBorderStyle border;
    int tag, height, want;
    bool ctl3d = true;
  } cases[] = {
      {TBorderStyle::bsSingle, 10, 254, 24},         // (254 - 4 - 10) / 10
      {TBorderStyle::bsNone, 10, 254, 24},           // (254 - 0 - 10) / 10 = 24.4
      {TBorderStyle::bsNone, 4, 100, 24},            // (100 - 4) / 4
      {TBorderStyle::bsSingle, 0, 254, 24},          // no Tag: the default height, zoomed by 1
      {TBorderStyle::bsSingle, 10, 253, 23},         // (253 - 4 - 10) / 10 = 23.9
      {TBorderStyle::bsSingle, 10, 253, 24, false},  // a flat border: (253 - 2 - 10) / 10 = 24.1
  };
  for (const Case& c : cases) {
    TSampleScreen screen(nullptr);
    screen.grid->SetCtl3D(c.ctl3d);
    screen.grid->SetBorderStyle(c.border);
    screen.grid->SetHeight(c.height);
    screen.grid->Tag = c.tag;
    screen.grid->SetDefaultRowHeight(24);
    screen.Show();
    EXPECT_EQ(screen.grid->DefaultRowHeight(), c.want) << "tag " << c.tag << " height " << c.height;
  }
}

TEST_F(LinkScreenTest, TheScreensQueriesWorkOnTheLinkSystemsConnection) {
  TSampleScreen screen(nullptr);
  EXPECT_EQ(screen.query->ConnectionName(), u"DB_KDN");
}

TEST_F(LinkScreenTest, TheWindowMenuListsTheVisibleScreensAndChecksItsOwn) {
  TSampleScreen main(nullptr, u"社員一覧");
  main.Show();
  TSampleScreen* child = new TSampleScreen(&main, u"社員登録");
  child->Show();
  TMenuItem menu(nullptr);
  struct Want {
    TFMTHWD_001* builder;
    bool firstChecked, secondChecked;
  } wants[] = {{child, false, true}, {&main, true, false}};
  for (const Want& w : wants) {
    w.builder->MakeWindowMenu(&menu);  // built again: the old items go
    ASSERT_EQ(menu.Count(), 2);
    EXPECT_EQ(menu.Items(0)->Caption, u"社員一覧");
    EXPECT_EQ(menu.Items(1)->Caption, u"社員登録");
    EXPECT_EQ(menu.Items(0)->Checked, w.firstChecked);
    EXPECT_EQ(menu.Items(1)->Checked, w.secondChecked);
    EXPECT_EQ(menu.Items(0)->Tag, 1);
  }

  // Choosing a screen restores it and brings it to the front.
  child->MakeWindowMenu(&menu);
  main.SetWindowState(TWindowState::wsMinimized);
  menu.Items(0)->Click();
  EXPECT_EQ(main.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(GetForegroundWindow(), main.Handle());
  menu.Items(1)->Click();
  EXPECT_EQ(GetForegroundWindow(), child->Handle());

  child->Hide();
  main.MakeWindowMenu(&menu);
  ASSERT_EQ(menu.Count(), 1);
  EXPECT_TRUE(menu.Items(0)->Checked);
}

// While a screen runs modally, the screen that opened it has its buttons disabled, and its window
// menu is disabled; closing it gives back exactly those buttons and the focus.
TEST_F(LinkScreenTest, AModalScreenDisablesTheOpenersButtonsUntilItCloses) {
  TSampleScreen main(nullptr);
  main.Show();
  main.close->SetEnabled(false);
  main.ok->SetFocus();
  TSampleScreen* child = new TSampleScreen(&main, u"社員登録");
  TMenuItem menu(nullptr);
  bool seen = false;
  UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
    if (seen) return std::nullopt;
    seen = true;
    EXPECT_TRUE(child->IsShowModal());
    EXPECT_FALSE(main.ok->Enabled());
    EXPECT_FALSE(main.close->Enabled());
    child->MakeWindowMenu(&menu);
    EXPECT_FALSE(menu.Enabled);
    // A new zoom shows the screens again; the opener's list must survive it.
    child->WinSizeChg(1024);
    EXPECT_FALSE(main.ok->Enabled());
    return std::nullopt;  // closed as with Alt+F4
  });
  child->ShowModal();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(main.ok->Enabled());
  EXPECT_FALSE(main.close->Enabled()) << "a button disabled before stays so";
  EXPECT_TRUE(main.ok->Focused());
}

TEST_F(LinkScreenTest, KeysEscapePressesTheExitButtonF10IsSwallowedAndFocusClearsTheLastKey) {
  TSampleScreen screen(nullptr);
  int closes = 0;
  screen.close->OnClick = [&closes](TObject*) { ++closes; };
  screen.Show();
  std::vector<uint16_t> gridKeys;
  screen.grid->OnKeyDown = [&gridKeys](TObject*, uint16_t& key, TShiftState) { gridKeys.push_back(key); };
  screen.grid->SetFocus();

  THeadlessInput::KeyStroke(VK_ESCAPE);
  Application().ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(screen.close->Focused());
  EXPECT_EQ(screen.LastKey(), 0);

  screen.grid->SetFocus();
  gridKeys.clear();  // the grid had the Escape too: the screen only pressed the button
  THeadlessInput::KeyStroke(VK_F10);
  Application().ProcessMessages();
  EXPECT_EQ(screen.LastKey(), VK_F10);
  EXPECT_TRUE(gridKeys.empty()) << "F10 is swallowed without a button for it";
  screen.ok->SetFocus();
  EXPECT_EQ(screen.LastKey(), 0) << "a focus change forgets the last key";

  screen.ok->SetName(u"btnF10");
  screen.grid->SetFocus();
  THeadlessInput::KeyStroke(VK_F10);
  Application().ProcessMessages();
  EXPECT_EQ(gridKeys, std::vector<uint16_t>{VK_F10});
}

TEST_F(LinkScreenTest, SendKeyReachesTheControlButNotTheScreensKeyHandler) {
  TSampleScreen screen(nullptr);
  screen.Show();
  screen.grid->SetFocus();
  int row = screen.grid->Row();
  screen.SendKey(screen.grid, VK_DOWN, 0);
  EXPECT_EQ(screen.grid->Row(), row + 1);
  EXPECT_EQ(screen.LastKey(), 0);
  // The screen's handler is back for the next real key.
  THeadlessInput::KeyStroke(VK_DOWN);
  Application().ProcessMessages();
  EXPECT_EQ(screen.grid->Row(), row + 2);
  EXPECT_EQ(screen.LastKey(), VK_DOWN);
  screen.SendKey(nullptr, VK_DOWN, 0);  // nothing
}

TEST_F(LinkScreenTest, TheFocusMayChangeUnlessTheCurrentControlHoldsIt) {
  TSampleScreen screen(nullptr);
  screen.Show();
  screen.ok->SetFocus();
  EXPECT_TRUE(screen.CanChangeFocus());
  EXPECT_TRUE(screen.ok->Focused()) << "the focus comes back";
  // A control that takes the focus back when it leaves.
  screen.grid->SetFocus();
  screen.grid->OnExit = [&screen](TObject*) { screen.grid->SetFocus(); };
  EXPECT_FALSE(screen.CanChangeFocus());
  EXPECT_TRUE(screen.grid->Focused());
}

// Clicks and keys queued while a screen opens are dropped at its first activation.
TEST_F(LinkScreenTest, InputTypedAheadIsDroppedWhenTheScreenFirstActivates) {
  TSampleScreen screen(nullptr);
  int clicks = 0;
  screen.ok->OnClick = [&clicks](TObject*) { ++clicks; };
  HWND ok = screen.ok->Handle();
  PostMessage(ok, WM_LBUTTONDOWN, 1, MakeLParam(5, 5));
  PostMessage(ok, WM_LBUTTONUP, 0, MakeLParam(5, 5));
  PostMessage(ok, WM_KEYDOWN, VK_SPACE, 0);
  screen.Show();
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 0);
  // Later input is the user's.
  THeadlessInput::Click(screen.ok);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

// A screen of the family with a page control and a tab control.
class TTabScreen : public TFMTHWD_001 {
public:
  explicit TTabScreen(TComponent* AOwner) : TFMTHWD_001(AOwner) {
    pages = new TssPageControl(this);
    pages->SetParent(this);
    pages->SetBounds(10, 10, 400, 300);
    pages->SetColor(clBtnFace);
    auto* sheet = new TssTabSheet(this);
    sheet->SetPageControl(pages);
    sheet->SetCaption(u"基本");
    samePanel = new TssPanel(this);
    samePanel->SetParent(sheet);
    samePanel->SetColor(clBtnFace);
    otherPanel = new TssPanel(this);
    otherPanel->SetParent(sheet);
    otherPanel->SetColor(clWindow);
    label = new TssLabel(this);
    label->SetParent(samePanel);
    label->SetColor(clBtnFace);
    tabs = new TssTabControl(this);
    tabs->SetParent(this);
    tabs->SetBounds(420, 10, 300, 200);
    AfterConstruction();
  }
  TssPageControl* pages;
  TssPanel* samePanel;
  TssPanel* otherPanel;
  TssLabel* label;
  TssTabControl* tabs;
};

TEST_F(LinkScreenTest, TheTabColourPaintsPageAndTabControlsAndTheChildrenThatMatchedThem) {
  for (auto [setting, want] :
       {std::pair<std::string, TColor>{"TabColor=clRed\r\n", clRed}, {"", static_cast<TColor>(0x00C2EEFE)}}) {
    WriteIni(setting);
    TTabScreen screen(nullptr);
    EXPECT_EQ(screen.pages->Color(), want);
    EXPECT_EQ(screen.tabs->Color(), want);
    EXPECT_EQ(screen.samePanel->Color(), want);
    EXPECT_EQ(screen.label->Color(), want) << "inside a matching panel";
    EXPECT_EQ(screen.otherPanel->Color(), clWindow);
  }
}

TEST_F(LinkScreenTest, TheOwnerLookupFindsTheNearestScreenAboveAndIsOneOfAKind) {
  ASSERT_NE(TObj_FormControl::Instance(), nullptr);
  try {
    TObj_FormControl second;
    FAIL() << "a second lookup object was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Obj_FormControlを複数作成しようとした");
  }
  TSampleScreen main(nullptr);
  main.SetMenuString(u"給与計算");
  TSampleScreen* child = new TSampleScreen(&main, u"社員登録");
  const TObj_FormControl& lookup = *TObj_FormControl::Instance();
  EXPECT_EQ(lookup.GetOwnerForm(child->grid), child);
  EXPECT_EQ(lookup.GetOwnerTHWD001(child), &main) << "the component itself does not count";
  EXPECT_EQ(lookup.GetOwnerForm(&main), nullptr);
  EXPECT_EQ(lookup.GetOwnerForm(nullptr), nullptr);
  EXPECT_EQ(child->MenuString(), u"給与計算");
}

TEST_F(LinkScreenTest, TheTitleClickIsAClickInAFixedRowThatDidNotEndAColumnMove) {
  TSampleScreen screen(nullptr);
  screen.Show();
  TRect title = screen.grid->CellRect(1, 0), body = screen.grid->CellRect(1, 2);
  auto click = [&](TObject* sender, const TRect& r) {
    return screen.IsTitleClick(sender, TMouseButton::mbLeft, 0, r.Left + 3, r.Top + 3);
  };
  EXPECT_TRUE(click(screen.grid, title));
  EXPECT_FALSE(click(screen.grid, body));
  EXPECT_FALSE(click(&screen, title)) << "only string grids have titles";

  // The button comes up after a column move: no title click, and the grid's own handler ran.
  screen.grid->MoveColumn(0, 2);
  EXPECT_EQ(screen.ownMoves, 1);
  EXPECT_FALSE(click(screen.grid, title));
  EXPECT_TRUE(click(screen.grid, title)) << "the move is forgotten once asked";
}

// A screen with a data grid of three columns (50, 60, 70) and a column-moved handler of its own.
class TDataScreen : public TFMTHWD_001 {
public:
  explicit TDataScreen(TComponent* AOwner) : TFMTHWD_001(AOwner) {
    grid = new TssDBGrid(this);
    grid->SetParent(this);
    grid->SetBounds(10, 10, 500, 300);
    for (int w : {50, 60, 70}) grid->Columns().Add()->SetWidth(w);
    grid->OnColumnMoved = [this](TObject*, int, int) { ++ownMoves; };
    AfterConstruction();
  }
  TssDBGrid* grid;
  int ownMoves = 0;
};

TEST_F(LinkScreenTest, ADataGridZoomsItsColumnsWithoutLinesAndScrollsWholeRows) {
  OsProfile::Set(OsProfile::Windows2000());  // no pre-scale: 800 to 1000
  WriteIni("Scale=1000\r\n");
  TDataScreen screen(nullptr);
  EXPECT_EQ(TInputContexts::Instance().Mode(screen.grid->Handle()), TImeMode::imClose);
  EXPECT_FALSE(screen.grid->ScrollAllRow());
  screen.Show();
  EXPECT_TRUE(screen.grid->ScrollAllRow());
  // Edges 50, 110, 180 by 1.25: 62.5, 137.5, 225 round to 63, 138, 225.
  std::vector<int> widths;
  for (int c = 0; c < 3; ++c) widths.push_back(screen.grid->Columns()[c]->Width());
  EXPECT_EQ(widths, (std::vector<int>{63, 75, 87}));

  // A column move (through the chained handler) makes the next title click none.
  EXPECT_TRUE(screen.IsDBTitleClick(screen.grid->Columns()[0]));
  screen.grid->OnColumnMoved(screen.grid, 1, 2);
  EXPECT_EQ(screen.ownMoves, 1);
  EXPECT_FALSE(screen.IsDBTitleClick(screen.grid->Columns()[0]));
  EXPECT_TRUE(screen.IsDBTitleClick(screen.grid->Columns()[0]));
}

TEST_F(LinkScreenTest, AScreenIsWrittenAsWhatItAddsToTheFamilysForms) {
  TSampleScreen screen(nullptr);
  String text = WriteComponent(&screen);
  auto has = [&](const char* line) { return text.find(FromUtf8(line)) != String::npos; };
  EXPECT_EQ(text.rfind(u"inherited FMTHWD_FRM: TFMTHWD_001\n", 0), 0u) << ToUtf8(text);
  // What the screens' resource and the screen add to the plain form's resource.
  EXPECT_TRUE(has("  Caption = '社員一覧'\n"));
  EXPECT_TRUE(has("  KeyPreview = True\n"));
  EXPECT_TRUE(has("  OnCreate = FormCreate\n"));
  EXPECT_TRUE(has("  object grdList: TssStringGrid\n"));
  EXPECT_FALSE(has("OldCreateOrder")) << "kept by the designer only";
  // The screen answers its activation itself and calls the resource's handler from there: the
  // event no longer holds the handler bound by name.
  EXPECT_FALSE(has("OnActivate"));
}

}  // namespace
}  // namespace wz::test
