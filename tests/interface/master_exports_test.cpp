// The master exports as a host calls them: the sample company's master rows read into host lists,
// the four writable masters written and read back across a closed pay date, and the town search.
#include <sys/mman.h>
#include <unistd.h>

#include "interface/staff_host_fixture.h"
#include "wzeinfo/master_exports.h"

namespace wz::test {
namespace {

using ListFn = void (*)(TKDN_List*);

// Calls the master exports by name, as a host does, and passes records through host lists. List
// reads a whole master and Set writes one record; the tests compare what comes back byte for byte
// and look at the history rows with SQL. The sample company from the base fixture supplies the
// starting rows, so expected IDs and counts depend on it.
class MasterExportsTest : public StaffExportsTest {
protected:
  void SetUp() override {
    StaffExportsTest::SetUp();
    MakeFolder(String(kProgramFolder) + u"\\Tmp");  // where TOWN.CSV goes
  }
  // Hands the export a list that already holds one item, so an export that appends without
  // clearing returns one record too many. The items are copied out, and the result outlives the
  // host list.
  template <class Rec>
  std::vector<Rec> List(const char* exportName) {
    TKDN_List lst(sizeof(Rec));
    Rec stale{};
    lst.Add(&stale);
    FHost->Get<ListFn>(exportName)(&lst);
    std::vector<Rec> out(lst.Count());
    for (int32_t i = 0; i < lst.Count(); ++i) lst.ItemByIndex(i, &out[i]);
    return out;
  }
  template <class Rec>
  void Set(const char* exportName, const Rec& rec) {
    FHost->Get<void (*)(const Rec*)>(exportName)(&rec);
  }
  // The record bytes a reader must give: the fields as set, every other byte zero.
  template <class Rec>
  static Rec Zeroed() {
    Rec rec;
    // Clears padding as well as fields, because SameBytes compares every byte of the record.
    std::memset(&rec, 0, sizeof rec);
    return rec;
  }
  // Stricter than comparing fields: leftover characters behind a text's terminator also make two
  // records differ. Both sides must therefore start from zeroed memory.
  template <class Rec>
  static bool SameBytes(const Rec& a, const Rec& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

// Reads up to the first zero character without regard to N, so the field must hold a terminator.
template <std::size_t N>
String Text(const char16_t (&field)[N]) {
  return String(field, std::char_traits<char16_t>::length(field));
}

TEST_F(MasterExportsTest, SeededMastersReadThroughTheirExports) {
  const auto secs = List<TWZ_SEC_Rec>("WZSTAFF_GETSECLIST");
  ASSERT_EQ(secs.size(), 1u) << "the stale item is cleared";
  EXPECT_EQ(Text(secs[0].Name), u"本社");
  // Using at() turns an empty list into an exception and a failed test, where an index would read
  // outside the vector.
  EXPECT_EQ(Text(List<TWZ_SASYS_Rec>("WZSTAFF_GETSASYSLIST").at(0).Name), u"月給");
  EXPECT_EQ(Text(List<TWZ_BOSYS_Rec>("WZSTAFF_GETBOSYSLIST").at(0).Name), u"賞与");
  const auto kinds = List<TWZ_SHOKUSHU_Rec>("WZSTAFF_GETSHOKUSHULIST");
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(Text(kinds[1].Name), u"営業職");
  EXPECT_EQ(Text(List<TWZ_SHOKUKAI_Rec>("WZSTAFF_GETSHOKUKAILIST").at(1).Name), u"主任");
  EXPECT_EQ(Text(List<TWZ_JIGYOSHO_Rec>("WZSTAFF_GETJIGYOSHOLIST").at(0).Name), u"本社事業所");
  EXPECT_EQ(Text(List<TWZ_GQSWKSEC_Rec>("WZSTAFF_GETGQSWKSECLIST").at(0).Name), u"共通部門");
  const auto patterns = List<TWZ_YUKYUGIVEPATTERN_Rec>("WZSTAFF_GETYUKYUGIVEPATTERNLIST");
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(Text(patterns[1].Name), u"週４日勤務");

  auto account = Zeroed<TWZ_MOTOBANK_Rec>();
  account.ID = 1;
  account.LNO = 1;
  SetText(account.BankName, u"みずほ銀行");
  SetText(account.BranchName, u"東京営業部");
  account.Deposit = 0;
  SetText(account.AccountNo, u"1234567");
  const auto accounts = List<TWZ_MOTOBANK_Rec>("WZSTAFF_GETMOTOBANKLIST");
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_TRUE(SameBytes(accounts[0], account));

  const auto towns = List<TWZ_TOWN_Rec>("WZSTAFF_GETTOWNLIST");
  ASSERT_EQ(towns.size(), 7u);
  EXPECT_EQ(towns[0].CD, 1100) << "by code";
  EXPECT_EQ(Text(towns[0].PrefectureName), u"北海道");
  EXPECT_EQ(Text(towns[6].Name), u"横浜市港北区");
  EXPECT_EQ(Text(towns[6].PrefectureName), u"神奈川県");
}

TEST_F(MasterExportsTest, TownsAndQualificationsWrittenAndReadBackWithHistory) {
  auto town = Zeroed<TWZ_TOWN_Rec>();
  // ID 0 asks for a new town; the export picks the number, which is 8 below.
  town.ID = 0;
  town.CD = 13113;
  SetText(town.Name, u"渋谷区");
  // This text is not what comes back: the reader gives the prefecture belonging to code 13113,
  // 東京都.
  SetText(town.PrefectureName, u"無視");
  Set("WZSTAFF_SETTOWNLIST", town);
  auto expected = Zeroed<TWZ_TOWN_Rec>();
  expected.ID = 8;
  expected.CD = 13113;
  SetText(expected.Name, u"渋谷区");
  SetText(expected.PrefectureName, u"東京都");
  auto towns = List<TWZ_TOWN_Rec>("WZSTAFF_GETTOWNLIST");
  ASSERT_EQ(towns.size(), 8u);
  // The list is ordered by code, so the town with the highest ID stands at index 5 and not at the
  // end.
  EXPECT_TRUE(SameBytes(towns[5], expected)) << "the new town, numbered after the sample's seven";

  // Closing the pay date raises the renewal number from 13 to 14. A change made after that must
  // open a new history row instead of overwriting the current one.
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  town.ID = 8;
  SetText(town.Name, u"渋谷区新");
  Set("WZSTAFF_SETTOWNLIST", town);
  SetText(expected.Name, u"渋谷区新");
  towns = List<TWZ_TOWN_Rec>("WZSTAFF_GETTOWNLIST");
  EXPECT_TRUE(SameBytes(towns[5], expected));
  // The old row's EXTRACTNO equals the new row's BEGINNO, 14, so the two periods meet without a
  // gap. 2147483647 marks the row that is still current.
  EXPECT_EQ(Texts(u"SELECT BEGINNO || '/' || EXTRACTNO || '/' || NAME FROM TOWN WHERE ID = 8 ORDER BY BEGINNO"),
            (std::vector<String>{u"13/14/渋谷区", u"14/2147483647/渋谷区新"}));

  auto q = Zeroed<TWZ_SHIKAKU_Rec>();
  q.ID = 2;
  q.CD = 2;
  SetText(q.Name, u"日商簿記１級");
  q.Point = 10000;
  // The writing export has a double S in its name and the reading one a single S; the lookup needs
  // each spelling exactly.
  Set("WZSTAFF_SETSSHIKAKULIST", q);
  EXPECT_TRUE(SameBytes(List<TWZ_SHIKAKU_Rec>("WZSTAFF_GETSHIKAKULIST").at(1), q));
  EXPECT_EQ(Texts(u"SELECT BEGINNO || '/' || EXTRACTNO || '/' || POINT FROM SHIKAKU WHERE ID = 2 ORDER BY BEGINNO"),
            (std::vector<String>{u"1/14/5000", u"14/2147483647/10000"}));
}

TEST_F(MasterExportsTest, BanksAndBranchesWrittenAndReadBackWithHistory) {
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  auto bank = Zeroed<TWZ_BANK_Rec>();
  bank.ID = 1;
  // The host's history numbers are deliberately wrong: the export must ignore 77 and store its
  // own, 14 and MaxLong, as the expected record below has them.
  bank.BEGINNO = 77;
  bank.EXTRACTNO = 77;
  bank.CD = 1;
  SetText(bank.KANJI, u"みずほ銀行");
  SetText(bank.KANA, u"ﾐｽﾞﾎ");
  SetText(bank.DATASET, u"ZENGIN2");
  bank.DATASIZE = 240;
  bank.CRLFDIV = 0;
  bank.EOFDIV = 1;
  bank.TEGATANODIV = 0;
  const TWZ_BANK_Rec hostsRecord = bank;
  Set("WZSTAFF_SETBANKLIST", bank);
  EXPECT_TRUE(SameBytes(bank, hostsRecord)) << "the host's record is not written";
  bank.BEGINNO = kSampleRenewNo + 1;
  bank.EXTRACTNO = MaxLong;
  EXPECT_TRUE(SameBytes(List<TWZ_BANK_Rec>("WZSTAFF_GETBANKLIST").at(0), bank));
  // The columns hold the three division values one higher than the record does: 0, 1, 0 are stored
  // as 1, 2, 1, which follow ZENGIN2 to give ZENGIN2121.
  EXPECT_EQ(Texts(u"SELECT BEGINNO || '/' || EXTRACTNO || '/' || DATASET || CRLFDIV || EOFDIV || TEGATANODIV "
                  u"FROM GINKO WHERE ID = 1 ORDER BY BEGINNO"),
            (std::vector<String>{u"1/14/ZENGIN211", u"14/2147483647/ZENGIN2121"}));

  auto branch = Zeroed<TWZ_BANKBRANCH_Rec>();
  branch.BankID = 2;
  // As with towns, ID 0 means new; the branch is then expected under ID 3.
  branch.BranchID = 0;
  branch.BranchCD = 30;
  SetText(branch.Kanji, u"新宿支店");
  SetText(branch.Kana, u"ｼﾝｼﾞｭｸ");
  Set("WZSTAFF_SETBANKBRANCHLIST", branch);
  branch.BranchID = 3;
  branch.BeginNo = kSampleRenewNo + 1;
  branch.ExtractNo = MaxLong;
  const auto branches = List<TWZ_BANKBRANCH_Rec>("WZSTAFF_GETBANKBRANCHLIST");
  ASSERT_EQ(branches.size(), 3u);
  EXPECT_TRUE(SameBytes(branches[2], branch)) << "bank 2's branches by code after its main office";
}

TEST_F(MasterExportsTest, TownSearchAndYearEndTown) {
  using SearchFn = void (*)(const char16_t*, const char16_t*, TKDN_List*);
  // Returns only the IDs of the towns found, in list order.
  const auto search = [&](const std::u16string& line1, const std::u16string& line2) {
    char16_t a1[41], a2[41];
    SetText(a1, line1);
    SetText(a2, line2);
    TKDN_List lst(sizeof(TWZ_TOWN_Rec));
    FHost->Get<SearchFn>("WZSTAFF_GETSEARCHTOWNLIST")(a1, a2, &lst);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < lst.Count(); ++i) ids.push_back(static_cast<TWZ_TOWN_Rec*>(lst.Items(i))->ID);
    return ids;
  };
  EXPECT_EQ(search(u"東京都千代田区", u"千代田１－１"), std::vector<int32_t>{2});
  // The first line alone names 札幌市, which is town 6. Finding town 7 shows that the second line
  // takes part in the match.
  EXPECT_EQ(search(u"北海道札幌市", u"中央区北１条"), std::vector<int32_t>{7});
  EXPECT_EQ(search(u"", u""), std::vector<int32_t>{});

  const auto nencho = [&](int32_t cd) {
    TWZ_TOWN_Rec rec;
    // Fills the record with a pattern, so that a byte the export leaves unwritten shows up in the
    // comparison with the zeroed record below.
    std::memset(&rec, 0xAB, sizeof rec);
    FHost->Get<void (*)(int32_t, TWZ_TOWN_Rec*)>("WZSTAFF_GETNENCHOTOWN")(cd, &rec);
    return rec;
  };
  const TWZ_TOWN_Rec sapporo = nencho(1101);
  EXPECT_EQ(sapporo.ID, 6) << "a ward reports to its city";
  EXPECT_EQ(Text(sapporo.Name), u"札幌市");
  EXPECT_EQ(Text(sapporo.PrefectureName), u"北海道");
  EXPECT_EQ(nencho(14109).ID, 4);
  EXPECT_EQ(nencho(13101).ID, 2) << "a special ward reports itself";
  auto none = Zeroed<TWZ_TOWN_Rec>();
  // An unknown code is answered with -1 in both numbers and zero in every other byte, not with an
  // untouched record.
  none.ID = -1;
  none.CD = -1;
  EXPECT_TRUE(SameBytes(nencho(12100), none)) << "a code the company has no town of";

  // Two full address lines without terminators, the second ending at an unreadable page.
  const long page = ::sysconf(_SC_PAGESIZE);
  auto* mem =
      static_cast<uint8_t*>(::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(mem, MAP_FAILED);
  // Any read past the first page now ends the process instead of passing unnoticed.
  ASSERT_EQ(::mprotect(mem + page, page, PROT_NONE), 0);
  // A line is 41 characters of two bytes, 82 in all, so the second line ends exactly at the page
  // boundary. The first lies directly before it, and reading on from there for a missing
  // terminator would run through both into the closed page.
  auto* line2 = reinterpret_cast<char16_t*>(mem + page - 82);
  auto* line1 = line2 - 41;
  const std::u16string full = u"東京都千代田区千代田一丁目一番一号あいうえおかきくけこさしすせそたちつてとなにぬね";
  ASSERT_EQ(full.size(), 41u);
  std::memcpy(line1, full.data(), 82);
  std::memcpy(line2, full.data(), 82);
  TKDN_List lst(sizeof(TWZ_TOWN_Rec));
  FHost->Get<SearchFn>("WZSTAFF_GETSEARCHTOWNLIST")(line1, line2, &lst);
  EXPECT_EQ(lst.Count(), 1);
  // A short line ends at its terminator, right before the unreadable page: nothing past it is read.
  const std::u16string ward = u"東京都千代田区";
  // Seven characters and the terminator take 16 bytes, so copying a fixed 82 bytes from here would
  // fault.
  auto* shortLine = reinterpret_cast<char16_t*>(mem + page) - (ward.size() + 1);
  std::memcpy(shortLine, ward.c_str(), (ward.size() + 1) * sizeof(char16_t));
  FHost->Get<SearchFn>("WZSTAFF_GETSEARCHTOWNLIST")(shortLine, shortLine, &lst);
  // The list still held the town of the previous search, so a count of 1 also shows that a search
  // clears the list first.
  EXPECT_EQ(lst.Count(), 1);
  ::munmap(mem, 2 * page);
}

}  // namespace
}  // namespace wz::test
