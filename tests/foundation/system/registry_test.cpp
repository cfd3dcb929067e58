#include "foundation/system/registry.h"

#include <gtest/gtest.h>

#include "platform/win/os_profile.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class TssRegistryTest : public test::SuiteRootTest {};

// Returns a fixed text if nothing is raised, so a missing exception shows up as a failed
// comparison. Exceptions of other types pass through.
template <class Fn>
String ErrorOf(Fn fn) {
  try {
    fn();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return u"no error";
}

TEST_F(TssRegistryTest, CreateKeyRaisesWithTheCallersKeyAndDeleteKeyTakesTheSubtree) {
  TssRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(reg.CreateKey(u"\\X\\Y\\Z"));
  ASSERT_TRUE(reg.OpenKey(u"X\\Y\\Z", false));
  reg.WriteString(u"v", u"1");
  reg.CloseKey();
  // X still contains Y\Z and a value, so this succeeds only if the whole subtree goes. Deleting it
  // again gives false and does not raise.
  EXPECT_TRUE(reg.DeleteKey(u"X"));
  EXPECT_FALSE(reg.KeyExists(u"X"));
  EXPECT_FALSE(reg.DeleteKey(u"X"));

  TssRegistry ro(0x20019);  // a read-only open key cannot take subkeys
  ASSERT_TRUE(ro.CreateKey(u"R"));
  ASSERT_TRUE(ro.OpenKey(u"R", false));
  // The message names the key as the caller passed it, Sub, without the open key R in front.
  EXPECT_EQ(ErrorOf([&] { ro.CreateKey(u"Sub"); }), u"キー Sub の作成に失敗しました");
}

TEST_F(TssRegistryTest, MoveKeyLeavesNoOldSubtree) {
  TssRegistry reg;
  reg.CreateKey(u"Old\\A");
  reg.CreateKey(u"Old\\B");
  // The last argument asks for the old key to be deleted after the copy, subkeys included.
  reg.MoveKey(u"Old", u"New", true);
  EXPECT_FALSE(reg.KeyExists(u"Old"));
  EXPECT_TRUE(reg.KeyExists(u"New\\A"));
  EXPECT_TRUE(reg.KeyExists(u"New\\B"));
}

TEST_F(TssRegistryTest, ProductKeyOpensWithoutCreatingUnderLocalMachine) {
  TssVORRegistry reg(u"WZ");
  EXPECT_EQ(reg.GetProductKey(), u"Software\\VOR\\WZ");
  // Under the machine key a missing subkey is not created. The plain registry below confirms that
  // not even the product key was left behind.
  EXPECT_FALSE(reg.OpenKey(u"Settings"));
  EXPECT_FALSE(reg.IsOpen());
  EXPECT_EQ(reg.SubKey(), u"");
  TRegistry plain;
  plain.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(plain.KeyExists(u"Software\\VOR\\WZ"));

  reg.SetRootKey(HKEY_CURRENT_USER);
  // Under the current user the same call creates what is missing.
  EXPECT_TRUE(reg.OpenKey(u"Settings"));
  reg.WriteInteger(u"Flag", 1);
  EXPECT_TRUE(reg.OpenKey(u"Settings"));  // the open subkey again
  // Only the subkey already open may be opened again; another one needs CloseKey first.
  EXPECT_EQ(ErrorOf([&] { reg.OpenKey(u"Other"); }), u"Open Error");
  plain.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(plain.OpenKey(u"Software\\VOR\\WZ\\Settings", false));
  EXPECT_EQ(plain.ReadInteger(u"Flag"), 1);

  // Under the machine key values are read only.
  TssVORRegistry machine(u"WZ");
  machine.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(machine.OpenKey(u"Settings"));
  // Changing the root key closes the open subkey, since it belongs to the old root.
  machine.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(machine.IsOpen());
}

// Absolute paths are refused because they would lead out of the product key, and so are an empty
// source for a move, loading hives, remote registries and roots such as HKEY_USERS. Without a
// product name no key can be opened.
TEST_F(TssRegistryTest, RefusedCallsRaiseTheirTexts) {
  TssVORRegistry reg(u"WZ");
  EXPECT_EQ(ErrorOf([&] { reg.CreateKey(u"\\X"); }), u"RelativeKey Only");
  EXPECT_EQ(ErrorOf([&] { reg.KeyExists(u"\\X"); }), u"RelativeKey Only");
  EXPECT_EQ(ErrorOf([&] { reg.MoveKey(u"A", u"\\B", false); }), u"RelativeKey Only");
  EXPECT_EQ(ErrorOf([&] { reg.MoveKey(u"", u"B", false); }), u"MoveKey Param Error");
  EXPECT_EQ(ErrorOf([&] { reg.LoadKey(u"A", u"f"); }), u"NotSuport Method");
  EXPECT_EQ(ErrorOf([&] { reg.RegistryConnect(u"\\\\pc"); }), u"NotSuport Method");
  reg.SetRootKey(HKEY_USERS);
  EXPECT_EQ(ErrorOf([&] { reg.OpenKey(u"A"); }), u"RootKey Error");
  TssVORRegistry nameless(u"");
  EXPECT_EQ(ErrorOf([&] { nameless.OpenKey(u"A"); }), u"Bad ProductName");
}

TEST_F(TssRegistryTest, KeysResolveBelowTheProductOrTheOpenSubkey) {
  TssVORRegistry reg(u"WZ");
  reg.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_TRUE(reg.CreateKey(u"A\\B\\C"));
  EXPECT_TRUE(reg.KeyExists(u"A\\B"));
  ASSERT_TRUE(reg.OpenKey(u"A"));
  EXPECT_TRUE(reg.KeyExists(u"B\\C"));  // relative to the open subkey
  EXPECT_TRUE(reg.DeleteKey(u"B"));
  EXPECT_FALSE(reg.KeyExists(u"B"));
  // DeleteProduct ignores the open subkey, whereas DeleteKey above took B relative to A.
  EXPECT_TRUE(reg.DeleteProduct());  // with a subkey open, still the whole product key
  reg.CloseKey();
  // An empty name means the product key itself, once no subkey is open.
  EXPECT_FALSE(reg.KeyExists(u""));
}

// Adds to a copy of the current profile, so its other settings stay as they were.
void GrantBackupPrivileges() {
  TOsProfile p = OsProfile::Get();
  p.TokenPrivileges.push_back(u"SeBackupPrivilege");
  p.TokenPrivileges.push_back(u"SeRestorePrivilege");
  OsProfile::Set(p);
}

TEST_F(TssRegistryTest, SaveAndRestoreNeedTheBackupPrivileges) {
  TssVORRegistry reg(u"WZ");
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(u"S"));
  EXPECT_EQ(ErrorOf([&] { reg.SaveKey(u"C:\\p.dat"); }), u"Privilege Error");
  EXPECT_EQ(ErrorOf([&] { reg.RestoreKey(u"C:\\p.dat"); }), u"Privilege Error");
  EXPECT_FALSE(reg.IsOpen());  // closed for the restore and left so
}

