#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/ui/grids/data/data_grid_fixture.h"

namespace wz {
namespace {

using test::DataGridTest;

// A query that cannot tell record numbers up front: still of class TFDQuery by name.
class UnsequencedQuery : public TFDQuery {
public:
  bool IsSequenced() const override { return false; }
};

// Unsequenced, and its moves fail while `failing` is set.
class FailingQuery : public UnsequencedQuery {
public:
  int MoveBy(int distance) override {
    if (failing) throw EDatabaseError(u"lost connection");
    return UnsequencedQuery::MoveBy(distance);
  }
  bool failing = false;
};

class DerivedQuery : public TFDQuery {
  WZ_CLASS(DerivedQuery, TFDQuery)
};

class ForwardOnlyQuery : public TFDQuery {
public:
  bool IsUnidirectional() const override { return true; }
};

TEST_F(DataGridTest, RecordNumbersSpanTheWholeTableAndTheThumbJumpsToARecord) {
  TssDBGrid* g = Open(300);
  ASSERT_EQ(g->VisibleRowCount(), 10);
  EXPECT_TRUE(g->SmoothScroll());
  TScrollInfo bar = VertBar(g);
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nPage, 10u);
  EXPECT_EQ(bar.nMax, 309);
  EXPECT_EQ(bar.nPos, 1);
  EXPECT_EQ(DrawnIds(g), Range(1, 10));
  EXPECT_EQ(g->RowInfoCount(), 301);

  ThumbTo(g, 150);  // the record lands on the middle row
  EXPECT_EQ(q.RecNo(), 150);
  EXPECT_EQ(DrawnIds(g), Range(146, 10));
  EXPECT_EQ(g->TopRowIndex(), 146);
  EXPECT_EQ(VertBar(g).nPos, 150);

  g->Perform(WM_VSCROLL, SB_LINEDOWN);  // to the record just below the page
  EXPECT_EQ(q.RecNo(), 156);
  EXPECT_EQ(DrawnIds(g), Range(147, 10));
  EXPECT_EQ(g->TopRowIndex(), 147);

  ThumbTo(g, 300);  // the last position goes to the last record
  EXPECT_EQ(q.RecNo(), 300);
  EXPECT_EQ(DrawnIds(g), Range(291, 10));
  EXPECT_EQ(g->TopRowIndex(), 291);
  EXPECT_EQ(VertBar(g).nPos, 300);

  // The wheel scrolls even when the application's handler says it did not handle it.
  bool asked = false;
  g->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
    asked = true;
    handled = false;
  };
  g->Perform(WM_MOUSEWHEEL, static_cast<uintptr_t>(120) << 16);
  EXPECT_TRUE(asked);
  EXPECT_EQ(q.RecNo(), 290);
  EXPECT_EQ(DrawnIds(g), Range(290, 10));
}

TEST_F(DataGridTest, TheThumbDraggedWithTheMouseJumpsToItsRecordWhenLetGo) {
  TssDBGrid* g = Open(300);
  auto drag = [&](int along) {
    TRect thumb = g->ScrollBarThumb(SB_VERT);
    TPoint from{thumb.Left + 3, thumb.Top + thumb.Height() / 2};
    THeadlessInput::DragAt(g, from, {from.X, from.Y + along});
    Application().ProcessMessages();
  };
  drag(g->ClientHeight() / 3);
  const int middle = VertBar(g).nPos;
  EXPECT_GT(middle, 50);
  EXPECT_LT(middle, 250);
  EXPECT_EQ(q.RecNo(), middle);
  EXPECT_EQ(DrawnIds(g), Range(middle - 4, 10));  // on the middle row
  drag(g->ClientHeight());                        // far past the end of the track
  EXPECT_EQ(q.RecNo(), 300);
  EXPECT_EQ(DrawnIds(g), Range(291, 10));
}

TEST_F(DataGridTest, AFarJumpOnAnUnsequencedDatasetRaisesOnlyTheLastMovesEvents) {
  UnsequencedQuery uq;
  TssDBGrid* g = Open(100, &uq);
  ASSERT_TRUE(g->SmoothScroll());
  int before = 0, after = 0;
  uq.BeforeScroll = [&](TDataSet*) { ++before; };
  uq.AfterScroll = [&](TDataSet*) { ++after; };
  // 50 is in the first half and further than the middle row: MoveBy 54 quietly, then MoveBy -5.
  ThumbTo(g, 50);
  EXPECT_EQ(uq.RecNo(), 50);
  EXPECT_EQ(g->DataLink().ActiveRecord(), 4);
  EXPECT_EQ(g->TopRowIndex(), 46);
  EXPECT_EQ(g->RecordNumber(), 50);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(DrawnIds(g), Range(46, 10));
  EXPECT_EQ(VertBar(g).nPos, 50);
  // The handlers are the dataset's again.
  uq.Next();
  EXPECT_EQ(after, 2);
}

