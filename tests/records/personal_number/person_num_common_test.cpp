/*
 * Drives the static functions of TPersonNumCommon against a company database and the vault
 * library. Numbers go into the vault under a key, and a logged access leaves a row in PNOLOG, so
 * the tests mostly write through one call, read back through another and then compare the rows
 * from LogRows. The returned code, the output argument and the log are checked together because
 * each can go its own way on a failure. PnoLogProcessesTest leaves all work on the database to
 * child processes until they have ended, and the text tests at the end need no database.
 */
#include "records/personal_number/person_num_common.h"

#include <filesystem>

#include "person_num_fixture.h"
#include "platform/rtl/datetime.h"
#include "support/child_process.h"

namespace wz {
namespace {

using C = TPersonNumCommon;
using test::PersonNumTest;
// Passes IsValidKojinNumber, as the text tests further down confirm.
constexpr char16_t kNumber[] = u"123456789018";

// LogRow keeps the category as the plain column value, so an expectation has to turn the enum into
// a number first.
int32_t Category(TPNoOperationType op) { return static_cast<int32_t>(op); }

// One logged write and one logged read make two rows. The remaining calls must leave PNOLOG alone,
// which is why the rows are counted only after all of them.
TEST_F(PersonNumTest, NumbersWrittenAndReadWithTheAccessLog) {
  String guid;
  ASSERT_EQ(C::GetPersonNumGUID(guid), 0);
  EXPECT_EQ(guid.size(), 32u);
  ASSERT_EQ(C::WriteToPersonNumberStorage(kOffice, kCompany, guid, kNumber, Dir(), DB(), Info()), 0);

  String pno;
  // The first flag asks for the log row, the second chooses the cooperation service's numbers in
  // place of the payroll system's.
  ASSERT_EQ(C::GetPersonNumber(kOffice, kCompany, guid, Dir(), DB(), Info(), pno, true, false), 0);
  EXPECT_EQ(pno, kNumber);
  ASSERT_EQ(C::GetPersonNumber(kOffice, kCompany, guid, Dir(), DB(), Info(), pno, false, false), 0);

  // An unknown key leaves pno as it was and logs nothing.
  pno = u"kept";
  ASSERT_EQ(C::GetPersonNumber(kOffice, kCompany, u"UNKNOWN", Dir(), DB(), Info(), pno, true, false), 0);
  EXPECT_EQ(pno, u"kept");
  // The cooperation service's numbers are apart from the payroll system's.
  ASSERT_EQ(C::GetPersonNumber(kOffice, kCompany, guid, Dir(), DB(), Info(), pno, true, true), 0);
  EXPECT_EQ(pno, u"kept");
  // An empty number stores nothing and logs nothing; neither does the form without a log.
  ASSERT_EQ(C::WriteToPersonNumberStorage(kOffice, kCompany, guid, u"", Dir(), DB(), Info()), 0);
  ASSERT_EQ(C::WriteToPersonNumberStorage4NotOutputLog(kOffice, kCompany, u"G2", u"000000000000", Dir(), DB()), 0);

  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].seq, 0);  // the first row of an embedded database
  EXPECT_EQ(rows[0].category, Category(TPNoOperationType::pnotRegistUpdate));
  EXPECT_EQ(rows[1].seq, 1);
  EXPECT_EQ(rows[1].category, Category(TPNoOperationType::pnotReference));
  EXPECT_EQ(rows[1].userId, 1);
  EXPECT_EQ(rows[1].userName, u"suzuki");
  EXPECT_EQ(rows[1].name, u"山田太郎");
  // With no matching family row the lookup answers -1 rather than an error code.
  EXPECT_EQ(C::GetFamilyIDFromLno(1, 1, DB()), -1);

  // LogRow leaves out the menu columns, so they are read here as one text. Row 1 is the logged
  // read, and the menu name, 5 and 126 come from Info(). A NULL in any of the columns would make
  // the joined text NULL and fail the comparison.
  const String columns = test::CompanySuiteTest::FirstText(
      DB(), u"SELECT NM_PNOPROC || '/' || NM_MENU || '/' || ID_MENU || '/' || NO_MENU FROM PNOLOG WHERE SEQ_LOG = 1");
  EXPECT_EQ(columns, GetPNoOperationName(TPNoOperationType::pnotReference) + u"/社員情報/5/126");
}

