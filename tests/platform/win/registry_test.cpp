/*
 * Tests TRegistry, which keeps keys and typed values in a stored hive shared by separate objects
 * and processes. A test opens a key, writes through it, and reads back through the same object, a
 * second one or a child process. Names match without case but are listed as first written. Paths
 * are resolved from the open key unless they start with a backslash, so tests close the key before
 * they name paths from the root.
 */
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class RegistryTest : public test::SuiteRootTest {};

TEST_F(RegistryTest, KeepsTypedValuesWithNamesWithoutCase) {
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(u"Software\\VOR\\Test", true));
  reg.WriteString(u"Name", u"給与 ");
  reg.WriteExpandString(u"Path", u"%TEMP%\\x");
  reg.WriteInteger(u"Count", -5);
  const uint8_t bytes[] = {0, 1, 2, 255};
  reg.WriteBinaryData(u"Blob", bytes, 4);
  reg.WriteMultiString(u"List", {u"a", u"bc"});
  reg.CloseKey();

  TRegistry other;  // a second object reads the stored hive
  other.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(other.OpenKey(u"SOFTWARE\\vor\\TEST", false));
  EXPECT_EQ(other.ReadString(u"NAME"), u"給与 ");
  EXPECT_EQ(other.ReadString(u"path"), u"%TEMP%\\x");  // stored unexpanded
  EXPECT_EQ(other.GetDataType(u"Path"), rdExpandString);
  EXPECT_EQ(other.ReadInteger(u"count"), -5);
  uint8_t back[8] = {};
  // The result is the number of bytes stored, 4, and not the 8 the buffer could take.
  EXPECT_EQ(other.ReadBinaryData(u"Blob", back, sizeof back), 4);
  EXPECT_EQ(back[3], 255);
  EXPECT_EQ(other.ReadMultiString(u"List"), (std::vector<String>{u"a", u"bc"}));
  // Values are listed in the order they were written, in the writer's spelling.
  EXPECT_EQ(other.GetValueNames(), (std::vector<String>{u"Name", u"Path", u"Count", u"Blob", u"List"}));
  EXPECT_EQ(other.CurrentPath(), u"SOFTWARE\\vor\\TEST");  // as the caller named it
  // A missing string reads as empty, whereas a missing integer throws, as the next test shows.
  EXPECT_EQ(other.ReadString(u"Missing"), u"");
}

TEST_F(RegistryTest, ReadersRefuseOtherTypesAndMissingNumbers) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"K", true));
  reg.WriteInteger(u"Num", 1);
  reg.WriteString(u"Text", u"1");
  // Turns a thrown error into its text. A call that does not throw yields "no error", so the
  // comparison fails with a readable message.
  auto message = [&](auto&& fn) {
    try {
      fn();
    } catch (const ERegistryException& e) {
      return e.Message();
    }
    return String(u"no error");
  };
  EXPECT_EQ(message([&] { reg.ReadString(u"Num"); }), u"'Num' のデータ型が無効です");
  EXPECT_EQ(message([&] { reg.ReadInteger(u"Text"); }), u"'Text' のデータ型が無効です");
  EXPECT_EQ(message([&] { reg.ReadInteger(u"None"); }), u"'None' のデータの取得に失敗しました");
  uint8_t small[1];
  EXPECT_EQ(message([&] { reg.ReadBinaryData(u"Text", small, 1); }), u"'Text' のデータ型が無効です");

  // A key opened read-only takes no values.
  TRegistry ro;
  ASSERT_TRUE(ro.OpenKeyReadOnly(u"K"));
  EXPECT_EQ(message([&] { ro.WriteString(u"X", u"y"); }), u"'X' のデータの設定に失敗しました");
  // Unlike a refused write, a refused delete does not throw but returns false.
  EXPECT_FALSE(ro.DeleteValue(u"Num"));
}

TEST_F(RegistryTest, KeysAreRelativeToTheOpenKeyUnlessRooted) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"A\\B", true));
  // C has no leading backslash, so it is created below the open key A\B.
  ASSERT_TRUE(reg.OpenKey(u"C", true));
  EXPECT_EQ(reg.CurrentPath(), u"A\\B\\C");
  ASSERT_TRUE(reg.OpenKey(u"\\D", true));
  EXPECT_EQ(reg.CurrentPath(), u"D");
  EXPECT_TRUE(reg.KeyExists(u"\\a\\b\\c"));
  EXPECT_FALSE(reg.OpenKey(u"\\Nope", false));
  EXPECT_EQ(reg.CurrentPath(), u"D");  // a failed open keeps the open key

  // With D still open, the names A and M below would be looked up under D.
  reg.CloseKey();
  // The last argument asks for the source to be deleted, so A must be gone afterwards.
  reg.MoveKey(u"A", u"M", true);
  EXPECT_FALSE(reg.KeyExists(u"A"));
  EXPECT_TRUE(reg.KeyExists(u"M\\B\\C"));
  EXPECT_TRUE(reg.DeleteKey(u"M"));  // whole subtree
  EXPECT_FALSE(reg.KeyExists(u"M\\B"));
}

TEST_F(RegistryTest, SaveAndRestoreAKeyThroughAFile) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"\\P\\Sub", true));
  reg.WriteString(u"v", u"1");
  reg.CloseKey();
  ASSERT_TRUE(reg.SaveKey(u"P", u"C:\\save.reg"));
  EXPECT_FALSE(reg.SaveKey(u"P", u"C:\\save.reg"));  // an existing file is refused
  ASSERT_TRUE(reg.OpenKey(u"P\\Sub", false));
  reg.WriteString(u"v", u"2");
  reg.WriteString(u"w", u"3");
  reg.CloseKey();
  // Restoring replaces the key and does not merge: v returns to the saved 1, and w, added after
  // the save, disappears.
  ASSERT_TRUE(reg.RestoreKey(u"P", u"C:\\save.reg"));
  ASSERT_TRUE(reg.OpenKey(u"P\\Sub", false));
  EXPECT_EQ(reg.ReadString(u"v"), u"1");
  EXPECT_FALSE(reg.ValueExists(u"w"));
}

// Writers in several processes at once: every value arrives and the hive stays readable.
TEST_F(RegistryTest, ConcurrentWritersInChildProcessesLoseNothing) {
  // The children write 4 * 25 = 100 values with distinct names, so a lower count means that one
  // process overwrote another's change.
  constexpr int kChildren = 4, kWrites = 25;
  std::vector<std::unique_ptr<test::ChildProcess>> children;
  for (int c = 0; c < kChildren; ++c) {
    children.push_back(std::make_unique<test::ChildProcess>());
    children.back()->Start([c](test::ChildProcess::Channel&) {
      TRegistry reg;
      if (!reg.OpenKey(u"Shared", true)) return 1;
      for (int i = 0; i < kWrites; ++i)
        reg.WriteInteger(AsciiToString("c" + std::to_string(c) + "_" + std::to_string(i)), i);
      return 0;
    });
  }
  // All children must have ended before the count is taken.
  for (auto& child : children) EXPECT_EQ(child->Wait(), 0);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Shared", false));
  EXPECT_EQ(reg.GetValueNames().size(), size_t(kChildren * kWrites));
  // This is the last write of the last child, c3_24 = 24, asked for in another case.
  EXPECT_EQ(reg.ReadInteger(u"C3_24"), 24);
}

}  // namespace
}  // namespace wz