TEST_F(DataGridTest, AJumpWhoseMoveFailsGivesTheDatasetItsHandlersAndControlsBack) {
  FailingQuery fq;
  TssDBGrid* g = Open(100, &fq);
  ASSERT_TRUE(g->SmoothScroll());
  int after = 0;
  fq.AfterScroll = [&](TDataSet*) { ++after; };
  fq.failing = true;
  EXPECT_THROW(ThumbTo(g, 50), EDatabaseError);
  fq.failing = false;
  EXPECT_FALSE(fq.ControlsDisabled());
  ThumbTo(g, 50);  // the same jump again goes through
  EXPECT_EQ(fq.RecNo(), 50);
  EXPECT_EQ(DrawnIds(g), Range(46, 10));
  EXPECT_EQ(after, 1);
}

TEST_F(DataGridTest, OtherClassesAndFetchModesScrollAsThePlainGrid) {
  DerivedQuery derived;
  TssDBGrid* g = Open(50, &derived);
  EXPECT_FALSE(g->SmoothScroll());
  TScrollInfo bar = VertBar(g);  // a sequenced dataset: the record number in a bar over every record
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 50 + 10 - 1);
  g->Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(derived.RecNo(), 11);

  derived.Close();
  g->SetSmoothScroll(true);
  source.SetDataSet(&q);
  q.SetFetchMode(fmOnDemand);
  OpenTable(q);
  EXPECT_FALSE(g->SmoothScroll());

  UnsequencedQuery uq;
  q.Close();
  g->SetSmoothScroll(false);
  uq.SetFetchMode(fmOnDemand);
  source.SetDataSet(&uq);
  OpenTable(uq);
  EXPECT_FALSE(g->SmoothScroll());
  bar = VertBar(g);  // unsequenced: five positions, at the beginning
  EXPECT_EQ(bar.nMin, 0);
  EXPECT_EQ(bar.nMax, 4);
  EXPECT_EQ(bar.nPos, 0);
  uq.Last();
  EXPECT_EQ(VertBar(g).nPos, 4);
}

TEST_F(DataGridTest, WholePagesKeepTheCursorOnItsScreenRow) {
  TssDBGrid* g = Open(300);
  g->SetScrollAllRow(true);
  g->SetFocus();
  q.MoveBy(3);  // record 4 on screen row 3
  int before = 0, after = 0;
  q.BeforeScroll = [&](TDataSet*) { ++before; };
  q.AfterScroll = [&](TDataSet*) { ++after; };
  uint16_t key = VK_NEXT;
  g->Perform(WM_KEYDOWN, key);
  EXPECT_EQ(DrawnIds(g), Range(10, 10));  // the view moved by nine rows
  EXPECT_EQ(g->DataLink().ActiveRecord(), 3);
  EXPECT_EQ(q.RecNo(), 13);
  EXPECT_EQ(before, 1) << "a page raises the dataset's scroll events once";
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(q.BeforeScroll && q.AfterScroll) << "the handlers are back";
  EXPECT_EQ(g->Row(), 4) << "the cursor keeps its screen row below the title";
  g->Perform(WM_KEYDOWN, VK_PRIOR);
  EXPECT_EQ(DrawnIds(g), Range(1, 10));
  EXPECT_EQ(q.RecNo(), 4);
  g->Perform(WM_KEYDOWN, VK_PRIOR);  // at the beginning the cursor stays where the dataset stopped
  EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(DataGridTest, ADatasetOpenedBeforeTheWindowFillsThePageOnceShown) {
  MakeTable(300);
  auto* g = new TssDBGrid(form.get());
  g->SetParent(form.get());
  g->SetBorderStyle(TBorderStyle::bsNone);
  g->SetBounds(0, 0, 600, 300);
  source.SetDataSet(&q);
  g->SetDataSource(&source);
  OpenTable(q);
  q.MoveBy(40);
  form->Show();
  EXPECT_TRUE(g->SmoothScroll());
  int visible = g->VisibleRowCount();
  ASSERT_GT(visible, 10);
  std::vector<int> ids = DrawnIds(g);
  ASSERT_EQ(static_cast<int>(ids.size()), visible);
  EXPECT_EQ(ids[g->DataLink().ActiveRecord()], 41);
  EXPECT_EQ(g->TopRowIndex(), ids[0]);
  TScrollInfo bar = VertBar(g);
  EXPECT_EQ(bar.nPage, static_cast<unsigned>(visible));
  EXPECT_EQ(bar.nPos, 41);
}

TEST_F(DataGridTest, ReturningToTheFirstRecordResetsTheNumberAndInsertingAddsARow) {
  TssDBGrid* g = Open(120);
  ThumbTo(g, 60);
  q.First();
  EXPECT_EQ(g->RecordNumber(), 1);
  EXPECT_EQ(g->TopRowIndex(), 1);
  q.MoveBy(2);
  q.Insert();
  EXPECT_EQ(g->RowInfoCount(), 122);  // one more entry, not counted again
  q.Cancel();
}

TEST_F(DataGridTest, AnEditInTheGridIsPostedToTheTable) {
  TssDBGrid* g = Open(300);
  g->SetFocus();
  ThumbTo(g, 120);
  g->SetSelectedIndex(1);  // NAME
  ASSERT_EQ(g->SelectedField()->FieldName(), u"NAME");
  g->Perform(WM_CHAR, u'X');  // a character opens the editor and goes into it
  Application().ProcessMessages();
  ASSERT_TRUE(g->EditorMode());
  ASSERT_NE(g->InplaceEditor(), nullptr);
  for (char16_t c : std::u16string(u"新しい名前")) g->InplaceEditor()->Perform(WM_CHAR, c);
  EXPECT_EQ(q.State(), dsEdit);
  g->InplaceEditor()->Perform(WM_KEYDOWN, VK_DOWN);  // leaving the record posts it
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(q.RecNo(), 121);
  EXPECT_EQ(NameInTable(120), u"X新しい名前");
  EXPECT_EQ(NameInTable(121), u"name121");

  // A read-only column, or a read-only grid, takes no typing into the record.
  g->Columns()[2]->SetReadOnly(true);  // AMOUNT
  g->SetSelectedIndex(2);
  g->Perform(WM_CHAR, u'7');
  EXPECT_EQ(q.State(), dsBrowse);
  g->SetReadOnly(true);
  g->SetSelectedIndex(1);
  g->Perform(WM_CHAR, u'Y');
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"name121");
}