TEST_F(PersonNumTest, ManyNumbersAtOnce) {
  const TIndividualNumberArray numbers = {MakeIndividualNumber(u"G1", kNumber),
                                          MakeIndividualNumber(u"G2", u"000000000000")};
  // Names belong to the numbers by position: the row for G1 is logged under the first, the row for
  // G2 under the second.
  const std::vector<String> names = {u"甲", u"乙"};
  ASSERT_EQ(C::WriteToPersonsNumbersStrage(kOffice, kCompany, numbers, Dir(), DB(), Info(), &names), 0);
  // An empty batch still adds one log row, under the name in Info(), unlike an empty number in the
  // single write.
  ASSERT_EQ(C::WriteToPersonsNumbersStrage(kOffice, kCompany, {}, Dir(), DB(), Info(), nullptr), 0);

  TssArray people;
  // The array frees its entries, so the objects made with new below are not deleted by hand.
  people.SetIsOwner(true);
  // The keys come in another order than they were written, with an unknown and an empty one among
  // them, so a result assigned by position instead of by key would show.
  for (const char16_t* guid : {u"G2", u"NONE", u"G1", u""}) {
    auto* p = new TPersonNumBaseInf();
    p->GUID = guid;
    p->Name = String(u"name of ") + guid;
    // Marks an entry that the read does not fill: the unknown key must still hold this text
    // afterwards.
    p->PNO = u"before";
    people.Add(p);
  }
  ASSERT_EQ(C::GetPersonsNumbers(kOffice, kCompany, Dir(), DB(), people, Info(), true), 0);
  auto at = [&](int i) { return static_cast<TPersonNumBaseInf*>(people.GetObject(i)); };
  EXPECT_EQ(at(0)->PNO, u"000000000000");
  EXPECT_EQ(at(1)->PNO, u"before");
  EXPECT_EQ(at(2)->PNO, kNumber);

  std::map<String, String> dic;
  // The map takes its entries from the array, so the unknown key appears with the number text it
  // already had. This call adds no log rows.
  ASSERT_EQ(C::GetAllPersonNoDic(kOffice, kCompany, Dir(), DB(), people, Info(), dic), 0);
  EXPECT_EQ(dic.size(), 3u);  // entries without a key are left out
  EXPECT_EQ(dic[u"G1"], kNumber);
  EXPECT_EQ(dic[u"NONE"], u"before");

  const auto rows = LogRows();
  // Two rows from the named batch, one from the empty batch and two from the keys that had a
  // number: 2 + 1 + 2 = 5.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].name, u"甲");
  EXPECT_EQ(rows[1].name, u"乙");
  EXPECT_EQ(rows[2].name, u"山田太郎");  // no list of names: Info unchanged
  EXPECT_EQ(rows[3].category, Category(TPNoOperationType::pnotReference));
  EXPECT_EQ(rows[3].name, u"name of G2");  // in the vault's order of answers
  EXPECT_EQ(rows[4].name, u"name of G1");
}

// The setting makes the vault hand out a 40-character key; the caller must get the same 32
// characters in size as without it.
TEST_F(PersonNumTest, ALongerKeyIsCutTo32Characters) {
  VaultSettings("[Guid]\nLength=40\n");
  String guid;
  ASSERT_EQ(C::GetPersonNumGUID(guid), 0);
  EXPECT_EQ(guid.size(), 32u);
}

// A vault error is passed on as the function's result, and the output argument keeps what it held
// before the call.
TEST_F(PersonNumTest, FailuresComeBackAsCodes) {
  VaultSettings("[Fail]\nInquire=3030831\n");
  String pno = u"kept";
  EXPECT_EQ(C::GetPersonNumber(kOffice, kCompany, u"G", Dir(), DB(), Info(), pno, true, false), 3030831);
  EXPECT_EQ(pno, u"kept");
  // Emptying the settings lifts the forced inquiry error, so the 931 below stems from the missing
  // data centre.
  VaultSettings("");
  EXPECT_EQ(C::TransferLocalPNoDataToBRAQ(kOffice, kCompany, Dir(), DB()), 931);  // no data centre
  MakeFolder(u"C:\\CENTRE");
  VaultSettings("[Centre]\nFolder=C:\\CENTRE\n");
  EXPECT_EQ(C::TransferLocalPNoDataToBRAQ(kOffice, kCompany, Dir(), DB()), 0);
  EXPECT_EQ(C::TransferBraqPNoDataToLocal(kOffice, kCompany, Dir(), DB(), false), 0);

  // A library already loaded could go on answering after its file is gone. Unloading it first
  // forces the next call to look for the file, which gives 3010105.
  UnloadVault();
  std::filesystem::remove(Host(String(kProgramFolder) + u"\\VORNRV.dll"));
  String guid = u"kept";
  EXPECT_EQ(C::GetPersonNumGUID(guid), 3010105);
  EXPECT_EQ(guid, u"kept");
  // Returns 0 although the library can't be loaded: an empty number is settled before the vault is
  // needed.
  EXPECT_EQ(C::WriteToPersonNumberStorage(kOffice, kCompany, u"G", u"", Dir(), DB(), Info()), 0);
  // Neither the failed calls nor the two transfers have left a row.
  EXPECT_TRUE(LogRows().empty());
}

