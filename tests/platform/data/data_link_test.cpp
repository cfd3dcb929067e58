/*
 * Checks how a data link's window of rows follows a dataset's cursor, and which calls reach the
 * link on moves, edits, inserts and closing. A query feeds a data source, and a recording link on
 * that source writes its callbacks down as text, which the tests compare in exact order. The
 * fixture opens 30 numbered rows behind a window of five and then empties the list, so a test
 * starts on record 1 and sees only its own calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/data_source.h"
#include "platform/vcl/properties.h"
#include "tests/platform/data/numbered_table.h"

namespace wz {
namespace {

// Writes down every call the dataset's events turn into, and takes a pending text into NAME when
// asked to write its data (as an edit control does).
class RecordingLink : public TDataLink {
public:
  std::vector<std::string> calls;
  // Empty means nothing is pending. The text is not cleared once written, so a later UpdateData
  // would write it again.
  String pendingName;

  // The ID shown at each buffer row.
  std::vector<int> Rows() {
    std::vector<int> ids;
    // Field reads follow the active row, so the loop has to put it back; otherwise later reads
    // would come from the window's last row.
    int active = ActiveRecord();
    for (int i = 0; i < RecordCount(); ++i) {
      SetActiveRecord(i);
      ids.push_back(DataSet()->FieldByName(u"ID")->AsInteger());
    }
    SetActiveRecord(active);
    return ids;
  }

protected:
  void ActiveChanged() override { calls.push_back(Active() ? "active" : "inactive"); }
  void DataSetChanged() override { calls.push_back("changed"); }
  void DataSetScrolled(int d) override { calls.push_back("scrolled " + std::to_string(d)); }
  void EditingChanged() override { calls.push_back(Editing() ? "editing" : "browsing"); }
  void LayoutChanged() override { calls.push_back("layout"); }
  // A null field stands for the record as a whole, which is what starting an edit reports.
  void RecordChanged(TField* f) override { calls.push_back(f ? "field " + ToUtf8(f->FieldName()) : "record"); }
  void UpdateData() override {
    calls.push_back("update");
    if (!pendingName.empty()) DataSet()->FieldByName(u"NAME")->SetAsString(pendingName);
  }
};

class DataLinkTest : public test::NumberedTableTest {
protected:
  void SetUp() override {
    NumberedTableTest::SetUp();
    MakeTable(30);
    source.SetDataSet(&q);
    link.SetDataSource(&source);
    link.SetBufferCount(5);
    OpenTable(q);
    link.calls.clear();
  }
  // Destruction runs in reverse: the link goes first, then the source, then the query they refer
  // to.
  TFDQuery q;
  TDataSource source;
  RecordingLink link;
};

TEST_F(DataLinkTest, QueryIsADataSetOfTheAccessLayerWithItsFetchMode) {
  EXPECT_EQ(q.ClassName(), u"TFDQuery");
  for (const char16_t* name : {u"TFDRdbmsDataSet", u"TFDDataSet", u"TDataSet", u"TComponent"})
    EXPECT_TRUE(q.InheritsFromName(name)) << ToUtf8(name);
  EXPECT_EQ(GetPropValue(&q, u"FetchOptions.Mode")->Text, u"fmAll");
  q.SetFetchMode(fmOnDemand);
  EXPECT_EQ(GetPropValue(&q, u"FetchOptions.Mode")->Text, u"fmOnDemand");
  EXPECT_TRUE(q.IsSequenced());
}

TEST_F(DataLinkTest, WindowFollowsTheCursorAndReportsHowFarItScrolled) {
  EXPECT_TRUE(link.Active());
  EXPECT_EQ(link.Rows(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Each step starts where the one before ended. From record 1, 3 leads to record 4, still in
  // view; 3 more leads to record 7, so the window shifts by two to 3..7 and reports "scrolled 2".
  struct Step {
    const char* what;
    int by;  // MoveBy distance; 0: Last, -99: First
    std::vector<int> rows;
    int active;
    const char* call;
  } steps[] = {
      {"inside the window", 3, {1, 2, 3, 4, 5}, 3, "scrolled 0"},
      {"two past its end", 3, {3, 4, 5, 6, 7}, 4, "scrolled 2"},
      {"back inside", -4, {3, 4, 5, 6, 7}, 0, "scrolled 0"},
      {"one above its top", -1, {2, 3, 4, 5, 6}, 0, "scrolled -1"},
      {"last", 0, {26, 27, 28, 29, 30}, 4, "changed"},
      {"beyond the end", 5, {26, 27, 28, 29, 30}, 4, ""},
      {"first", -99, {1, 2, 3, 4, 5}, 0, "changed"},
  };
  for (const Step& s : steps) {
    link.calls.clear();
    if (s.by == 0)
      q.Last();
    else if (s.by == -99)
      q.First();
    else
      q.MoveBy(s.by);
    EXPECT_EQ(link.Rows(), s.rows) << s.what;
    EXPECT_EQ(link.ActiveRecord(), s.active) << s.what;
    // An empty call text means that nothing may be reported: moving on from the last record
    // changes neither cursor nor window.
    EXPECT_EQ(link.calls, *s.call ? std::vector<std::string>{s.call} : std::vector<std::string>{}) << s.what;
  }
  // A jump centres the record in the window.
  q.SetRecNo(20);
  EXPECT_EQ(link.Rows(), (std::vector<int>{18, 19, 20, 21, 22}));
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 20);  // reading other rows put the cursor's back
}

TEST_F(DataLinkTest, DisabledControlsHearOneChangeAfterwards) {
  int scrolls = 0;
  q.AfterScroll = [&](TDataSet*) { ++scrolls; };
  // The calls nest, so the first EnableControls below must still leave the link silent.
  q.DisableControls();
  q.DisableControls();
  q.MoveBy(12);
  q.MoveBy(-1);
  q.EnableControls();
  EXPECT_TRUE(link.calls.empty());
  q.EnableControls();
  EXPECT_EQ(link.calls, std::vector<std::string>{"changed"});
  EXPECT_EQ(scrolls, 2);  // the dataset's own events still run
  // The window kept up meanwhile: record 13 became its bottom row, and the step back to 12 stayed
  // inside it.
  EXPECT_EQ(link.Rows(), (std::vector<int>{9, 10, 11, 12, 13}));
}

TEST_F(DataLinkTest, PostTakesTheControlsPendingTextIntoTheTable) {
  q.MoveBy(2);
  link.calls.clear();
  EXPECT_TRUE(link.Edit());
  EXPECT_EQ(q.State(), dsEdit);
  link.pendingName = u"edited";
  q.Next();  // leaving the record posts it
  // Edit gives the first two calls. Next then posts, asking for the pending text before the record
  // is written, and the move to record 4 comes last, inside the window.
  EXPECT_EQ(link.calls, (std::vector<std::string>{"editing", "record", "update", "browsing", "changed", "scrolled 0"}));
  EXPECT_EQ(NameInTable(3), u"edited");

  // A read-only link does not put the dataset into edit state.
  link.SetReadOnly(true);
  EXPECT_FALSE(link.Edit());
  EXPECT_EQ(q.State(), dsBrowse);
}

TEST_F(DataLinkTest, InsertedRowTakesItsPlaceInTheWindow) {
  q.MoveBy(2);
  q.Insert();
  EXPECT_EQ(q.RecNo(), -1);
  // This counts rows in the window, not in the table: the new row pushes record 5 out of view.
  EXPECT_EQ(link.RecordCount(), 5);
  std::vector<int> rows = link.Rows();
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 0, 3, 4}));  // the new row has no ID yet
  q.FieldByName(u"ID")->SetAsInteger(1000);
  EXPECT_EQ(link.calls.back(), "field ID");
  q.Post();
  // Posting keeps the row where it was inserted; it is not sorted by its new ID.
  EXPECT_EQ(link.Rows(), (std::vector<int>{1, 2, 1000, 3, 4}));
  q.Append();
  EXPECT_EQ(link.ActiveRecord(), 4);  // an appended row shows at the bottom
  q.Cancel();                         // back to the record that was current
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 1000);
  // The 30 original rows and the posted one; the cancelled append leaves nothing behind.
  EXPECT_EQ(q.RecordCount(), 31);
}

TEST_F(DataLinkTest, BookmarksCompareInDatasetOrder) {
  TBookmark first = q.GetBookmark();
  q.Last();
  TBookmark last = q.GetBookmark();
  EXPECT_LT(q.CompareBookmarks(first, last), 0);
  EXPECT_GT(q.CompareBookmarks(last, first), 0);
  EXPECT_EQ(q.CompareBookmarks(last, q.GetBookmark()), 0);
  EXPECT_TRUE(q.BookmarkValid(last));
  // The cursor is still on the record that the bookmark marks, so exactly that one goes.
  q.Delete();
  EXPECT_FALSE(q.BookmarkValid(last));

  // While a control draws another row of its window, the bookmark is that row's.
  q.First();
  q.Next();
  TBookmark second = q.GetBookmark();
  q.First();
  // Row 1 is the window's second, counted from 0, while the cursor stays on the first record.
  link.SetActiveRecord(1);
  EXPECT_EQ(q.CompareBookmarks(q.GetBookmark(), second), 0);
  link.SetActiveRecord(0);
  EXPECT_EQ(q.CompareBookmarks(q.GetBookmark(), first), 0);
}

TEST_F(DataLinkTest, ClosingAndFreeingTheDatasetDeactivatesTheLink) {
  q.Close();
  EXPECT_EQ(link.calls, std::vector<std::string>{"inactive"});
  EXPECT_EQ(link.RecordCount(), 0);
  q.Open();
  EXPECT_TRUE(link.Active());
  {
    auto other = std::make_unique<TFDQuery>();
    other->SetConnection(&con);
    other->SetSQLText(u"SELECT * FROM NUMS");
    other->Open();
    // The source does not own the query. When the block ends it must drop its pointer and
    // deactivate the link, or both would refer to a freed object.
    source.SetDataSet(other.get());
  }  // freed while linked
  EXPECT_EQ(source.DataSet(), nullptr);
  EXPECT_FALSE(link.Active());
}

}  // namespace
}  // namespace wz
