// The company-state object and the opener in this process, on real embedded Firebird files.
#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "foundation/environment/vorusr_inf.h"
#include "foundation/io/locked_ini_file.h"
#include "foundation/system/common_folder.h"
#include "interface/company/company_opener.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_proc.h"
#include "interface/link/kdn_conv_mutex.h"
#include "interface/link/kdn_files.h"
#include "platform/win/named_mutex.h"
#include "support/child_process.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/errors.h"

namespace wz::test {
namespace {

// Exercises company selection, opening and the values read along the way, on two company files
// made in SetUp and with the library's objects living in the test's own process. InitKanyo only
// selects a company; WZ_OPENDB selects and connects; WZ_CLOSEDB disconnects but leaves the
// selection. Tests therefore write their rows with ExecOnDB before the selecting or opening call
// that has to see them. DMWZInfo_Main and DMWZInfo_ClssProc are shared by the calls of a test, so
// state left by one call is what the next one meets.
class CompanyStateTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{1, u"第一商事"}, {2, u"第二工業"}});
    StartLibraryHere();
  }
  static String ClIni() { return String(kProgramFolder) + u"\\KDN_CL.INI"; }
};

TEST_F(CompanyStateTest, SelectingACompanyRecordsItsDataFolderForTheLinkSystem) {
  DMWZInfo_Main->InitKanyo(1, 0);
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 1);
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), CompanyDB(1));
  EXPECT_EQ(DMWZInfo_ClssProc->DBpath(), CompanyDB(1));
  TssIniFile ini(ClIni(), false);
  // The section is the company code padded to three digits, and the entry holds only the folder,
  // whereas NowDBPath names the database file in it.
  EXPECT_EQ(ini.ReadString(u"001", u"DbFolder", u""), String(kProgramFolder) + u"\\DB\\001");
  EXPECT_EQ(DMWZInfo_Main->GetDBPath(1), String(kProgramFolder) + u"\\DB\\001");
  EXPECT_EQ(DMWZInfo_Main->GetDBPath(5), u"") << "a folder that does not exist";
}

TEST_F(CompanyStateTest, SelectingACompanyTakesTheOfficeCodeOfThisInstallation) {
  DMWZInfo_Main->InitKanyo(1, 0);
  EXPECT_EQ(DMWZInfo_Main->PNOJimuCode(), -1) << "no office information file";
  TaaVorusrInf office(GetCommonFolder()->DataFolder());
  office.SetJimsyoCode(4321);
  ASSERT_TRUE(office.Write(false));
  // The code is taken at selection: the office file is written after company 1 was selected, and
  // selecting company 2 picks up 4321.
  DMWZInfo_Main->InitKanyo(2, 0);
  EXPECT_EQ(DMWZInfo_Main->PNOJimuCode(), 4321);
}

TEST_F(CompanyStateTest, CompanyDataFolderRule) {
  struct Case {
    const char16_t* entry;
    String folder;
  } cases[] = {{u"localhost:C:\\Data\\DB\\007\\", u"C:\\Data\\DB\\007"},
               {u"D:\\Other\\", u"D:\\Other"},
               {nullptr, String(kProgramFolder) + u"\\DB\\007"}};
  for (const Case& c : cases) {
    if (c.entry != nullptr)
      WriteKdnClIni(u"007", u"DbFolder", c.entry);
    else
      WriteFile(ClIni(), "");
    EXPECT_EQ(GetCompanyDBFolder(7), c.folder);
  }
}

TEST_F(CompanyStateTest, ACompanyMissingFromTheListOnKindZeroRaisesAndKeepsTheSelection) {
  DMWZInfo_Main->InitKanyo(1, 0);
  EXPECT_THROW(DMWZInfo_Main->InitKanyo(8, 0), Exception);
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 1);
  // On kind 1 the same unlisted company 8 is accepted and becomes the selection, with an empty
  // path in place of an error.
  DMWZInfo_Main->DeclareSysKind(1);
  DMWZInfo_Main->InitKanyo(8, 0);
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 8);
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"");
}

TEST_F(CompanyStateTest, OpeningTheOpenCompanyAgainDoesNothing) {
  WZ_OPENDB(1, 0);
  ASSERT_TRUE(WZ_ISDBOPEN());
  // Emptying the file sets a trap: selecting the company would write DbFolder again, so an entry
  // that stays missing proves that the second call stopped early.
  WriteFile(ClIni(), "");
  WZ_OPENDB(1, 5);  // the group code is not compared
  TssIniFile ini(ClIni(), false);
  EXPECT_EQ(ini.ReadString(u"001", u"DbFolder", u""), u"") << "the company was not selected again";
  WZ_CLOSEDB();
  EXPECT_FALSE(WZ_ISDBOPEN());
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 1) << "closing keeps the selection";
}