// Without its table the log insert fails while the vault still works. A result of 1 therefore does
// not mean that the number was not stored or not read: the vault's part is already done by then.
TEST_F(PersonNumTest, ALogRowThatFailsAfterTheVaultAnswers1) {
  Exec(u"DROP TABLE PNOLOG");
  EXPECT_EQ(C::WriteToPersonNumberStorage(kOffice, kCompany, u"G1", kNumber, Dir(), DB(), Info()), 1);
  String pno;
  EXPECT_EQ(C::GetPersonNumber(kOffice, kCompany, u"G1", Dir(), DB(), Info(), pno, false, false), 0);
  EXPECT_EQ(pno, kNumber);  // the vault has stored it
  EXPECT_EQ(C::GetPersonNumber(kOffice, kCompany, u"G1", Dir(), DB(), Info(), pno, true, false), 1);
}

TEST_F(PersonNumTest, AReaderWithoutTheReferenceRightIsNotLogged) {
  // With PASSWORDDIV at 1 the embedded edition goes by the user's own flags. The user inserted
  // next has ID 1, the UserId in Info(), and lacks the reference right. The read still returns the
  // number; only its log row is left out.
  Exec(u"UPDATE KANYO SET PASSWORDDIV = '1'");
  Exec(u"INSERT INTO USERINF (ID, USERNAME, IS_REFERENCE_PNO_AUTH) VALUES (1, 'suzuki', '0')");
  ASSERT_EQ(C::WriteToPersonNumberStorage4NotOutputLog(kOffice, kCompany, u"G1", kNumber, Dir(), DB()), 0);
  String pno;
  ASSERT_EQ(C::GetPersonNumber(kOffice, kCompany, u"G1", Dir(), DB(), Info(), pno, true, false), 0);
  EXPECT_EQ(pno, kNumber);
  EXPECT_TRUE(LogRows().empty());
  EXPECT_EQ(C::GetUserIDFromNM(u"suzuki", DB()), 1);
  // An unknown user name gives the largest int32_t, not -1 as the family lookup does, so a test
  // for a negative ID would miss it.
  EXPECT_EQ(C::GetUserIDFromNM(u"nobody", DB()), 2147483647);
}

// Under edition 1 a fixed text takes the place of the user name from Info(), which would be
// suzuki.
TEST_F(PersonNumTest, OfficeSystemEditionsLogTheOfficeAsUser) {
  Edition(1);
  C::InsertLogData(TPNoOperationType::pnotOutput, Info(), DB());
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].userName, u"事務所用システム");
  EXPECT_EQ(rows[0].category, 4);
}

