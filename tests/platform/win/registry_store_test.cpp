#include "platform/win/registry_store.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/win/registry.h"
#include "support/child_process.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class RegistryStoreTest : public test::SuiteRootTest {
protected:
  std::string HiveFile() const { return Root() + "/registry/HKEY_CURRENT_USER.reg"; }
  void WriteHive(const std::string& text) {
    ASSERT_TRUE(RegistryStore::CreateKey(HKEY_CURRENT_USER, u""));  // makes the folder
    std::ofstream(HiveFile(), std::ios::binary | std::ios::trunc) << text;
  }
  static String Chain(size_t levels) {
    String path;
    for (size_t i = 0; i < levels; ++i) path += i ? u"\\a" : u"a";
    return path;
  }
};

// A hive file with a key 300,000 levels deep once crashed every call (recursive teardown).
TEST_F(RegistryStoreTest, KeysBeyondTheDepthLimitAreDroppedOrRefused) {
  std::string deep = "WZREG 1\nK a";  // "\" stands escaped in the file
  for (int i = 1; i < 300000; ++i) deep += "\\\\a";
  WriteHive(deep + "\nV 4 01000000 x\nK Ok\nV 4 02000000 y\n");

  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Ok", false));
  EXPECT_EQ(reg.ReadInteger(u"y"), 2);
  EXPECT_FALSE(reg.KeyExists(u"\\a"));  // the key too deep is dropped with its values
  reg.WriteInteger(u"z", 3);            // writes the whole tree back

  EXPECT_FALSE(RegistryStore::CreateKey(HKEY_CURRENT_USER, u"b\\" + Chain(512)));
  EXPECT_TRUE(RegistryStore::CreateKey(HKEY_CURRENT_USER, u"b\\" + Chain(511)));
  reg.CloseKey();
  EXPECT_THROW(reg.CreateKey(u"c\\" + Chain(512)), ERegistryException);
  EXPECT_FALSE(reg.OpenKey(u"c\\" + Chain(512), true));
  EXPECT_TRUE(reg.KeyExists(u"b\\" + Chain(511)));
  EXPECT_FALSE(RegistryStore::CopyKey(HKEY_CURRENT_USER, u"b", u"d\\e"));  // would reach 513 levels
  EXPECT_FALSE(reg.KeyExists(u"d"));
  EXPECT_TRUE(RegistryStore::CopyKey(HKEY_CURRENT_USER, u"b", u"d"));
  EXPECT_TRUE(reg.KeyExists(u"d\\" + Chain(511)));

  EXPECT_TRUE(reg.DeleteKey(u"b"));  // the whole subtree, in one call
  EXPECT_FALSE(reg.KeyExists(u"b"));
  EXPECT_TRUE(reg.KeyExists(u"Ok"));
}

// 40,000 sibling keys once made each call take seconds: the file was parsed again on every call
// and each name looked up one by one.
TEST_F(RegistryStoreTest, ManySiblingsAreParsedOnceAndFoundByName) {
  std::string text = "WZREG 1\n";
  for (int i = 0; i < 40000; ++i) text += "K Many\\\\Key" + std::to_string(i) + "\nV 4 " + "01000000 v\n";
  WriteHive(text);
  const uint64_t before = RegistryStore::TEST_HiveParses();
  TRegistry reg;
  for (int i = 0; i < 40000; i += 97) {
    ASSERT_TRUE(reg.OpenKey(u"\\MANY\\key" + AsciiToString(std::to_string(i)), false)) << i;
    EXPECT_EQ(reg.ReadInteger(u"V"), 1);
  }
  EXPECT_EQ(RegistryStore::TEST_HiveParses() - before, 1u);
  ASSERT_TRUE(reg.OpenKey(u"\\Many", false));
  EXPECT_EQ(reg.GetKeyNames().size(), 40000u);
  EXPECT_EQ(reg.GetKeyNames()[39999], u"Key39999");  // in the order they were made
}

// The kept tree must never hide another process's write, even one that leaves the file's size
// as it was.
TEST_F(RegistryStoreTest, AWriteOfAnotherProcessIsSeen) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"K", true));
  reg.WriteString(u"v", u"1");
  EXPECT_EQ(reg.ReadString(u"v"), u"1");
  for (const char* next : {"2", "3"}) {
    test::ChildProcess child;
    child.Start([next](test::ChildProcess::Channel&) {
      TRegistry r;
      if (!r.OpenKey(u"K", false)) return 1;
      r.WriteString(u"v", AsciiToString(next));
      return 0;
    });
    ASSERT_EQ(child.Wait(), 0);
    EXPECT_EQ(reg.ReadString(u"v"), AsciiToString(next));
  }
  // A file written by hand (no header token) is read as it stands.
  std::ofstream(HiveFile(), std::ios::binary | std::ios::trunc) << "WZREG 1\nK K\nV 1 3400 v\n";
  EXPECT_EQ(reg.ReadString(u"v"), u"4");
}

TEST_F(RegistryStoreTest, HiveFilesArePrivateWhateverTheUmask) {
  const mode_t old = ::umask(0);
  TRegistry reg;
  const bool opened = reg.OpenKey(u"K", true);
  reg.WriteInteger(u"n", 1);
  ::umask(old);
  ASSERT_TRUE(opened);
  struct stat sb {};
  ASSERT_EQ(::stat(HiveFile().c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((Root() + "/registry").c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 0777, 0700u);

  ::chmod(HiveFile().c_str(), 0644);  // left so by an earlier build
  reg.WriteInteger(u"n", 2);
  ASSERT_EQ(::stat(HiveFile().c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace wz
