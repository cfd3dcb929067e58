/*
 * Checks the tables that turn an edition kind into its code, group, traits and title, and the
 * display names of the individual-number operations. One list of expected rows drives a single
 * loop that passes each kind as an argument.
 */
#include <gtest/gtest.h>

#include "foundation/environment/product_context.h"
#include "support/suite_root.h"

namespace wz {
namespace {

// Rows are filled by position, so the order of the fields matters. In the row for kind 17, "5, 1,
// 1, 0, 0, 1" means group 5, then sql and cloud set, standAlone and partner not set, and wz4 set.
struct EditionRow {
  uint8_t kind;
  const char16_t* code;
  uint8_t group;
  bool sql, cloud, standAlone, partner, wz4;
  const char16_t* title;
};

// Every row of the tables, plus bytes beyond them, which answer as kind 0.
const EditionRow kRows[] = {
    {0, u"WZ2W", 0, 0, 0, 0, 0, 0, u"統合給与管理システム ＷＺ２"},
    {1, u"WZ2WOA", 0, 0, 0, 0, 0, 0, u"統合給与管理システム ＷＺ２"},
    {2, u"WZ2WAO", 1, 0, 0, 0, 0, 0, u"統合給与管理システム ＷＺ２（事務所用）"},
    {3, u"WZ3SQLC1", 2, 1, 0, 0, 0, 0, u"ＷＺ３・統合給与管理システム"},
    {4, u"WZ3SQLC2", 2, 1, 0, 0, 0, 0, u"ＷＺ３・統合給与管理システム"},
    {5, u"WZ3SQLS1", 2, 1, 0, 0, 0, 0, u"ＷＺ３・統合給与管理システム"},
    {6, u"WZ4SQLC1", 2, 1, 0, 0, 0, 1, u"ＷＺ４・統合給与管理システム"},
    {7, u"WZ4SQLC2", 2, 1, 0, 0, 0, 1, u"ＷＺ４・統合給与管理システム"},
    {8, u"WZ4SQLS1", 2, 1, 0, 0, 0, 1, u"ＷＺ４・統合給与管理システム"},
    {9, u"WZ4SA1", 2, 1, 0, 1, 0, 1, u"ＷＺ４スタンドアロン版"},
    {10, u"WZ4SA2", 2, 1, 0, 1, 0, 1, u"ＷＺ４スタンドアロン版"},
    {11, u"URABWZ", 3, 0, 0, 0, 1, 0, u"ｗ74そらノート（はるか給与）"},
    {12, u"URABWZOA", 3, 0, 0, 0, 1, 0, u"ｗ74そらノート（はるか給与）"},
    {13, u"URABWZ", 3, 0, 0, 0, 1, 0, u"会計事務所の業務（はるか給与）"},
    {14, u"GQMISWZ", 4, 0, 0, 0, 1, 0, u"ＧＱ２用（はるか給与）"},
    {15, u"GQMISWZO", 4, 0, 0, 0, 1, 0, u"ＧＱ２用（はるか給与）"},
    {16, u"GQMISWZ", 4, 0, 0, 0, 1, 0, u"会計事務所の業務（はるか給与）"},
    {17, u"WZ2009", 5, 1, 1, 0, 0, 1, u"ＷＺ４・統合給与管理システム"},
    {18, u"WZ2009", 5, 1, 1, 0, 0, 1, u"ＷＺ４・統合給与管理システム"},
    {20, u"WZ2W", 0, 0, 0, 0, 0, 0, u"統合給与管理システム ＷＺ２"},
    {255, u"WZ2W", 0, 0, 0, 0, 0, 0, u"統合給与管理システム ＷＺ２"},
};

// The host program's folder has no "WzProgID.inf" here, so no kind is a sole-proprietor one.
class EditionTablesTest : public test::SuiteRootTest {};

TEST_F(EditionTablesTest, EveryKindAnswersItsRow) {
  for (const EditionRow& r : kRows) {
    // Names the failing row, since the checks below look alike for each kind. The cast makes the
    // trace show a number and not a character.
    SCOPED_TRACE(int(r.kind));
    EXPECT_EQ(GetEditionCode(r.kind), r.code);
    EXPECT_EQ(GetEditionGroup(r.kind), r.group);
    EXPECT_EQ(IsSqlServerEdition(r.kind), r.sql);
    EXPECT_EQ(IsCloudEdition(r.kind), r.cloud);
    EXPECT_EQ(IsStandAloneEdition(r.kind), r.standAlone);
    EXPECT_EQ(IsPartnerEdition(r.kind), r.partner);
    EXPECT_EQ(IsWz4Edition(r.kind), r.wz4);
    EXPECT_EQ(GetProductTitle(r.kind), r.title);
  }
  // 19 is the first byte after the last listed kind, 18, so this checks the edge of the group
  // table.
  EXPECT_EQ(GetEditionGroup(19), 0);
}

// Ties each enumerator to its own label, so reordering the enum without the names would show here.
// pnotNone has an empty name, not a placeholder.
TEST(PNoOperationTest, NamesInOrder) {
  EXPECT_EQ(GetPNoOperationName(TPNoOperationType::pnotNone), u"");
  EXPECT_EQ(GetPNoOperationName(TPNoOperationType::pnotReference), u"個人番号参照");
  EXPECT_EQ(GetPNoOperationName(TPNoOperationType::pnotRegistUpdate), u"個人番号登録・修正");
  EXPECT_EQ(GetPNoOperationName(TPNoOperationType::pnotDelete), u"個人番号削除");
  EXPECT_EQ(GetPNoOperationName(TPNoOperationType::pnotOutput), u"個人番号出力");
}

}  // namespace
}  // namespace wz