TEST_F(TssRegistryTest, SaveAndRestoreTheProductKeepTheOpenSubkey) {
  GrantBackupPrivileges();
  TssVORRegistry reg(u"WZ");
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(u"S"));
  reg.WriteString(u"v", u"saved");
  WriteFile(u"C:\\p.dat", "old file");  // replaced, not refused
  ASSERT_TRUE(reg.SaveKey(u"C:\\p.dat"));
  EXPECT_TRUE(reg.IsOpen());
  EXPECT_EQ(reg.SubKey(), u"S");
  reg.WriteString(u"v", u"changed");
  reg.CloseKey();
  // With the product deleted, the value read at the end can only come from the file.
  ASSERT_TRUE(reg.DeleteProduct());

  ASSERT_TRUE(reg.RestoreKey(u"C:\\p.dat"));
  ASSERT_TRUE(reg.OpenKey(u"S"));
  EXPECT_EQ(reg.ReadString(u"v"), u"saved");
}

TEST_F(TssRegistryTest, OnWindows9xKeysAreCreatedAndRestoredThroughATemporaryHive) {
  // Platform 1 with version 4.10 is Windows 98, where saving and restoring work without the
  // privileges the two tests before this one deal with.
  TOsProfile p = OsProfile::Get();
  p.PlatformId = 1;
  p.MajorVersion = 4;
  p.MinorVersion = 10;
  OsProfile::Set(p);
  TssVORRegistry reg(u"WZ");
  EXPECT_TRUE(reg.OpenKey(u"Machine"));  // created under the machine key too
  reg.CloseKey();
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(u"S"));
  reg.WriteString(u"v", u"saved");
  ASSERT_TRUE(reg.SaveKey(u"C:\\p.dat"));  // no privileges on this platform
  reg.WriteString(u"v", u"changed");
  reg.WriteString(u"extra", u"x");
  ASSERT_TRUE(reg.RestoreKey(u"C:\\p.dat"));
  // Read without another OpenKey: subkey S is open again after the restore.
  EXPECT_EQ(reg.ReadString(u"v"), u"saved");
  EXPECT_FALSE(reg.ValueExists(u"extra"));  // the product key was deleted first
  EXPECT_FALSE(TRegistry().KeyExists(u"\\LoadTmpVOR"));
}

}  // namespace
}  // namespace wz
