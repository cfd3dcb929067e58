// The master writers on a real company file: new keys, changes in place, the history step after a
// closed pay date, and the value rules.
#include "records/masters/imp_master.h"

#include <gtest/gtest.h>

#include "platform/rtl/number_text.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

class MasterWritersTest : public CompanySuiteTest {
protected:
  // The pay date must exist before a test calls ClosePayDate(1), which closes the row with this
  // ID.
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCompany(1, u"書込");
    // One open salary pay date, so that closing it starts generation 2.
    ExecOnDB(DB(),
             u"INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO) "
             u"VALUES (1, '2020-01-01', '2020-01-25', '1', 1, 2147483647)");
    StartLibraryHere();
  }
  static String DB() { return CompanyDB(1); }
  // "ID/BEGINNO/EXTRACTNO/rest" of every row of a key, oldest first.
  static String Rows(const String& table, const String& key, int32_t id, const String& rest) {
    String out;
    // Probes the generations 0 to 9 one by one, which gives the oldest-first order. A row with a
    // higher BEGINNO would not appear in the result.
    for (int32_t begin = 0; begin < 10; ++begin) {
      const String where =
          u" FROM " + table + u" WHERE " + key + u" = " + IntToStr(id) + u" AND BEGINNO = " + IntToStr(begin);
      const String extract = FirstText(DB(), u"SELECT EXTRACTNO" + where);
      // No text means that no row begins at this generation.
      if (extract.empty()) continue;
      if (!out.empty()) out += u" ";
      out += IntToStr(begin) + u"/" + extract + u"/" + FirstText(DB(), u"SELECT " + rest + where);
    }
    return out;
  }
};

TEST_F(MasterWritersTest, ATownKeepsItsHistoryAcrossAClosedPayDate) {
  TWZ_TOWN_Rec town{0, 13101, u"千代田区", u"東京都"};
  TImpTown(DB()).Execute(town);
  EXPECT_EQ(Rows(u"TOWN", u"ID", 1, u"NAME"), u"1/2147483647/千代田区") << "ID 0 is no key: the next free one";
  town.ID = 1;
  // Six units are five characters and the terminator, which must be copied too or the rest of a
  // longer old name would follow.
  std::copy_n(u"千代田区２", 6, town.Name);
  TImpTown(DB()).Execute(town);
  EXPECT_EQ(Rows(u"TOWN", u"ID", 1, u"NAME"), u"1/2147483647/千代田区２") << "changed in place";
  const int32_t renew = ClosePayDate(1);
  ASSERT_EQ(renew, 2);
  std::copy_n(u"千代田区３", 6, town.Name);
  TImpTown(DB()).Execute(town);
  // The old row is closed with the number at which the new one begins, 2, so the two generations
  // meet without a gap or an overlap.
  EXPECT_EQ(Rows(u"TOWN", u"ID", 1, u"NAME"), u"1/2/千代田区２ 2/2147483647/千代田区３");
  town.ID = 77;
  TImpTown(DB()).Execute(town);
  EXPECT_EQ(Rows(u"TOWN", u"ID", 2, u"CD"), u"2/2147483647/13101") << "a key no row has gets the next ID";
  EXPECT_EQ(FirstText(DB(), u"SELECT COUNT(*) FROM TOWN WHERE ID = 77"), u"0");

  // A name filling all 21 characters of its field, without a terminator, is written whole.
  const std::u16string full = u"あいうえおかきくけこさしすせそたちつてとな";
  ASSERT_EQ(full.size(), 21u);
  // Name starts empty and then gets all 21 units, so the writer must stop at the field's size and
  // not search for a zero.
  TWZ_TOWN_Rec unterminated{2, 13102, {}, u"東京都"};
  std::copy_n(full.data(), 21, unterminated.Name);
  TImpTown(DB()).Execute(unterminated);
  EXPECT_EQ(FirstText(DB(), u"SELECT NAME FROM TOWN WHERE ID = 2 AND EXTRACTNO = 2147483647"), full);
}

