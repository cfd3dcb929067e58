/*
 * Checks what TssSystemInfo reports about the machine, the user, the temporary folder and UAC.
 * User, computer, processor and memory values come from the real host, so they are mostly checked
 * by bounds and relations, while screen, input method and Windows folder follow OsProfile. The
 * temporary folder and UAC tests change the environment, registry or profile step by step, each
 * step building on the last.
 */
#include "foundation/system/system_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "foundation/system/common_folder.h"
#include "platform/win/file_system.h"
#include "platform/win/os_profile.h"
#include "platform/win/registry.h"
#include "support/suite_root.h"

namespace wz {
namespace {

using SystemInfoTest = test::SuiteRootTest;

class FixedTemp : public TssCommonFolder {
public:
  FixedTemp() : TssCommonFolder(String()) {}
  String GetTempFolder() override { return u"C:\\VOR\\TEMP"; }
};

TEST_F(SystemInfoTest, MachineFactsAreRealAndProfileFactsComeFromTheProfile) {
  TssSystemInfo info;
  EXPECT_FALSE(info.UserName().empty());
  const String host = info.ComputerName();
  EXPECT_FALSE(host.empty());
  // 15 characters is the limit of a NetBIOS computer name.
  EXPECT_LE(host.size(), 15u);
  EXPECT_EQ(info.NumOfProcessors(), int32_t(::sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_GT(info.PhysicalMemEx(), 0);
  EXPECT_LE(info.AvailPhysMemEx(), info.PhysicalMemEx());
  EXPECT_GE(info.TotalPageFileEx(), info.PhysicalMemEx());
  EXPECT_GT(info.PhysicalMem(), 0u);
  // 545 and 544 are the Windows group numbers for users and administrators. Root on the host
  // counts as an administrator.
  EXPECT_TRUE(info.HasAuthority(545));
  if (::geteuid() == 0) {
    EXPECT_TRUE(info.HasAuthority(544));
  }
  EXPECT_FALSE(info.HasAuthority(12345));

  TOsProfile p = OsProfile::Get();
  p.ScreenWidth = 1024;
  p.ScreenHeight = 768;
  p.ImePresent = false;
  // The same info object sees the change, so these values are read at each call and not kept from
  // its construction.
  OsProfile::Set(p);
  EXPECT_EQ(info.ScreenWidth(), 1024);
  EXPECT_EQ(info.ScreenHeight(), 768);
  EXPECT_EQ(info.DefaultIme(), u"");
  EXPECT_EQ(info.Imes().Count(), 0);
  EXPECT_EQ(info.WindowsDir(), u"C:\\Windows");
}

TEST_F(SystemInfoTest, TempDirFallsBackToTheCommonTemporaryFolderAndMakesIt) {
  TssSystemInfo info;
  EXPECT_EQ(info.TempDir(), u"C:\\Windows\\Temp");
  // The order is TEMP, then TMP, then the common folder. Each step empties one source to expose
  // the next.
  OsProfile::SetEnv(u"TEMP", String());
  OsProfile::SetEnv(u"TMP", u"C:\\TMPX");
  EXPECT_EQ(info.TempDir(), u"C:\\TMPX");
  OsProfile::SetEnv(u"TMP", String());
  TaaCommonFolder::FreeObject();
  TssCommonFolder::SetObject(new FixedTemp());
  // Only the parent is made here; TempDir has to create TEMP itself.
  MakeFolder(u"C:\\VOR");
  EXPECT_EQ(info.TempDir(), u"C:\\VOR\\TEMP");
  EXPECT_TRUE(DirectoryExists(u"C:\\VOR\\TEMP"));
}

TEST_F(SystemInfoTest, UacFollowsThePolicyValue) {
  TssSystemInfo info;
  EXPECT_TRUE(info.UACEnabled());  // no policy key
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", true));
  reg.WriteInteger(u"EnableLUA", 0);
  EXPECT_FALSE(info.UACEnabled());
  reg.WriteString(u"EnableLUA", u"0");
  EXPECT_TRUE(info.UACEnabled());  // another type: on
  const uint8_t one = 1;
  reg.WriteBinaryData(u"EnableLUA", &one, 1);
  // A single binary byte raises, whereas the string before it simply counted as on.
  EXPECT_THROW(info.UACEnabled(), ERegistryException);
  TOsProfile p = OsProfile::Get();
  p.MajorVersion = 5;
  p.MinorVersion = 1;
  OsProfile::Set(p);
  // Windows XP has no UAC, so the answer is off, and the odd value still in the registry no longer
  // raises.
  EXPECT_FALSE(TssSystemInfo().UACEnabled());
}

}  // namespace
}  // namespace wz