TEST_F(PersonNumTest, OfficeEditionWritesTheOfficeManagementLogLineWhenStartedFromItsMenu) {
  Edition(2);
  // A fixed clock makes the date and time fields comparable: 9:05:07 on 27 December 2026 is
  // written as 20261227 and 090507, leading zeros included.
  Clock::SetSource([] { return EncodeDate(2026, 12, 27) + EncodeTime(9, 5, 7, 0); });
  const String log = u"C:\\VOR\\DATA\\HLT\\HLTLOG.CSV";
  // The folder exists before the first call, so the missing file below is due to the start flag
  // and not to the folder.
  MakeFolder(u"C:\\VOR\\DATA\\HLT");
  C::InsertLogData(TPNoOperationType::pnotRegistUpdate, Info(), DB());
  EXPECT_FALSE(FileExists(log));  // no start flag: the database row only

  WriteFile(u"C:\\VOR\\COMMON\\JTPSTART", "[JTPSTART]\r\nJTPFLG=1\r\nSHORITCD=S01\r\n");
  TPNoAccessInfo info = Info();
  info.Note = u"a \"quoted\" note";
  C::InsertLogData(TPNoOperationType::pnotRegistUpdate, info, DB());
  C::InsertLogData(TPNoOperationType::pnotReference, Info(), DB());
  // Three database rows stand against two lines in the file, since the first call came before the
  // flag was set.
  EXPECT_EQ(LogRows().size(), 3u);
  // The file holds ANSI bytes with CRLF line ends, hence the conversion. S01 is the SHORITCD of
  // the start file, and the field after the menu name is the operation: 2 for pnotRegistUpdate, 1
  // for pnotReference.
  const std::string expected = ToAnsi(
      u"\"N\",\"123\",\"45\",\"WZ2WAO\",\"20261227\",\"090507\",\"S01\",\"\",\"社員情報\",\"2\","
      u"\"a \"quoted\" note\",\"00\",\"山田太郎\",\"1\"\r\n"
      u"\"N\",\"123\",\"45\",\"WZ2WAO\",\"20261227\",\"090507\",\"S01\",\"\",\"社員情報\",\"1\",\"\",\"00\","
      u"\"山田太郎\",\"1\"\r\n");
  EXPECT_EQ(ReadFile(log), expected);
}

TEST_F(PersonNumTest, OfficeEditionKeepsNumbersInTheOfficeFolderOfTheCompany) {
  Edition(2);
  // The folder name 00123045 is the office padded to five digits followed by the company padded to
  // three. The path is cut after WZ2AODTW and put in upper case, so the db part is dropped.
  const String dir = u"c:\\vor\\vordt\\00123045\\00\\wz2aodtw\\db";
  EXPECT_EQ(C::MakeSystemDataInfo(kOffice, kCompany, dir, false).FLocalStoreDirectoryPath,
            u"C:\\VOR\\VORDT\\00123045\\00\\WZ2AODTW");
  // The last flag switches the derivation off, and the path comes back as it was passed, lower
  // case included.
  EXPECT_EQ(C::MakeSystemDataInfo(kOffice, kCompany, dir, false, true).FLocalStoreDirectoryPath, dir);
  // Company 46 would need 00123046 in the path; without a match the result is empty.
  EXPECT_EQ(C::MakeSystemDataInfo(kOffice, 46, dir, false).FLocalStoreDirectoryPath, u"");
  ASSERT_EQ(C::WriteToPersonNumberStorage4NotOutputLog(kOffice, kCompany, u"G1", kNumber, dir, DB()), 0);
  // The file shows that the write itself uses the derived folder: it lies under WZ2AODTW and not
  // under db.
  EXPECT_TRUE(FileExists(u"C:\\VOR\\VORDT\\00123045\\00\\WZ2AODTW\\VORNRV\\00123_045__WZSYSTEM.dat"));
}

TEST_F(PersonNumTest, RetiredPersonsLoseTheKeyOfTheirCurrentRow) {
  // EXTRACTNO 2147483647 marks a person's current row. Person 1 has a past and a current one with
  // the same key, person 2 only a past one.
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, NAME, GUID_PERSONNO) VALUES (1, 1, 1, '旧', 'G1')");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, NAME, GUID_PERSONNO) VALUES (1, 2, 2147483647, '山田', 'G1')");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, NAME, GUID_PERSONNO) VALUES (2, 1, 1, '過去', 'G2')");
  Exec(
      u"INSERT INTO STKAZOKU (ID, MEMID, LNO, BEGINNO, EXTRACTNO, NAME, GUID_PERSONNO) "
      u"VALUES (7, 1, 2, 1, 2147483647, '花子', 'F7')");
  EXPECT_EQ(C::GetFamilyIDFromLno(1, 2, DB()), 7);
  EXPECT_EQ(C::GetFamilyIDFromLno(1, 3, DB()), -1);

  C::DeleteRetiredPNO(DB(), 2, -1, Info());  // no current row: nothing
  EXPECT_TRUE(LogRows().empty());
  // A family ID takes the key from that relative's row, while -1 stands for the employee. Both
  // calls are needed to clear both, and each logs one row.
  C::DeleteRetiredPNO(DB(), 1, 7, Info());
  C::DeleteRetiredPNO(DB(), 1, -1, Info());
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2u);
  // The logged name is read from the person's own row and not from the Info() passed in.
  EXPECT_EQ(rows[0].name, u"花子");
  EXPECT_EQ(rows[0].category, Category(TPNoOperationType::pnotDelete));
  EXPECT_EQ(rows[1].name, u"山田");
  // One employee row has lost its key, the current one of person 1. Past rows keep theirs, so G1
  // and G2 can still be found there.
  EXPECT_EQ(FirstText(DB(), u"SELECT COUNT(*) FROM STKIHON WHERE GUID_PERSONNO IS NULL"), u"1");
  EXPECT_EQ(FirstText(DB(), u"SELECT GUID_PERSONNO FROM STKIHON WHERE ID = 1 AND BEGINNO = 1"), u"G1");
  EXPECT_EQ(FirstText(DB(), u"SELECT GUID_PERSONNO FROM STKIHON WHERE ID = 2"), u"G2");
  EXPECT_EQ(FirstText(DB(), u"SELECT COUNT(*) FROM STKAZOKU WHERE GUID_PERSONNO IS NULL"), u"1");
}

