// The master readers on a real company file: rows seeded by SQL, read into host lists.
#include "records/masters/exp_master.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/rtl/string_list.h"
#include "support/company_suite.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/master_records.h"

namespace wz::test {
namespace {

// The statements that read current rows, with the current-row marker in their text.
template <class Reader>
struct StatementOf : Reader {
  // Text only builds the statement and reads no rows, so no company file has to exist at this
  // path.
  StatementOf() : Reader(u"C:\\NONE.QDB") {}
  String Text() {
    TStringList sql;
    // The base depends on the template parameter, so without "this->" the compiler would not look
    // for BuildSelectSql in it.
    this->BuildSelectSql(sql);
    return sql.Text();
  }
};

TEST(MasterStatementsTest, CurrentRowsAreReadByTheMarkerInTheText) {
  // 2147483647 is the largest int32 and marks a row that no later generation has closed.
  EXPECT_EQ(StatementOf<TExpSec>().Text(), u"Select * from BUKA where Extractno = 2147483647 order by CD\r\n");
  EXPECT_EQ(StatementOf<TExpBankBranch>().Text(),
            u"Select * from SHITEN where Extractno = 2147483647 order by BANKID,BRANCHCD\r\n");
  // Each of the three joined tables needs its own marker test. Without one of them, closed
  // generations of that table would join as well and repeat or misname an account.
  const String motoBank = StatementOf<TExpMotoBank>().Text();
  EXPECT_NE(motoBank.find(u"where\r\nGINKO.EXTRACTNO = 2147483647 and\r\nSHITEN.EXTRACTNO = 2147483647 and\r\n"
                          u"FURIGIN.EXTRACTNO = 2147483647 and\r\nFURIGIN.BANKID = GINKO.ID and\r\n"),
            String::npos)
      << ToUtf8(motoBank);
}

// The readers put this value in an integer field whose column is NULL, which keeps NULL apart from
// a real 0.
constexpr int32_t kNone = INT32_MIN;

// Copies each item of the list into a typed vector. Rec must be the record type whose size the
// list was made with. The vector is sized first, so that ItemByIndex has a place to write to.
template <class Rec>
std::vector<Rec> Items(const TKDN_List& lst) {
  std::vector<Rec> out(lst.Count());
  for (int32_t i = 0; i < lst.Count(); ++i) lst.ItemByIndex(i, &out[i]);
  return out;
}

// Reads a fixed text field up to its first zero unit. The field must hold a terminator, because
// the scan does not stop at N.
template <std::size_t N>
String Text(const char16_t (&field)[N]) {
  return String(field, std::char_traits<char16_t>::length(field));
}

class MasterReadersTest : public CompanySuiteTest {
protected:
  // The base setup runs first, since the databases and the folder are made inside the suite it
  // prepares. The common database and Tmp are needed by the town reader, which takes both paths
  // besides the company file.
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCommonDB();
    CreateCompany(1, u"マスタ");
    MakeFolder(Tmp());
  }
  static String DB() { return CompanyDB(1); }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
  static String Tmp() { return String(kProgramFolder) + u"\\Tmp"; }
  static void Exec(const String& sql) { ExecOnDB(DB(), sql); }
};

TEST_F(MasterReadersTest, CodeNameMastersListTheCurrentRowsByCodeAfterClearing) {
  // The rows go in with codes 20, NULL, 10, so a sorted result can come only from the reader's own
  // ordering.
  Exec(u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 1, 2147483647, 20, '営業部')");
  Exec(u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (2, 1, 2147483647, NULL, 'コードなし')");
  Exec(
      u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (3, 1, 2147483647, 10, "
      u"'あいうえおかきくけこさしすせそたちつてとなにぬねの')");  // 25 characters
  // An older generation of ID 1, closed at 1. Its code 5 would put it ahead of code 10 if closed
  // rows were let through.
  Exec(u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 0, 1, 5, '旧営業部')");
  TKDN_List lst(sizeof(TWZ_SEC_Rec));
  TWZ_SEC_Rec stale{};
  // Left in the list beforehand to show that GetList clears it before adding rows.
  lst.Add(&stale);
  EXPECT_TRUE(TExpSec(DB()).GetList(&lst));
  const auto secs = Items<TWZ_SEC_Rec>(lst);
  ASSERT_EQ(secs.size(), 3u) << "the earlier item is gone and the closed row is not listed";
  EXPECT_EQ(secs[0].CD, kNone) << "NULL codes sort first";
  EXPECT_EQ(secs[0].ID, 2);
  EXPECT_EQ(secs[1].CD, 10);
  EXPECT_EQ(Text(secs[1].Name), u"あいうえおかきくけこさしすせそたちつてとなにぬね") << "cut to 24";
  EXPECT_EQ(Text(secs[2].Name), u"営業部");

  // The other code-and-name masters, one row each, in their own record sizes.
  const struct {
    const char16_t* table;
    // Lambdas without captures convert to this plain function pointer, so one loop can build every
    // reader. The caller owns the object returned.
    TExpMaster* (*make)(const String&);
    std::size_t size;
    std::size_t nameChars;
  } masters[] = {
      {u"STAIKEI", [](const String& db) -> TExpMaster* { return new TExpSaSys(db); }, sizeof(TWZ_SASYS_Rec), 14},
      {u"BTAIKEI", [](const String& db) -> TExpMaster* { return new TExpBoSys(db); }, sizeof(TWZ_BOSYS_Rec), 14},
      {u"SHOKUSHU", [](const String& db) -> TExpMaster* { return new TExpShokushu(db); }, sizeof(TWZ_SHOKUSHU_Rec), 20},
      {u"SHOKUKAI", [](const String& db) -> TExpMaster* { return new TExpShokukai(db); }, sizeof(TWZ_SHOKUKAI_Rec), 20},
      {u"JIGYOSHO", [](const String& db) -> TExpMaster* { return new TExpJigyosho(db); }, sizeof(TWZ_JIGYOSHO_Rec), 24},
      {u"GQSWKSEC", [](const String& db) -> TExpMaster* { return new TExpGqSwkSec(db); }, sizeof(TWZ_GQSWKSEC_Rec), 24},
  };
  // Longer than the widest name field in the table, 24, so every master has to cut it.
  const String longName = u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";  // 30
  for (const auto& m : masters) {
    Exec(u"INSERT INTO " + String(m.table) + u" (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (7, 1, 2147483647, 3, '" +
         longName + u"')");
    TKDN_List items(static_cast<int32_t>(m.size));
    // The temporary unique_ptr owns the reader and frees it at the end of this statement; the rows
    // are already in items by then.
    std::unique_ptr<TExpMaster>(m.make(DB()))->GetList(&items);
    ASSERT_EQ(items.Count(), 1) << ToUtf8(m.table);
    // Filled with 0xEE so that a byte the list does not write cannot pass for a zero.
    std::vector<uint8_t> rec(m.size, 0xEE);
    items.ItemByIndex(0, rec.data());
    int32_t id, cd;
    // These records share their start: ID at byte 0, CD at byte 4 and the UTF-16 name from byte 8.
    // That lets one check serve all the types, and a record with another layout cannot join this
    // table.
    std::memcpy(&id, rec.data(), 4);
    std::memcpy(&cd, rec.data() + 4, 4);
    EXPECT_EQ(id, 7) << ToUtf8(m.table);
    EXPECT_EQ(cd, 3) << ToUtf8(m.table);
    const auto* name = reinterpret_cast<const char16_t*>(rec.data() + 8);
    EXPECT_EQ(String(name), longName.substr(0, m.nameChars)) << ToUtf8(m.table);
    // Everything after the name must be zero, the terminator included. With 14 characters the name
    // ends at 8 + 2 * 14 = 36, so bytes 36 up to the record size are checked.
    for (std::size_t b = 8 + 2 * m.nameChars; b < m.size; ++b) EXPECT_EQ(rec[b], 0) << ToUtf8(m.table) << " byte " << b;
  }
}

TEST_F(MasterReadersTest, QualificationsBanksAndBranches) {
  Exec(u"INSERT INTO SHIKAKU (ID, BEGINNO, EXTRACTNO, CD, NAME, POINT) VALUES (1, 1, 2147483647, 1, '簿記', NULL)");
  Exec(
      u"INSERT INTO GINKO (ID, BEGINNO, EXTRACTNO, CD, KANJI, KANA, DATASET, DATASIZE, CRLFDIV, EOFDIV, "
      u"TEGATANODIV) VALUES (1, 1, 2147483647, 5, 'みずほ銀行', 'ﾐｽﾞﾎ', 'ZENGIN', 120, '2', '1', '2')");
  // This bank has NULL or unknown settings, to bring out the fallback of each field.
  Exec(
      u"INSERT INTO GINKO (ID, BEGINNO, EXTRACTNO, CD, KANJI, CRLFDIV, EOFDIV, TEGATANODIV) "
      u"VALUES (2, 2, 2147483647, 9, '第二', NULL, 'x', NULL)");
  // The branch of bank 2 goes in first, and code 20 of bank 1 before code 3, so insertion order
  // cannot pass for the sorted order.
  Exec(
      u"INSERT INTO SHITEN (BANKID, BRANCHID, BEGINNO, EXTRACTNO, BRANCHCD, KANJI, KANA) "
      u"VALUES (2, 10, 1, 2147483647, 1, '本店', 'ﾎﾝﾃﾝ')");
  Exec(
      u"INSERT INTO SHITEN (BANKID, BRANCHID, BEGINNO, EXTRACTNO, BRANCHCD, KANJI) "
      u"VALUES (1, 11, 1, 2147483647, 20, '渋谷')");
  Exec(
      u"INSERT INTO SHITEN (BANKID, BRANCHID, BEGINNO, EXTRACTNO, BRANCHCD, KANJI) "
      u"VALUES (1, 12, 1, 2147483647, 3, '新宿')");

  TKDN_List shikaku(sizeof(TWZ_SHIKAKU_Rec));
  TExpShikaku(DB()).GetList(&shikaku);
  const auto q = Items<TWZ_SHIKAKU_Rec>(shikaku);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(Text(q[0].Name), u"簿記");
  EXPECT_EQ(q[0].Point, kNone);

  TKDN_List banks(sizeof(TWZ_BANK_Rec));
  TExpBank(DB()).GetList(&banks);
  const auto b = Items<TWZ_BANK_Rec>(banks);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].EXTRACTNO, 2147483647);
  EXPECT_EQ(Text(b[0].KANA), u"ﾐｽﾞﾎ");
  EXPECT_EQ(Text(b[0].DATASET), u"ZENGIN");
  EXPECT_EQ(b[0].DATASIZE, 120);
  // The stored digits become zero-based numbers: '2' reads as 1 and '1' as 0.
  EXPECT_EQ(b[0].CRLFDIV, 1);
  EXPECT_EQ(b[0].EOFDIV, 0);
  EXPECT_EQ(b[0].TEGATANODIV, 1);
  EXPECT_EQ(b[1].BEGINNO, 2);
  // The fallbacks differ by field: CRLFDIV and EOFDIV fall back to 1, TEGATANODIV to 0.
  EXPECT_EQ(b[1].CRLFDIV, 1) << "NULL";
  EXPECT_EQ(b[1].EOFDIV, 1) << "an unknown code";
  EXPECT_EQ(b[1].TEGATANODIV, 0) << "NULL";
  EXPECT_EQ(b[1].DATASIZE, kNone);

  TKDN_List branches(sizeof(TWZ_BANKBRANCH_Rec));
  TExpBankBranch(DB()).GetList(&branches);
  const auto br = Items<TWZ_BANKBRANCH_Rec>(branches);
  ASSERT_EQ(br.size(), 3u);
  // Sorted by bank and then code, the pairs are (1, 3), (1, 20) and (2, 1), which gives the branch
  // IDs 12, 11, 10.
  EXPECT_EQ(br[0].BranchID, 12) << "every bank's branches by bank ID and branch code";
  EXPECT_EQ(br[1].BranchID, 11);
  EXPECT_EQ(br[2].BranchID, 10);
  EXPECT_EQ(Text(br[2].Kana), u"ﾎﾝﾃﾝ");
  EXPECT_EQ(br[2].BankID, 2);
}

TEST_F(MasterReadersTest, PayingAccountsJoinCurrentBanksAndBranches) {
  Exec(u"INSERT INTO GINKO (ID, BEGINNO, EXTRACTNO, CD, KANJI) VALUES (1, 1, 2147483647, 5, 'みずほ銀行')");
  // EXTRACTNO 3 closes this bank, and it has no current row, so the join finds nothing for an
  // account that names it.
  Exec(u"INSERT INTO GINKO (ID, BEGINNO, EXTRACTNO, CD, KANJI) VALUES (2, 1, 3, 6, '閉じた銀行')");
  Exec(
      u"INSERT INTO SHITEN (BANKID, BRANCHID, BEGINNO, EXTRACTNO, BRANCHCD, KANJI) "
      u"VALUES (1, 11, 1, 2147483647, 20, '渋谷')");
  Exec(
      u"INSERT INTO FURIGIN (ID, BEGINNO, EXTRACTNO, LNO, BANKID, BRANCHID, DEPOSITITEM, ACCOUNTNO) "
      u"VALUES (1, 1, 2147483647, 2, 1, 11, '2', '1234567')");
  Exec(
      u"INSERT INTO FURIGIN (ID, BEGINNO, EXTRACTNO, LNO, BANKID, BRANCHID, DEPOSITITEM, ACCOUNTNO) "
      u"VALUES (2, 1, 2147483647, 1, 1, 11, NULL, '7654321')");
  Exec(
      u"INSERT INTO FURIGIN (ID, BEGINNO, EXTRACTNO, LNO, BANKID, BRANCHID, DEPOSITITEM, ACCOUNTNO) "
      u"VALUES (3, 1, 2147483647, 3, 2, 11, '1', '0000001')");
  TKDN_List lst(sizeof(TWZ_MOTOBANK_Rec));
  TExpMotoBank(DB()).GetList(&lst);
  const auto a = Items<TWZ_MOTOBANK_Rec>(lst);
  ASSERT_EQ(a.size(), 2u) << "the account of the closed bank is not listed";
  // Accounts come in LNO order and not by ID: account 2 has LNO 1 and precedes account 1 with LNO
  // 2.
  EXPECT_EQ(a[0].ID, 2);
  EXPECT_EQ(a[0].Deposit, 0) << "NULL deposit kind";
  EXPECT_EQ(a[1].LNO, 2);
  // The stored '2' reads as 1, zero-based like the bank settings.
  EXPECT_EQ(a[1].Deposit, 1);
  EXPECT_EQ(Text(a[1].BankName), u"みずほ銀行");
  EXPECT_EQ(Text(a[1].BranchName), u"渋谷");
  EXPECT_EQ(Text(a[1].AccountNo), u"1234567");
}

TEST_F(MasterReadersTest, GrantPatternsAndAnEmptyMaster) {
  // These rows carry no generation numbers, so this master is read without the current-row marker.
  // Code 2 goes in before code 1 to test the order.
  Exec(u"INSERT INTO YKGIVPAT (YUKYUPATTERNID, YUKYUPATTERNCD, YUKYUPATTERNNAME) VALUES (4, 2, '週5日')");
  Exec(u"INSERT INTO YKGIVPAT (YUKYUPATTERNID, YUKYUPATTERNCD, YUKYUPATTERNNAME) VALUES (3, 1, '通常')");
  TKDN_List lst(sizeof(TWZ_YUKYUGIVEPATTERN_Rec));
  TExpYukyuGivePattern(DB()).GetList(&lst);
  const auto p = Items<TWZ_YUKYUGIVEPATTERN_Rec>(lst);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].ID, 3);
  EXPECT_EQ(p[0].CD, 1);
  EXPECT_EQ(Text(p[1].Name), u"週5日");

  TKDN_List empty(sizeof(TWZ_SEC_Rec));
  TWZ_SEC_Rec old{};
  empty.Add(&old);
  // An empty table is a success, not a failure, and the old item must still be cleared.
  EXPECT_TRUE(TExpJigyosho(DB()).GetList(&empty));
  EXPECT_EQ(empty.Count(), 0);
  // A null list is accepted and also reported as success.
  EXPECT_TRUE(TExpJigyosho(DB()).GetList(nullptr));
}

