/*
 * Checks how the product context answers from files laid under a suite root: edition,
 * terminal-server mode, care desk and office PC, plus plain functions for file names, name halves
 * and time-stamp IDs. Each fixture test starts from a fresh context with C:\WZ\WZ2.EXE as the host
 * program and then writes the INI files whose effect it asks about. The context is shared by the
 * whole process, so it is initialised again on the way out as well.
 */
#include <gtest/gtest.h>

#include "foundation/environment/installed_programs.h"
#include "foundation/environment/product_context.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exception.h"
#include "platform/win/clock.h"
#include "platform/win/module_path.h"
#include "suite_folders.h"
#include "support/suite_root.h"

namespace wz {
namespace {

// The host program runs from C:\WZ; the support programs are registered in the menu INI.
class ProductEnvironmentTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    test::FixedSuiteFolders::Install();
    FreeDotNetSysArray();
    InitProductContext();
    SetProgramFileName(u"C:\\WZ\\WZ2.EXE");
  }
  void TearDown() override {
    // The clock source is static, so one left in place would still answer in the tests that run
    // afterwards.
    Clock::SetSource(nullptr);
    InitProductContext();
    FreeDotNetSysArray();
    SuiteRootTest::TearDown();
  }

  // Sections pile up in menu_ and the whole INI is written again on each call, so programs
  // registered earlier stay registered. The empty MENU.EXE makes the path named in ExeNameXP
  // exist.
  void Register(const char* id, const char* version) {
    menu_ += std::string("[") + id + "]\r\nTitle=x\r\nVersion=" + version + "\r\nExeNameXP=C:\\" + id +
             "\\MENU.EXE\r\nAppDir=C:\\" + id + "\r\n";
    WriteFile(u"C:\\VOR\\SHARE\\tovra.ini", ToAnsi(FromUtf8(menu_)));
    WriteFile(u"C:\\" + FromUtf8(id) + u"\\MENU.EXE", "");
  }
  std::string menu_;
};

TEST_F(ProductEnvironmentTest, SoleProprietorProgramIdChangesOnlyKindsElevenToThirteen) {
  EXPECT_FALSE(IsSoleProprietorEdition(12));
  // The answer for kind 12 changes with no InitProductContext in between, so the missing file seen
  // by the first call must not be remembered.
  WriteFile(u"C:\\WZ\\WzProgID.inf", "[System]\r\nProgramID=otlvwz\r\n");
  EXPECT_TRUE(IsSoleProprietorEdition(12));
  EXPECT_EQ(GetEditionCode(12), u"OTLVWZOA");
  EXPECT_EQ(GetEditionCode(11), u"OTLVWZ");
  EXPECT_EQ(GetEditionCode(13), u"OTLVWZ");
  EXPECT_EQ(GetEditionName(12), u"ｗ74そらノート個人事業用");
  EXPECT_EQ(GetEditionName(13), u"会計事務所の業務");
  EXPECT_FALSE(IsSoleProprietorEdition(14));
  EXPECT_EQ(GetEditionCode(14), u"GQMISWZ");
  EXPECT_EQ(GetEditionName(14), u"ＧＱ２用");
}

TEST_F(ProductEnvironmentTest, TerminalServerModeIsReadOnce) {
  WriteFile(u"C:\\WZ\\Wz4SvCnf.ini", "[Control]\r\nMetaFrame=1\r\n");
  EXPECT_TRUE(IsTerminalServerMode());
  EXPECT_EQ(GetClientComputerName(), u"");  // no terminal-services library here
  // The changed setting stays unseen until InitProductContext drops the value held since the first
  // question.
  WriteFile(u"C:\\WZ\\Wz4SvCnf.ini", "[Control]\r\nMetaFrame=0\r\n");
  EXPECT_TRUE(IsTerminalServerMode());
  InitProductContext();
  EXPECT_FALSE(IsTerminalServerMode());
  const String name = GetClientComputerName();
  EXPECT_FALSE(name.empty());
  // Windows limits a NetBIOS computer name to 15 characters.
  EXPECT_LE(name.size(), 15u);
}