TEST_F(PersonNumTest, KeyListsOfTheCompanyDatabase) {
  Exec(u"UPDATE KANYO SET GUID_PERSONNO = 'K1'");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, GUID_PERSONNO) VALUES (1, 1, 1, 'S1')");
  // The same key in two generations must be listed once. The two employees after it, with an empty
  // key and with NULL, must not be listed.
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, GUID_PERSONNO) VALUES (1, 2, 2147483647, 'S1')");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, GUID_PERSONNO) VALUES (2, 1, 2147483647, '')");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO) VALUES (3, 1, 2147483647)");
  Exec(u"INSERT INTO STKAZOKU (ID, MEMID, BEGINNO, EXTRACTNO, GUID_PERSONNO) VALUES (1, 1, 1, 2147483647, 'F1')");
  Exec(u"INSERT INTO ITAXZEI (ID, GUID_PERSONNO) VALUES (1, 'Z1')");
  Exec(u"INSERT INTO NENSTKZK (MEMID, ID, NENCHOYEAR, GUID_PERSONNO) VALUES (1, 1, 2018, 'N1')");
  auto guids = [](TssArray& ary) {
    std::vector<String> out;
    for (int i = 0; i < ary.Count(); ++i) out.push_back(static_cast<TPersonNumBaseInf*>(ary.GetObject(i))->GUID);
    return out;
  };
  TssArray ary;
  ary.SetIsOwner(true);
  // The result follows a fixed order of kinds (company, staff, family, Zeirishi), not the order in
  // which they are asked for: staff comes first here although it is named second.
  C::GetAllGuidPerson({TPNoKind::pnkZeirishi, TPNoKind::pnkStaff}, DB(), ary);
  EXPECT_EQ(guids(ary), (std::vector<String>{u"S1", u"Z1"}));
  // The array is filled before this call and must be replaced, not extended: appending would give
  // 2 + 4 = 6 keys.
  C::GetAllGuidPerson({TPNoKind::pnkCompanyDaihyo, TPNoKind::pnkStaff, TPNoKind::pnkFamily, TPNoKind::pnkZeirishi},
                      DB(), ary);
  EXPECT_EQ(guids(ary), (std::vector<String>{u"K1", u"S1", u"F1", u"Z1"}));
  // With true the family keys come from NENSTKZK (N1), with false from STKAZOKU (F1). The Zeirishi
  // key Z1 is in neither list.
  C::GetAllGuidPersonNoForGensen(DB(), ary, true);
  EXPECT_EQ(guids(ary), (std::vector<String>{u"K1", u"S1", u"N1"}));
  C::GetAllGuidPersonNoForGensen(DB(), ary, false);
  EXPECT_EQ(guids(ary), (std::vector<String>{u"K1", u"S1", u"F1"}));
}

