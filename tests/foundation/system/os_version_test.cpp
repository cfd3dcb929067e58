/*
 * Tests Windows version queries, environment variables and token privileges against a simulated
 * system profile, and then a few process helpers. TssOSVer, the environment and SetTokenPrivilege
 * all answer from OsProfile, which is shared by the whole process: a test sets a profile, asks its
 * questions, and the fixture resets it afterwards. The remaining tests cover the floating-point
 * control word, waiting while messages are pumped, and class-name checks.
 */
#include "foundation/system/os_version.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <chrono>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

#include "foundation/containers/wz_class_base.h"
#include "foundation/system/process_routines.h"
#include "platform/rtl/process_messages.h"
#include "platform/win/os_profile.h"

namespace wz {
namespace {

class OsProfileTest : public ::testing::Test {
protected:
  // Without the reset a changed profile would carry over into later tests.
  void TearDown() override { OsProfile::Reset(); }
  // Fields not named here keep the defaults of a new TOsProfile, whatever an earlier profile held.
  static void Use(uint32_t platform, uint32_t major, uint32_t minor, const String& productType) {
    TOsProfile p;
    p.PlatformId = platform;
    p.MajorVersion = major;
    p.MinorVersion = minor;
    p.ProductType = productType;
    OsProfile::Set(p);
  }
};

TEST_F(OsProfileTest, DefaultIsWindows10Workstation) {
  TssOSVer v;
  EXPECT_TRUE(v.isWinNT());
  EXPECT_TRUE(v.isWin10());
  EXPECT_TRUE(v.isNTWorkstation());
  EXPECT_FALSE(v.isWin2016());
  EXPECT_TRUE(v.isAboveWinXP() && v.isAboveWin7() && v.isAboveWin8_1() && v.isAboveWin10());
  EXPECT_FALSE(v.isWin2000());
  EXPECT_FALSE(v.isHomeEdition());
  EXPECT_TRUE(v.is64bitOS());
  TOsProfile p = OsProfile::Get();
  EXPECT_EQ(p.PixelsPerInch, 96);
  EXPECT_EQ(p.ScreenWidth, 1920);
  EXPECT_EQ(p.ScreenHeight, 1080);
  EXPECT_TRUE(p.ImePresent);
  EXPECT_FALSE(p.ThemesActive);
}

TEST_F(OsProfileTest, VersionPredicates) {
  // An empty product type is neither workstation nor server: version 6.1 then fails both isWin7
  // and isWin2008R2 but passes isAboveWin7, which goes by the version alone. Windows ME answers to
  // both isWin98 and isWinME.
  struct Case {
    uint32_t platform, major, minor;
    const char16_t* type;
    bool (TssOSVer::*predicate)() const;
    bool expected;
  } cases[] = {
      {2, 6, 2, u"WinNT", &TssOSVer::isWin8, true},  // 8.1 without a manifest reports 6.2
      {2, 6, 2, u"WinNT", &TssOSVer::isAboveWin8_1, false},
      {2, 6, 1, u"ServerNT", &TssOSVer::isWin2008R2, true},
      {2, 6, 1, u"ServerNT", &TssOSVer::isWin7, false},
      {2, 6, 1, u"lanmannt", &TssOSVer::isNTServer, true},
      {2, 6, 1, u"", &TssOSVer::isWin2008R2, false},
      {2, 6, 1, u"", &TssOSVer::isWin7, false},
      {2, 6, 1, u"", &TssOSVer::isAboveWin7, true},
      {2, 5, 0, u"", &TssOSVer::isWin2000, true},
      {2, 5, 0, u"WinNT", &TssOSVer::isAboveWinXP, false},
      {2, 5, 1, u"WinNT", &TssOSVer::isWinXP, true},
      {1, 4, 90, u"", &TssOSVer::isWin98, true},  // ME
      {1, 4, 90, u"", &TssOSVer::isWinME, true},
      {1, 4, 0, u"", &TssOSVer::isWin95, true},
      {1, 4, 0, u"", &TssOSVer::isWinNT, false},
      {2, 10, 0, u"ServerNT", &TssOSVer::isWin2016, true},
  };
  // A new TssOSVer is made after each profile change, and the member pointer lets one table cover
  // many predicates.
  for (const auto& c : cases) {
    Use(c.platform, c.major, c.minor, c.type);
    TssOSVer v;
    EXPECT_EQ((v.*c.predicate)(), c.expected) << c.major << "." << c.minor << " " << ToUtf8(c.type);
  }
}

TEST_F(OsProfileTest, HomeEditionBuildAndServicePack) {
  TOsProfile p;
  p.MajorVersion = 5;
  p.MinorVersion = 1;
  p.HomeEdition = true;
  p.CSDVersion = String(200, u'x');
  p.ServicePackMajor = 3;
  OsProfile::Set(p);
  TssOSVer xp;
  EXPECT_TRUE(xp.isWinXPHome());
  // The 200 characters are cut to 128.
  EXPECT_EQ(xp.CSDVersion().size(), 128u);
  EXPECT_EQ(xp.ServicePackMajor(), 3);
  p.MinorVersion = 0;
  OsProfile::Set(p);
  // The home flag is still set in the profile but does not count for version 5.0.
  EXPECT_FALSE(TssOSVer().isHomeEdition());  // below 5.1
  p.PlatformId = 1;
  p.MajorVersion = 4;
  // On Windows 9x the high word repeats the version, here 4.0, so only the low word can be taken
  // as the build.
  p.BuildNumber = 0x04000457;  // low word 1111
  OsProfile::Set(p);
  TssOSVer osr2;
  EXPECT_TRUE(osr2.isOSR2());
  // The profile still says 3, but off NT the service pack number is not passed on.
  EXPECT_EQ(osr2.ServicePackMajor(), 0);  // no extended record off NT
}

// Names are looked up without regard to case, PATH is separated by semicolons, and the host's own
// HOME does not show through. Setting an empty value clears a variable until Reset brings the
// default back.
TEST_F(OsProfileTest, WindowsFormEnvironment) {
  EXPECT_EQ(OsProfile::GetEnv(u"ComSpec"), u"C:\\Windows\\system32\\cmd.exe");
  EXPECT_EQ(OsProfile::GetEnv(u"systemdrive"), u"C:");
  EXPECT_EQ(OsProfile::GetEnv(u"TMP"), u"C:\\Windows\\Temp");
  EXPECT_EQ(OsProfile::GetEnv(u"ProgramW6432"), u"C:\\Program Files");
  EXPECT_NE(OsProfile::GetEnv(u"PATH").find(u';'), String::npos);
  EXPECT_EQ(OsProfile::GetEnv(u"HOME"), u"");
  OsProfile::SetEnv(u"comspec", u"D:\\WINNT\\cmd.exe");
  OsProfile::SetEnv(u"New", u"1");
  EXPECT_EQ(OsProfile::GetEnv(u"COMSPEC"), u"D:\\WINNT\\cmd.exe");
  EXPECT_EQ(OsProfile::GetEnv(u"NEW"), u"1");
  OsProfile::SetEnv(u"TEMP", u"");
  EXPECT_EQ(OsProfile::GetEnv(u"TEMP"), u"");
  OsProfile::Reset();
  EXPECT_EQ(OsProfile::GetEnv(u"TEMP"), u"C:\\Windows\\Temp");
}

TEST_F(OsProfileTest, TokenPrivileges) {
  // 2 is the Windows attribute that enables a privilege, and 0 disables it. Both succeed only if
  // the token holds the privilege, whose name is matched without regard to case.
  EXPECT_TRUE(SetTokenPrivilege(u"SeShutdownPrivilege", 2));
  EXPECT_FALSE(SetTokenPrivilege(u"SeBackupPrivilege", 2));  // a standard user's token lacks it
  EXPECT_FALSE(SetTokenPrivilege(u"NoSuchPrivilege", 2));
  TOsProfile p;
  p.TokenPrivileges.push_back(u"SeBackupPrivilege");
  OsProfile::Set(p);
  EXPECT_TRUE(SetTokenPrivilege(u"sebackupprivilege", 0));
}

TEST(ProcessRoutinesTest, ResetFpuControlWordSetsRoundingAndNoTraps) {
  // Rounding and, below, precision start out wrong on purpose, so that the reset has something to
  // put right.
  std::fesetround(FE_UPWARD);
#if defined(__x86_64__) || defined(__i386__)
  fpu_control_t cw;
  _FPU_GETCW(cw);
  // The extended setting has both precision bits on, so they are cleared before the double setting
  // is put in.
  cw = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | _FPU_DOUBLE);
  _FPU_SETCW(cw);
#endif
  ResetFPUControlWord();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  _FPU_GETCW(cw);
  EXPECT_EQ(cw & _FPU_EXTENDED, _FPU_EXTENDED);
  EXPECT_EQ(cw & 0x3F, 0x3F);  // every exception masked
#endif
  // volatile keeps the compiler from working out the division in advance; it has to happen at run
  // time.
  volatile double zero = 0;
  EXPECT_TRUE(std::isinf(1.0 / zero));  // no trap
  // A tie goes to the even neighbour, 2. The upward mode set at the start would have given 3.
  EXPECT_EQ(std::nearbyint(2.5), 2.0);
}

TEST(ProcessRoutinesTest, WaitWithMessagesPumpsAtLeastOnce) {
  int pumps = 0;
  SetProcessMessagesHook([&] { ++pumps; });
  WaitWithMessages(0);
  EXPECT_GE(pumps, 1);
  auto start = std::chrono::steady_clock::now();
  WaitWithMessages(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  // The first wait gives at least one pump, so the 20 ms wait has to pump repeatedly and not just
  // once before it sleeps.
  EXPECT_GT(pumps, 2);
  // The hook refers to a local counter and must be gone before the test returns. The last wait
  // shows that waiting works without a hook.
  SetProcessMessagesHook(nullptr);
  WaitWithMessages(0);
}

// The name given to WZ_CLASS differs from the C++ name, and it is the given one that ClassName and
// IsClassNameOf use.
class TBaseForm : public TWzClassBase {
  WZ_CLASS(TssFormFmBase, TWzClassBase)
};
class TMainForm : public TBaseForm {
  WZ_CLASS(TssMainFmBase, TBaseForm)
};

TEST(ProcessRoutinesTest, SmallRoutines) {
  EInOutError e = CreateInOutError(32);
  EXPECT_EQ(e.Message(), u"I/Oエラー (32)");
  EXPECT_EQ(e.ErrorCode(), 32);
  EXPECT_FALSE(IsDllModule());  // these tests run in the main program
  TMainForm form;
  // The object's own class and its ancestors are compared, ignoring case. A null object matches
  // nothing, not even the root class.
  EXPECT_TRUE(IsClassNameOf(&form, u"tssformfmbase"));
  EXPECT_TRUE(IsClassNameOf(&form, u"TSSMAINFMBASE"));
  EXPECT_FALSE(IsClassNameOf(&form, u"TssDlgFmBase"));
  EXPECT_FALSE(IsClassNameOf(nullptr, u"TObject"));
  EXPECT_EQ(form.ClassName(), u"TssMainFmBase");
}

}  // namespace
}  // namespace wz
