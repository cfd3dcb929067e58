/*
 * Checks the translation between Windows paths and host paths. A path is first made absolute and
 * tidied against a current folder kept apart from the host's own; drives and network shares then
 * become folders under the suite root, while Z: stands for the host's root. Existing names are
 * matched without regard to case. The last tests cover child processes and how the suite root is
 * found from the environment.
 */
#include "platform/win/path_mapper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/suite_root.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

using test::SuiteRootTest;

class PathMapperTest : public SuiteRootTest {};

TEST_F(PathMapperTest, NormalizesWindowsForms) {
  // Relative forms are resolved against this folder, and the small drive letter has to come out as
  // C.
  PathMapper::SetCurrentFolder(u"c:\\VOR\\DB");
  struct Case {
    // C:sub continues from the current folder, which is on C:, while E:sub starts at the root of
    // E:. Surplus .. steps stop at the root, so C:\..\..\x gives C:\x, and a path starting with /
    // stays in host form.
    String in, out;
  } cases[] = {
      {u"C:\\VOR\\DB\\007\\", u"C:\\VOR\\DB\\007"},
      {u"d:/a/./b/../c", u"D:\\a\\c"},
      {u"C:\\..\\..\\x", u"C:\\x"},
      {u"C:\\", u"C:\\"},
      {u"007\\KDN_DB.INI", u"C:\\VOR\\DB\\007\\KDN_DB.INI"},
      {u"..\\BIN", u"C:\\VOR\\BIN"},
      {u"\\TEMP", u"C:\\TEMP"},
      {u"C:sub", u"C:\\VOR\\DB\\sub"},
      {u"E:sub", u"E:\\sub"},
      {u"\\\\?\\C:\\long\\name", u"C:\\long\\name"},
      {u"\\\\server\\share\\a\\..\\b", u"\\\\server\\share\\b"},
      {u"/tmp/./x/../y", u"/tmp/y"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathMapper::Normalize(c.in), c.out) << ToUtf8(c.in);
}

TEST_F(PathMapperTest, MapsDrivesUncAndHostPaths) {
  EXPECT_EQ(PathMapper::ToHost(u"C:\\VOR\\x.ini"), Root() + "/drive_c/VOR/x.ini");
  // A drive's root maps to its folder without a closing slash, and the way back from drive_c adds
  // the backslash again.
  EXPECT_EQ(PathMapper::ToHost(u"d:\\"), Root() + "/drive_d");
  EXPECT_EQ(PathMapper::ToHost(u"\\\\srv\\share\\f"), Root() + "/unc/srv/share/f");
  EXPECT_EQ(PathMapper::ToHost(u"Z:\\etc\\hostname"), "/etc/hostname");
  EXPECT_EQ(PathMapper::ToHost(u"/etc/hostname"), "/etc/hostname");

  EXPECT_EQ(PathMapper::FromHost(Root() + "/drive_c/VOR/x.ini"), u"C:\\VOR\\x.ini");
  EXPECT_EQ(PathMapper::FromHost(Root() + "/drive_c"), u"C:\\");
  EXPECT_EQ(PathMapper::FromHost(Root() + "/unc/srv/share/f"), u"\\\\srv\\share\\f");
  EXPECT_EQ(PathMapper::FromHost("/usr/lib/../bin/"), u"Z:\\usr\\bin");
  EXPECT_EQ(PathMapper::FromHost("/"), u"Z:\\");

  const std::string elsewhere = Root() + "/elsewhere";
  // The letter may be given in either case, and the mapping has to hold in both directions.
  PathMapper::SetDriveFolder(u'q', elsewhere);
  EXPECT_EQ(PathMapper::ToHost(u"Q:\\a"), elsewhere + "/a");
  EXPECT_EQ(PathMapper::FromHost(elsewhere + "/a"), u"Q:\\a");
  PathMapper::SetDriveFolder(u'Z', "/nowhere");  // the host drive stays reserved
  EXPECT_EQ(PathMapper::ToHost(u"Z:\\a"), "/a");
}

TEST_F(PathMapperTest, MatchesExistingComponentsWithoutCaseAndKeepsNewSpelling) {
  MakeFolder(u"C:\\Vor\\Db");
  WriteFile(u"C:\\Vor\\Db\\Kdn_Cl.Ini", "x");
  // The result has the spelling found on disk, not the caller's, because the host may tell the two
  // apart.
  EXPECT_EQ(PathMapper::ToHost(u"c:\\VOR\\DB\\KDN_CL.INI"), Root() + "/drive_c/Vor/Db/Kdn_Cl.Ini");
  // Only the missing tail keeps the caller's spelling.
  EXPECT_EQ(PathMapper::ToHost(u"C:\\VOR\\db\\New\\File.TXT"), Root() + "/drive_c/Vor/Db/New/File.TXT");
  // Full-width and Japanese names fold as the file system does.
  MakeFolder(u"C:\\給与ＡＢ");
  EXPECT_EQ(PathMapper::ToHost(u"C:\\給与ａｂ\\x"), Root() + "/drive_c/給与ＡＢ/x");
  // An exact match wins over a case-folded one.
  std::filesystem::create_directories(Root() + "/drive_c/Vor/db");
  // Both Db and db exist now, so a search that took the first match without case could land in the
  // wrong folder.
  EXPECT_EQ(PathMapper::ToHost(u"C:\\Vor\\db"), Root() + "/drive_c/Vor/db");
}

TEST_F(PathMapperTest, ListsDrivesWithFolders) {
  std::filesystem::create_directories(Root() + "/drive_e");
  auto drives = PathMapper::Drives();
  // D has no folder and is left out, although a path on it can be mapped; Z is listed without a
  // folder of its own.
  EXPECT_EQ(drives, (std::vector<Char>{u'C', u'E', u'Z'}));
}

TEST_F(PathMapperTest, CurrentFolderIsProcessWideAndNeverTheHostsCwd) {
  const std::filesystem::path cwd = std::filesystem::current_path();
  PathMapper::SetCurrentFolder(u"C:\\VOR\\BIN\\");
  EXPECT_EQ(PathMapper::CurrentFolder(), u"C:\\VOR\\BIN");
  EXPECT_EQ(std::filesystem::current_path(), cwd);
  PathMapper::SetCurrentFolder(u"/tmp");
  // A host path given as the current folder reads back in its Windows form on Z:.
  EXPECT_EQ(PathMapper::CurrentFolder(), u"Z:\\tmp");
}

TEST_F(PathMapperTest, ChildProcessSeesTheSameSuiteRootAndReportsBack) {
  // The value the function returns becomes the child's exit code, and what it sends becomes the
  // output.
  auto r = test::RunInChild([&](test::ChildProcess::Channel& ch) {
    ch.Send(PathMapper::ToHost(u"C:\\x"));
    return 7;
  });
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_EQ(r.output, Root() + "/drive_c/x");

  auto thrown = test::RunInChild([](test::ChildProcess::Channel&) -> int { throw std::runtime_error("boom"); });
  // An exception in the child is turned into exit code 99 and a message, so a failing child cannot
  // pass for one that returned normally.
  EXPECT_EQ(thrown.exitCode, 99);
  EXPECT_EQ(thrown.output, "exception: boom");
}

// Where the suite lives when no program set it; never a shared folder like /tmp.
TEST_F(PathMapperTest, TheDefaultSuiteFolderFollowsTheEnvironment) {
  const std::string home = Root() + "/home", old = home + "/.wzsuite";
  // The order tried is WZ_SUITE_ROOT, an existing .wzsuite in HOME, wzsuite in XDG_DATA_HOME, then
  // .local/share/wzsuite in HOME. A relative XDG_DATA_HOME is passed over, and an empty variable
  // counts as unset, so the last case fails like the one before it.
  struct Case {
    const char *suite, *home, *data;
    bool oldSuite;
    std::string expected;  // empty: no folder, a clear error
  } cases[] = {
      {"/s/root", home.c_str(), "/d", true, "/s/root"},
      {nullptr, home.c_str(), "/d", true, old},  // an existing suite keeps its place
      {nullptr, home.c_str(), "/d", false, "/d/wzsuite"},
      {nullptr, home.c_str(), nullptr, false, home + "/.local/share/wzsuite"},
      {nullptr, home.c_str(), "relative", false, home + "/.local/share/wzsuite"},
      {nullptr, nullptr, "/d", false, "/d/wzsuite"},
      {nullptr, nullptr, nullptr, false, ""},
      {"", "", "", false, ""},
  };
  // Copied into strings, since the pointers from getenv may not survive the setenv calls below.
  const std::string saved[3] = {getenv("WZ_SUITE_ROOT") ? getenv("WZ_SUITE_ROOT") : "",
                                getenv("HOME") ? getenv("HOME") : "",
                                getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : ""};
  auto put = [](const char* name, const char* value) {
    // A null value removes the variable, which lets the cases tell unset from empty.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  for (const Case& c : cases) {
    std::error_code ec;
    // Clears the folder an earlier case may have made; with the error code given, a folder that is
    // not there does not throw.
    std::filesystem::remove_all(old, ec);
    if (c.oldSuite) std::filesystem::create_directories(old);
    put("WZ_SUITE_ROOT", c.suite);
    put("HOME", c.home);
    put("XDG_DATA_HOME", c.data);
    // Makes the next call read the environment again; otherwise the root found in an earlier case
    // could answer for this one.
    PathMapper::TEST_ForgetSuiteRoot();
    const std::string what = std::string(c.suite ? c.suite : "-") + " " + (c.home ? c.home : "-") + " " +
                             (c.data ? c.data : "-") + (c.oldSuite ? " old" : "");
    if (c.expected.empty()) {
      EXPECT_THROW(PathMapper::SuiteRoot(), ESuiteRootError) << what;
      EXPECT_THROW(PathMapper::ToHost(u"C:\\x"), ESuiteRootError) << what;
      // A host path outside the suite needs no suite root, so this direction has to work even when
      // none can be found.
      EXPECT_EQ(PathMapper::FromHost("/usr/lib"), u"Z:\\usr\\lib") << what;
    } else {
      EXPECT_EQ(PathMapper::SuiteRoot(), c.expected) << what;
    }
  }
  // The other tests share this environment, so it is put back; a variable that was empty before is
  // now unset.
  put("WZ_SUITE_ROOT", saved[0].empty() ? nullptr : saved[0].c_str());
  put("HOME", saved[1].empty() ? nullptr : saved[1].c_str());
  put("XDG_DATA_HOME", saved[2].empty() ? nullptr : saved[2].c_str());
}

}  // namespace
}  // namespace wz