// Of the three entries G1 has a number and the last has no key at all, so only G2 is reported.
TEST_F(PersonNumTest, PersonsWithAKeyButNoNumber) {
  ASSERT_EQ(C::WriteToPersonNumberStorage4NotOutputLog(kOffice, kCompany, u"G1", kNumber, Dir(), DB()), 0);
  TssArray input;
  input.SetIsOwner(true);
  for (const char16_t* guid : {u"G1", u"G2", u""}) {
    auto* p = new TPersonNumCheckInf();
    p->GUID = guid;
    p->Name = String(u"name of ") + guid;
    p->SetIsFamily(true);
    p->ID = 9;
    input.Add(p);
  }
  TssArray output;
  output.SetIsOwner(true);
  ASSERT_EQ(C::GetPnoEmptyErrorLst(kOffice, kCompany, Dir(), DB(), input, output), 0);
  ASSERT_EQ(output.Count(), 1);
  const auto* missing = static_cast<TPersonNumCheckInf*>(output.GetObject(0));
  // Both arrays own their objects; a pointer shared between them would be freed twice.
  EXPECT_NE(missing, input.GetObject(1));  // a copy
  EXPECT_EQ(missing->GUID, u"G2");
  EXPECT_TRUE(missing->IsFamily());
  EXPECT_EQ(missing->ID, 9);
  // Looking for missing numbers asks the vault without leaving a trace in the access log.
  EXPECT_TRUE(LogRows().empty());
}

// Another writer takes the number between this writer's read of MAX + 1 and its insert (on an
// attachment of its own, when the clock is asked for the row's date): the insert loses the key and
// the number is read again.
TEST_F(PersonNumTest, ALogNumberTakenBetweenReadAndInsertIsReadAgain) {
  // Takes number 0, so the next call reads 1 as its candidate, the number that the clock callback
  // gives away.
  C::InsertLogData(TPNoOperationType::pnotReference, Info(), DB());
  int tries = 0;
  // The clock is asked once per attempt. The first time, the other row takes number 1 and the
  // insert fails; the second attempt reads 2 and finds it free, so tries ends at 2.
  Clock::SetSource([&] {
    if (tries++ == 0) Exec(u"INSERT INTO PNOLOG (SEQ_LOG, NAME) VALUES (1, 'other')");
    return EncodeDate(2026, 12, 27);
  });
  C::InsertLogData(TPNoOperationType::pnotReference, Info(), DB());
  // The callback refers to the local counter, which is gone by the time TearDown runs, so it is
  // removed here.
  Clock::SetSource(nullptr);
  EXPECT_EQ(tries, 2);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].name, u"other");
  EXPECT_EQ(rows[2].seq, 2);
  EXPECT_EQ(rows[2].name, u"山田太郎");
}

// Two processes share the company file; this process touches the engine only after the writers
// have ended, so no child inherits a started engine.
class PnoLogProcessesTest : public test::CompanySuiteTest {
protected:
  static String DB() { return CompanyDB(45); }
};

TEST_F(PnoLogProcessesTest, TwoProcessesNumberTheirLogRowsApart) {
  const auto made = test::RunInChild(
      [this](test::ChildProcess::Channel&) {
        CreateCompany(45, u"個人番号");
        // Failed expectations in the child are not known to this process; they reach it as the
        // exit code.
        return ::testing::Test::HasFailure() ? 1 : 0;
      },
      std::chrono::seconds(240));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // Each writer reads MAX + 1 and inserts; the database gate lets one process attach at a time, so
  // their rows follow each other (the retry of a lost number is tested above, within one process).
  constexpr int kRows = 25;
  // Runs in the child. The exception text is sent back because the parent has to tell a refused
  // file from other failures, which an exit code of 1 alone would not show.
  auto writer = [](test::ChildProcess::Channel& ch) {
    try {
      for (int i = 0; i < kRows; ++i) C::InsertLogData(TPNoOperationType::pnotReference, TPNoAccessInfo(), DB());
      return 0;
    } catch (const std::exception& e) {
      ch.Send(e.what());
      return 1;
    }
  };
  test::ChildProcess first, second;
  first.Start(writer);
  second.Start(writer);
  const auto firstError = first.Receive(std::chrono::seconds(240));
  const auto secondError = second.Receive(std::chrono::seconds(240));
  // An engine that opens a file for one process only refuses the second writer's attachment.
  for (const auto& error : {firstError, secondError}) {
    // Both writers are waited for before the skip, so neither is still running when the test ends.
    if (error && error->find("I/O error during \"lock\" operation") != std::string::npos) {
      first.Wait(std::chrono::seconds(240));
      second.Wait(std::chrono::seconds(240));
      GTEST_SKIP() << "the embedded engine does not share company files between processes: " << *error;
    }
  }
  EXPECT_EQ(first.Wait(std::chrono::seconds(240)), 0) << firstError.value_or("");
  EXPECT_EQ(second.Wait(std::chrono::seconds(240)), 0) << secondError.value_or("");
  const String numbers = FirstText(DB(),
                                   u"SELECT COUNT(DISTINCT SEQ_LOG) || '/' || MIN(SEQ_LOG) || '/' || "
                                   u"MAX(SEQ_LOG) || '/' || COUNT(*) FROM PNOLOG");
  // Two writers with 25 rows each: 50 rows with 50 distinct numbers between 0 and 49, so none is
  // doubled and none left out.
  EXPECT_EQ(numbers, u"50/0/49/50");
}

