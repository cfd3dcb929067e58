// The library as a host outside the repository meets it: installed into a prefix, found as a CMake
// package by a project of the host's own, and run by an ordinary user.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

// Adds shell commands with a common log to the suite's databases, so that the install, configure
// and build steps can run below the suite root and be removed with it.
class InstalledHostTest : public CompanySuiteTest {
protected:
  // Returns the status of std::system, 0 for success. The log is appended to, so a failure prints
  // the output of the earlier commands as well.
  int Run(const std::string& command) {
    const std::string log = Root() + "/commands.log";
    int rc = std::system((command + " >>" + log + " 2>&1").c_str());
    if (rc != 0) ADD_FAILURE() << command << "\n" << ReadHostFile(log);
    return rc;
  }
  // A missing file reads as empty text, so the searches for expected words fail with a message
  // instead of stopping the test.
  static std::string ReadHostFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string();
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
  }
};

TEST_F(InstalledHostTest, AHostBuiltAgainstThePackageOpensACompanyAndCatchesByTypeAsAnOrdinaryUser) {
  CreateCommonDB();
  CreateCompany(7, u"見本商事", true);
  CreateCompany(8, u"消えた会社");
  // Company 8 is created in full and then loses its database file, which gives the host one
  // company that opens and one whose opening has to fail.
  ASSERT_TRUE(std::filesystem::remove(Host(CompanyDB(8))));

  const std::string prefix = Root() + "/prefix", programs = prefix + "/" WZ_INSTALL_PROGRAMDIR;
  ASSERT_EQ(Run(WZ_CMAKE_COMMAND " --install " WZ_BINARY_DIR " --prefix " + prefix), 0);
  for (const std::string& file :
       {programs + "/libwzeinfo.so", programs + "/libwzeinfo_gtk.so", programs + "/WZ2DBUPD.DLL",
        prefix + "/include/wzeinfo/errors.h",
        prefix + "/" WZ_INSTALL_LIBDIR "/cmake/wzeinfo/wzeinfoConfig.cmake",
        prefix + "/" WZ_INSTALL_LIBDIR "/pkgconfig/wzeinfo.pc"})
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_FALSE(std::filesystem::exists(prefix + "/" WZ_INSTALL_LIBDIR "/wzeinfo-standins")) << "no stand-in";
  // Read-only, as below /usr: the library writes its settings into the suite.
  const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write;
  // Without write permission on the folder no entry can be created or removed in it. This binds
  // ordinary users but not root, which is one reason the host runs unprivileged below.
  std::filesystem::permissions(programs, writable, std::filesystem::perm_options::remove);
  // Writable again at the end, so that the suite root can be removed.
  struct Restore {
    // A destructor does this because a failed ASSERT or the skip leaves the test early.
    std::string folder;
    std::filesystem::perms perms;
    ~Restore() {
      // The error code overload reports failure without throwing, as an exception leaving a
      // destructor would end the program.
      std::error_code ec;
      std::filesystem::permissions(folder, perms, std::filesystem::perm_options::add, ec);
    }
  } restore{programs, writable};
  // Names are sorted because directory order is unspecified and the two lists are compared element
  // by element.
  const auto installed = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(programs)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken after the install and before the host runs, so a difference at the end comes from a name
  // added or removed in between.
  const std::vector<std::string> before = installed();

  const std::string build = Root() + "/host";
  // The host is built with this build's compiler flags: a sanitized library needs a sanitized host.
  ASSERT_EQ(Run(WZ_CMAKE_COMMAND " -S " WZ_SOURCE_DIR "/tests/hosts/installed -B " + build +
                " -DCMAKE_PREFIX_PATH=" + prefix +
                " -DCMAKE_CXX_COMPILER=" WZ_CXX_COMPILER " '-DCMAKE_CXX_FLAGS=" WZ_HOST_CXX_FLAGS
                "' '-DCMAKE_EXE_LINKER_FLAGS=" WZ_HOST_LINKER_FLAGS "'"),
            0);
  ASSERT_EQ(Run(WZ_CMAKE_COMMAND " --build " + build), 0);

  // The host's output gets a log of its own, apart from the commands' log, so the searches below
  // see nothing of the build.
  const std::string host = build + "/installed_host", out = Root() + "/host.log";
  ChildResult r = RunUnprivileged(Root(), [&](ChildProcess::Channel&) {
    // The second stream is opened for appending so that it does not truncate the file again. The
    // redirection is done before execl, and the host inherits it.
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(out.c_str(), "a", stderr)) return 97;
    ::execl(host.c_str(), host.c_str(), "7", "8", static_cast<char*>(nullptr));
    // Reached only when execl fails, as on success the host's own exit code replaces it. 97 means
    // the log could not be opened, 96 that the host could not be started.
    return 96;
  });
  // Has to come before the checks on the exit code and the log, which would otherwise report
  // failures for a host that never ran.
  if (r.exitCode == 98) GTEST_SKIP() << "no ordinary user to run as";
  const std::string log = ReadHostFile(out);
  EXPECT_EQ(r.exitCode, 0) << log;
  EXPECT_NE(log.find("employee 4711 read back"), std::string::npos) << log;
  EXPECT_NE(log.find("company year "), std::string::npos) << log;
  // The exception crosses from the installed library into a separately built program, and the host
  // has to recognise it by its type.
  EXPECT_NE(log.find("caught wz::EDatabaseError"), std::string::npos) << log;
  EXPECT_EQ(installed(), before) << "nothing written beside the installed library";
  // The other half of the read-only check: the settings have to turn up below the suite root.
  EXPECT_NE(ReadHostFile(Root() + "/wzeinfo/KDN_CL.INI").find("DbFolder"), std::string::npos);
}

}  // namespace
}  // namespace wz::test