TEST_F(MasterWritersTest, AKeyOnlyInClosedRowsIsUpdatedInPlaceAndChangesNothing) {
  ExecOnDB(DB(), u"INSERT INTO SHIKAKU (ID, BEGINNO, EXTRACTNO, CD, NAME, POINT) VALUES (5, 1, 1, 1, '旧', 3)");
  TWZ_SHIKAKU_Rec q{5, 2, u"新", 10};
  // ID 5 exists, so no new key is made, but its only row is closed and the update of the current
  // row finds nothing to change.
  TImpShikaku(DB()).Execute(q);
  EXPECT_EQ(Rows(u"SHIKAKU", u"ID", 5, u"NAME"), u"1/1/旧");
  q.ID = 0;
  // INT32_MIN stands for no value in the record. The query below turns NULL into -1 to tell it
  // from a stored number.
  q.Point = INT32_MIN;
  TImpShikaku(DB()).Execute(q);
  // The next ID is 6 because the closed row of ID 5 counts as well; reusing 5 would mix two
  // histories.
  EXPECT_EQ(Rows(u"SHIKAKU", u"ID", 6, u"CD"), u"1/2147483647/2");
  EXPECT_EQ(FirstText(DB(), u"SELECT COALESCE(POINT, -1) FROM SHIKAKU WHERE ID = 6"), u"-1") << "stored as NULL";
}

TEST_F(MasterWritersTest, BanksAndBranchesReplaceTheGenerationNumbersAndCodeTheirSettings) {
  TWZ_BANK_Rec bank{};
  bank.ID = 0;
  // Both generation numbers are set to values that must not reach the table; the row is expected
  // as 1/2147483647.
  bank.BEGINNO = 99;
  bank.EXTRACTNO = 5;
  bank.CD = 1;
  std::copy_n(u"みずほ", 4, bank.KANJI);
  bank.DATASIZE = INT32_MIN;
  bank.CRLFDIV = 5;
  bank.EOFDIV = 1;
  bank.TEGATANODIV = 5;
  TImpBank(DB()).Execute(bank);
  // Settings are stored one higher than in the record, so EOFDIV 1 becomes '2'. The out-of-range 5
  // falls back to '2' for CRLFDIV and '1' for TEGATANODIV, and the missing DATASIZE shows as N:
  // 221N.
  EXPECT_EQ(Rows(u"GINKO", u"ID", 1, u"CRLFDIV || EOFDIV || TEGATANODIV || COALESCE(DATASIZE, 'N')"),
            u"1/2147483647/221N");
  EXPECT_EQ(FirstText(DB(), u"SELECT COALESCE(KANA, 'NULL') FROM GINKO WHERE ID = 1"), u"NULL")
      << "an empty text is NULL";

  ExecOnDB(DB(),
           u"INSERT INTO SHITEN (BANKID, BRANCHID, BEGINNO, EXTRACTNO, BRANCHCD, KANJI) VALUES (9, 4, 1, "
           u"2147483647, 1, '本店')");
  // The record names bank 1, while the stored branch 4 belongs to bank 9, which shows whether the
  // bank takes part in the key.
  TWZ_BANKBRANCH_Rec branch{1, 4, 0, 0, 2, u"渋谷", u"ｼﾌﾞﾔ"};
  // Closing the date starts generation 2, so the write must close the old row and add a new one.
  ClosePayDate(1);
  TImpBankBranch(DB()).Execute(branch);
  EXPECT_EQ(Rows(u"SHITEN", u"BRANCHID", 4, u"BANKID || ':' || KANJI"), u"1/2/9:本店 2/2147483647/1:渋谷")
      << "keyed by BRANCHID alone; the bank ID written as given";
  // ID 0 asks for a new branch, which gets 5, one above the highest BRANCHID in the table.
  branch.BranchID = 0;
  TImpBankBranch(DB()).Execute(branch);
  EXPECT_EQ(Rows(u"SHITEN", u"BRANCHID", 5, u"KANA"), u"2/2147483647/ｼﾌﾞﾔ") << "numbered over every bank";
}

}  // namespace
}  // namespace wz::test