TEST_F(MasterReadersTest, TownsCarryTheirPrefecture) {
  // The prefecture is the town code without its last three digits: 13101 gives 13, 1101 gives 1
  // and 99001 gives 99.
  Exec(u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 1, 2147483647, 13101, '千代田区')");
  Exec(u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (2, 1, 2147483647, 99001, '架空町')");
  Exec(u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (3, 1, 2147483647, NULL, 'コードなし')");
  Exec(
      u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (4, 1, 2147483647, 1101, "
      u"'札幌市中央区あいうえおかきくけこさしすせそ')");  // 21 characters
  TKDN_List lst(sizeof(TWZ_TOWN_Rec));
  TExpTown(DB(), Common(), Tmp()).GetList(&lst);
  const auto t = Items<TWZ_TOWN_Rec>(lst);
  // In code order the rows are NULL, 1101, 13101 and 99001, which are IDs 3, 4, 1 and 2.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].CD, kNone);
  EXPECT_EQ(Text(t[0].PrefectureName), u"") << "a town without a code has no prefecture";
  EXPECT_EQ(Text(t[1].PrefectureName), u"北海道");
  // The name of 21 characters is cut to 20.
  EXPECT_EQ(Text(t[1].Name), u"札幌市中央区あいうえおかきくけこさしすせ");
  EXPECT_EQ(Text(t[2].PrefectureName), u"東京都");
  EXPECT_EQ(Text(t[3].PrefectureName), u"") << "prefecture 99 is unknown";
}

}  // namespace
}  // namespace wz::test