TEST_F(ProductEnvironmentTest, CareDeskNeedsTheProgramFromJune2017AndARealOffice) {
  EXPECT_FALSE(IsCareDeskAvailable(0, 12345, false));  // not installed
  Register("VORDQR21", "2017年05月版");
  EXPECT_FALSE(IsCareDeskAvailable(0, 12345, false));
  // Without this the INI would hold two [VORDQR21] sections, the May one first.
  menu_.clear();
  Register("VORDQR21", "2017年06月版");
  struct Case {
    uint8_t kind;
    int32_t office;
    bool skip, expected;
  };
  // Kinds 0 and 14 qualify, 1 and 11 do not. Offices 9999 and 99999 count as unreal, and setting
  // skip lifts that check, as the row {0, 9999, true, true} shows.
  const Case cases[] = {{0, 12345, false, true},  {14, 12345, false, true}, {0, 9999, false, false},
                        {0, 99999, false, false}, {0, 9999, true, true},    {1, 12345, false, false},
                        {11, 12345, false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsCareDeskAvailable(c.kind, c.office, c.skip), c.expected) << int(c.kind) << " " << c.office;

  EXPECT_EQ(GetCareDeskExePath(u"VORDQR21", 0), u"C:\\VORDQR21\\KORUBA\\KORUSIN.exe");
  EXPECT_EQ(GetCareDeskExePath(u"VORDQR21", 1), u"C:\\VORDQR21\\KORUBA\\KORUBA.exe");
  EXPECT_EQ(GetCareDeskExePath(u"VORDQR21", 2), u"");
  EXPECT_EQ(GetCareDeskExePath(u"vordqr21", 0), u"");  // the IDs are compared exactly
  EXPECT_EQ(GetCareDeskExePath(u"URAB21", 0), u"");    // not installed
}

TEST_F(ProductEnvironmentTest, OfficePcByTheSupportProgramsSetting) {
  EXPECT_FALSE(IsJimusyoPC());  // kind 0 without its program
  Register("VORDQR21", "2017年06月版");
  EXPECT_FALSE(IsJimusyoPC());  // no LuFaConf.ini
  WriteFile(u"C:\\VORDQR21\\lufa\\bin\\LuFaConf.ini", "[Settings]\r\nIsJimusyo=1\r\n");
  EXPECT_TRUE(IsJimusyoPC());
  // The value has to be exactly 1; 11 merely begins with it.
  WriteFile(u"C:\\VORDQR21\\lufa\\bin\\LuFaConf.ini", "[Settings]\r\nIsJimusyo=11\r\n");
  EXPECT_FALSE(IsJimusyoPC());
}

TEST(ProductNamesTest, CompanyFileNamesAndNameParts) {
  EXPECT_EQ(GetCompanyDBFileName(1), u"WZDT001.QDB");
  EXPECT_EQ(GetCompanyDBFileName(7), u"WZDT007.QDB");
  // Three digits is a minimum width, so a larger number lengthens the name instead of being cut.
  EXPECT_EQ(GetCompanyDBFileName(1234), u"WZDT1234.QDB");
  // Columns count a full-width character as two: ヤマダ takes 1 to 6, the blank 7 and タ 8 to 9, which
  // leaves one column that ロ cannot fit.
  EXPECT_EQ(GetNameFirstPart(u"ヤマダ タロウABCDEF"), u"ヤマダ タ");
  EXPECT_EQ(GetNameSecondPart(u"ヤマダ タロウABCDEF"), u"ウABCDEF");  // ロ straddles column 10
  // A double-width character across column 10 belongs to neither part.
  EXPECT_EQ(GetNameFirstPart(u"ABCDEFGHI山田"), u"ABCDEFGHI");
  EXPECT_EQ(GetNameSecondPart(u"ABCDEFGHI山田"), u"田");
}

TEST(TimeStampIdTest, Base36GroupsOfIdDateAndTime) {
  EXPECT_EQ(IntToBase36(0), u"0000");
  // Four base-36 digits hold 36^4 = 1679616 values, so 1679615 is the largest that fits and the
  // next one raises.
  EXPECT_EQ(IntToBase36(1679615), u"ZZZZ");
  EXPECT_THROW(IntToBase36(1679616), ERangeError);
  EXPECT_THROW(IntToBase36(-1), ERangeError);
  Clock::SetSource([] { return EncodeDate(2020, 8, 14) + EncodeTime(10, 5, 30, 0); });
  // Three groups of four digits: 003F is 3*36+15 = 123, 4AY6 is 200814 for the date as yymmdd, and
  // 25KI is 100530 for the time as hhmmss.
  EXPECT_EQ(MakeTimeStampID(123), u"003F4AY625KI");
  // The leading digits of a long ID are dropped, so 1000123 and 123 share a stamp within the same
  // second.
  EXPECT_EQ(MakeTimeStampID(1000123), u"003F4AY625KI");
  // The second number gets a group of its own between the ID and the date.
  EXPECT_EQ(MakeTimeStampID2(123, 1), u"003F00014AY625KI");
  EXPECT_THROW(MakeTimeStampID(-5), ERangeError);
  Clock::SetSource(nullptr);
}

}  // namespace
}  // namespace wz