TEST(PersonNumCommonTextTest, LocalStoreFolderOfTheOfficeEdition) {
  // The path must hold the joined codes, then 00, then WZ2AODTW, in either case of letters. What
  // follows is cut off and the drive is kept. Another company's folder, 01 in place of 00 and an
  // empty path each give an empty result.
  struct Case {
    const char16_t* dir;
    const char16_t* expected;
  } const cases[] = {
      {u"c:\\vor\\vordt\\00123045\\00\\wz2aodtw\\db\\045", u"C:\\VOR\\VORDT\\00123045\\00\\WZ2AODTW"},
      {u"D:\\VOR\\VORDT\\00123045\\00\\WZ2AODTW", u"D:\\VOR\\VORDT\\00123045\\00\\WZ2AODTW"},
      {u"C:\\VOR\\VORDT\\00123046\\00\\WZ2AODTW\\DB", u""},
      {u"C:\\VOR\\VORDT\\00123045\\01\\WZ2AODTW", u""},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(C::GetNrvDbPathAO(u"00123", u"045", c.dir), c.expected) << ToUtf8(c.dir);
}

TEST(PersonNumCommonTextTest, MessagesAndMaskedNumbers) {
  EXPECT_EQ(C::GetPNOErrorMsg(3030831),
            u"ＢＲＡＱから当パソコンに個人番号を移動していないため、\r\n個人番号の入力・閲覧等は行えません。(3030831)");
  EXPECT_EQ(C::GetPNOErrorMsg(931),
            u"個人番号の取得または更新に失敗しました。(931)\r\nネットワークの接続状況などをご確認ください。");
  // A code without a text of its own gets the general sentence with the number behind it.
  EXPECT_EQ(C::GetPNOErrorMsg(1), u"個人番号の取得または更新に失敗しました。(1)");
  EXPECT_TRUE(C::DspHLT_OffLineMsg(3030831));
  EXPECT_TRUE(C::DspHLT_OffLineMsg(831));
  EXPECT_FALSE(C::DspHLT_OffLineMsg(3030931));
  // Twelve digits become eight stars and the last four digits; eleven digits give an empty text
  // instead of a shorter mask.
  EXPECT_EQ(C::Get4LowerDigitsStr(u"123456789018"), u"********9018");
  EXPECT_EQ(C::Get4LowerDigitsStr(u"12345678901"), u"");
  EXPECT_TRUE(C::IsValidKojinNumber(u"123456789018"));
  EXPECT_TRUE(C::IsValidHojinNumber(u"9000000000000"));
}

TEST(PersonNumCommonTextTest, ACheckEntryIsOfOneKindAtMost) {
  TPersonNumCheckInf entry;
  entry.SetIsStaff(true);
  // Setting the same kind twice is allowed; only a second, different kind throws.
  entry.SetIsStaff(true);
  try {
    entry.SetIsFamily(true);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"不正なプロパティ指定（TPersonNumCheckInf）");
  }
  // Clearing a kind that is not set is accepted even while another one is.
  entry.SetIsFamily(false);
  entry.SetIsStaff(false);
  entry.SetIsZei(true);
  TPersonNumCheckInf copy;
  // The target already has a kind, so SetIsZei(true) on it would throw. Assign replaces the flags
  // as a whole and drops the old kind.
  copy.SetIsDaihyo(true);
  copy.Assign(entry);  // without the setters' test
  EXPECT_FALSE(copy.IsDaihyo());
  EXPECT_TRUE(copy.IsZei());
}

}  // namespace
}  // namespace wz
