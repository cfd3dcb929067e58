#include "foundation/system/file_attributes.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class FileAttributesTest : public test::SuiteRootTest {};

// The stored bits need write access to the file, which only root has once it is read-only: the
// attribute was stored after the mode was set, so ordinary users lost hidden and system.
TEST_F(FileAttributesTest, AnOrdinaryUserStoresAttributesOfReadOnlyFiles) {
  WriteFile(u"C:\\A\\f.ini", "x");
  MakeFolder(u"C:\\A\\D");
  test::ChildResult r = test::RunUnprivileged(Root(), [](test::ChildProcess::Channel& ch) {
    struct Case {
      const char16_t* path;
      uint32_t set, expected;
    } cases[] = {
        {u"C:\\A\\f.ini", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
        {u"C:\\A\\f.ini", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM,  // stays read-only
         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM},
        {u"C:\\A\\f.ini", FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
        {u"C:\\A\\D", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY},
    };
    int failed = 0;
    for (const Case& c : cases) {
      uint32_t error = 0;
      const bool ok = SetFileAttributesOf(c.path, c.set, &error);
      const uint32_t got = GetFileAttributesOf(c.path);
      if (!ok || got != c.expected) {
        ch.Send(ToUtf8(c.path) + " set " + std::to_string(c.set) + ": ok " + std::to_string(ok) + " error " +
                std::to_string(error) + " got " + std::to_string(got));
        ++failed;
      }
    }
    return failed;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace wz