TEST_F(CompanyStateTest, OpensWhileAnotherProcessHoldsTheConversionMutexAndReleasesItAfter) {
  ChildProcess holder;
  holder.Start([](ChildProcess::Channel& out) {
    NamedMutex mutex;
    out.Send(mutex.Create(u"Global\\CAN_KDNCONV") ? "held" : "not held");
    ::sleep(30);
    return 0;
  });
  // Waiting for the child's message makes sure that it owns the mutex before the opening starts;
  // otherwise the opening could run first and meet no holder.
  ASSERT_EQ(holder.Receive(), std::optional<std::string>("held"));
  WZ_OPENDB(1, 0);
  EXPECT_TRUE(WZ_ISDBOPEN());
  EXPECT_FALSE(KdnConvMutexHeld());
}

TEST_F(CompanyStateTest, TheMutexIsReleasedWhenOpeningRaises) {
  DMWZInfo_Main->DeclareSysKind(2);  // no server configuration: the connection fails
  EXPECT_THROW(WZ_OPENDB(1, 0), Exception);
  EXPECT_FALSE(KdnConvMutexHeld());
  // The name can be checked here because no other process holds the mutex, unlike in the test
  // before, where the child keeps it in existence.
  EXPECT_FALSE(NamedMutex::Exists(u"Global\\CAN_KDNCONV"));
}

// Values kept for the load answer for the company that filled them only until another company
// is selected.
TEST_F(CompanyStateTest, AnotherCompanyDoesNotAnswerFromThePreviousCompanysCaches) {
  ExecOnDB(CompanyDB(1),
           u"UPDATE KANYO SET TIMEDIV = '2', NENCHODIV = '2', TOVNAMEA = 'A社残業' "
           u"WHERE EXTRACTNO = 2147483647");
  WZ_OPENDB(1, 0);
  // Both switches are read here on purpose, to fill the caches with false. Company 2 answers true
  // to both, so a value carried over would show.
  EXPECT_FALSE(DMWZInfo_Main->TreatAsTime60());
  EXPECT_FALSE(DMWZInfo_Main->NenchoIsPaydateBase());
  TKDNCLSS_Company_Rec defaults{};
  ASSERT_TRUE(DMWZInfo_ClssProc->GetCompanyInfo(defaults));
  EXPECT_EQ(std::u16string(defaults.TOVNAME[0]), u"A社残業");

  WZ_CLOSEDB();
  WZ_OPENDB(2, 0);
  EXPECT_TRUE(DMWZInfo_Main->TreatAsTime60());
  EXPECT_TRUE(DMWZInfo_Main->NenchoIsPaydateBase());
  ASSERT_TRUE(DMWZInfo_ClssProc->GetCompanyInfo(defaults));
  EXPECT_EQ(std::u16string(defaults.TOVNAME[0]), u"普通残業");

  // Within one company the value lasts: a change is not seen until another company is selected.
  ExecOnDB(CompanyDB(2), u"UPDATE KANYO SET TIMEDIV = '2' WHERE EXTRACTNO = 2147483647");
  EXPECT_TRUE(DMWZInfo_Main->TreatAsTime60());
}

TEST_F(CompanyStateTest, CompanyListKeepsOnlyUsableCompanies) {
  // No processing year: not listed, found with an empty name.
  ExecOnDB(CompanyDB(2), u"UPDATE KANYO SET SYSTEMYEAR = NULL WHERE EXTRACTNO = 2147483647");
  // A newer failed conversion after the successful one: not converted.
  CreateCompany(3, u"第三");
  ExecOnDB(CompanyDB(3),
           u"INSERT INTO DB_CONVERTLOG (SEQ_LOG, IS_SUCCESS, CAT_PROC, INNER_VERSION, CAT_CONVERT) "
           u"VALUES (100, 0, 99, '201506', 2)");
  TKDN_List codes(sizeof(TStr3));
  DMWZInfo_Main->GetKanyoList(codes);
  ASSERT_EQ(codes.Count(), 1);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(codes.Items(0))), u"001");
  EXPECT_TRUE(DMWZInfo_Main->IsExistKanyo(1));
  EXPECT_FALSE(DMWZInfo_Main->IsExistKanyo(2));
  EXPECT_FALSE(DMWZInfo_Main->IsExistKanyo(3));
  TWZ_Kanyo_Rec rec{};
  // A true result does not mean that the company is usable: IsExistKanyo denies company 2, yet its
  // record is filled with the code and an empty name.
  EXPECT_TRUE(DMWZInfo_Main->GetKanyoRec(2, rec));
  EXPECT_EQ(rec.Code, 2);
  EXPECT_EQ(rec.Name[0], u'\0');
  EXPECT_FALSE(DMWZInfo_Main->GetKanyoRec(9, rec));
}