TEST_F(DataGridTest, TheGridLaysOutItsIndicatorTitlesAndColumns) {
  TssDBGrid* g = Open(20);
  EXPECT_EQ(g->ColCount(), 4);  // indicator, ID, NAME, AMOUNT
  EXPECT_EQ(g->ColWidths(0), 11);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->Columns().State(), TDBGridColumnsState::csDefault);
  EXPECT_EQ(g->Columns()[1]->Title().Caption(), u"NAME");
  EXPECT_EQ(g->Columns()[2]->Alignment(), TAlignment::taRightJustify);  // a number

  // A generated column's new width becomes the field's display width in average characters.
  // In a font 7 pixels wide on average (and no overhang), a width of 74 is 10 characters.
  TFont font = g->Font();
  font.SetHeight(-14);
  TCanvas& canvas = g->Canvas();
  canvas.Font.Assign(font);
  ASSERT_EQ(canvas.TextMetrics().tmAveCharWidth, 7);
  g->Columns()[1]->SetFont(font);
  g->Columns()[1]->SetWidth(74);
  EXPECT_EQ(q.FieldByName(u"NAME")->DisplayWidth(), 10);

  g->SetOptions(g->Options() & ~dgIndicator);
  EXPECT_EQ(g->ColCount(), 3);
  EXPECT_EQ(g->FixedCols(), 0);

  // The title click comes whatever the options say.
  TssColumn* clicked = nullptr;
  g->OnTitleClick = [&](TssColumn* c) { clicked = c; };
  g->SetOptions(g->Options() & ~dgColumnResize);
  TRect title = g->CellRect(1, 0);
  g->Perform(WM_LBUTTONDOWN, 0, (title.Top + 3) << 16 | (title.Left + 5));
  g->Perform(WM_LBUTTONUP, 0, (title.Top + 3) << 16 | (title.Left + 5));
  ASSERT_NE(clicked, nullptr);
  EXPECT_EQ(clicked->FieldName(), u"NAME");
}

TEST_F(DataGridTest, ClosingOrFreeingTheSourceEmptiesTheGrid) {
  TssDBGrid* g = Open(30);
  q.Close();
  EXPECT_EQ(g->RowCount(), 2);  // the title row and one empty row
  q.Open();
  EXPECT_EQ(g->RowCount(), 11);
  auto other = std::make_unique<TDataSource>();
  other->SetDataSet(&q);
  g->SetDataSource(other.get());
  other.reset();
  EXPECT_EQ(g->DataSource(), nullptr);
  EXPECT_EQ(g->RowCount(), 2);
  Shot();  // draws without its source
}

TEST_F(DataGridTest, AForwardOnlyDatasetCannotBeShown) {
  ForwardOnlyQuery fq;
  MakeTable(5);
  auto* g = new TssDBGrid(form.get());
  g->SetParent(form.get());
  source.SetDataSet(&fq);
  g->SetDataSource(&source);
  form->Show();
  try {
    OpenTable(fq);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"指定の操作は単方向データセットでは許されません");
  }
}

}  // namespace
}  // namespace wz