TEST_F(CompanyStateTest, PayDatesOfTheSelectedCompany) {
  ExecOnDB(CompanyDB(1),
           u"INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID) VALUES "
           u"(1, '2020-05-01', '2020-05-25', '1', 3)");
  ExecOnDB(CompanyDB(1),
           u"INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID) VALUES "
           u"(2, '2020-06-01', '2020-06-25', '1', 4)");
  WZ_OPENDB(1, 0);
  // The month is year times 100 plus month, taken from the newest SUPM: 2020 * 100 + 6 = 202006.
  EXPECT_EQ(DMWZInfo_Main->GetLastProcYM(), 202006);
  TWz_StfRelDate_Rec rec{};
  // The second argument picks by SYSID: 3 finds the May row, while -1 takes the newest row of
  // either SYSID. With 9 nothing matches, and the reused record is reset to date 0 and ID -1
  // instead of keeping the June values.
  DMWZInfo_Main->LatestSaPaydate(rec, 3);
  EXPECT_EQ(rec.RelDate, 20200525);
  EXPECT_EQ(rec.RelDateID, 1);
  DMWZInfo_Main->LatestSaPaydate(rec, -1);
  EXPECT_EQ(rec.RelDate, 20200625);
  DMWZInfo_Main->LatestSaPaydate(rec, 9);
  EXPECT_EQ(rec.RelDate, 0);
  EXPECT_EQ(rec.RelDateID, -1);
  DMWZInfo_Main->LatestBoPaydate(rec, -1);
  EXPECT_EQ(rec.RelDate, 0);
  EXPECT_FALSE(DMWZInfo_Main->IsSaCalcNow(-5));
  EXPECT_TRUE(DMWZInfo_Main->IsSaCalcNow(3));
  EXPECT_FALSE(DMWZInfo_Main->IsBoCalcNow(3));
  EXPECT_TRUE(DMWZInfo_Main->CurrentBoPayMonth()->IsEmpty());
}

TEST_F(CompanyStateTest, CompanyDefaultsTakeTheRatesInForce) {
  // Without pay dates the newest earlier-rate date decides: 2024-03-01; the next change 2025-03-01.
  WZ_OPENDB(1, 0);
  const TWZ_CLSS_Rec& k = DMWZInfo_ClssProc->KanyoClssRec();
  EXPECT_EQ(k.KKENPOTODOFUCD, 13);
  // The OLD fields hold the rates dated 2024-03-01 and the fields without the prefix those of
  // 2025-03-01, so a rate must be read together with the date of its own set.
  EXPECT_EQ(k.OLDKKENPOSEKOUDATE, 20240301);
  EXPECT_EQ(k.KKENPOSEKOUDATE, 20250301);
  EXPECT_EQ(k.OLDSECKKENPOCOPER.Raw, 992600);
  EXPECT_EQ(k.OLDSECKKENPOJYUPER.Raw, 496300);
  EXPECT_EQ(k.SECKKENPOCOPER.Raw, 982600);
  // A rate without a value holds kNoValueCurr, so code that calculates with it has to compare
  // against that first.
  EXPECT_EQ(k.SECKKENPOTOKCOPER.Raw, kNoValueCurr.Raw);
  EXPECT_EQ(std::u16string(k.TOVNAME[1]), u"深夜残業");
  EXPECT_EQ(k.TOVPER[0].Raw, 1250000);
  EXPECT_EQ(k.KOYOUHOREST, 5);
}

TEST_F(CompanyStateTest, AnEarlySalaryPayDateLooksUpTheRatesOfApril2003) {
  ExecOnDB(CompanyDB(1),
           u"INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID) VALUES "
           u"(1, '2002-05-01', '2002-05-25', '1', 1)");
  // The pay date 2002-05-25 lies before April 2003, yet the date in force becomes 2003-04-01. The
  // row has to be there before InitKanyo, which is the only call made before the answer is
  // checked.
  ExecOnDB(CompanyDB(1), u"INSERT INTO OLDRATE (SEKOUDATE) VALUES ('2003-04-01')");
  DMWZInfo_Main->InitKanyo(1, 0);
  EXPECT_EQ(DMWZInfo_Main->ShahoSekouDateNow()->SeirekiINT(), 20030401);
}

TEST_F(CompanyStateTest, ACompanyWithoutItsSettingsRowAnswersTheDefaults) {
  ExecOnDB(CompanyDB(2), u"DELETE FROM KANYO");
  DMWZInfo_Main->InitKanyo(2, 0);
  EXPECT_TRUE(DMWZInfo_Main->TreatAsTime60());
  EXPECT_TRUE(DMWZInfo_Main->NenchoIsPaydateBase());
  // CurrentYear still returns an object without the settings row; it is empty, so callers test
  // IsEmpty.
  EXPECT_TRUE(DMWZInfo_Main->CurrentYear()->IsEmpty());
  EXPECT_FALSE(DMWZInfo_Main->IsDemoCompany());
  EXPECT_FALSE(DMWZInfo_Main->CanEntryStaff());
  // The rate date does not depend on the settings row and is the same as for a company that has
  // one but no pay dates.
  EXPECT_EQ(DMWZInfo_Main->ShahoSekouDateNow()->SeirekiINT(), 20240301);
}

}  // namespace
}  // namespace wz::test
