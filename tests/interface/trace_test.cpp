// WZ_TRACE=1: a call that answers without its reason tells it on standard error.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "interface/staff_host_fixture.h"

namespace wz::test {
namespace {

// Redirects descriptor 2 itself, because the loaded library writes to it directly or through its
// own stream.
class TraceTest : public StaffExportsTest {
protected:
  // What the call wrote to standard error.
  std::string StandardErrorOf(const std::function<void()>& call) {
    const std::string file = Root() + "/stderr.txt";
    // Text still buffered belongs to the real standard error and must leave before the switch.
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
    call();
    // Flushed before the descriptor is restored, or the tail of the output would miss the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return ReadHostText(file);
  }
  static std::string ReadHostText(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::string out;
    char buf[4096];
    // A file that could not be opened gives an empty string.
    for (size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    if (f) std::fclose(f);
    return out;
  }
};

TEST_F(TraceTest, AMissingUpdaterIsToldOnlyWhenTracing) {
  std::filesystem::remove(Host(String(kProgramFolder) + u"\\WZ2DBUPD.DLL"));
  auto levelUp = [&] { FHost->Get<bool (*)(int32_t)>("WZ_LEVELUPDB")(kCompany); };
  ::setenv("WZ_TRACE", "1", 1);
  const std::string traced = StandardErrorOf(levelUp);
  ::unsetenv("WZ_TRACE");
  EXPECT_NE(traced.find("wzeinfo: no schema updater "), std::string::npos) << traced;
  EXPECT_NE(traced.find("WZ2DBUPD.DLL"), std::string::npos) << traced;
  // The same call with the variable unset stays silent, so tracing can be switched off while the
  // library is loaded.
  EXPECT_EQ(StandardErrorOf(levelUp), "");
}

}  // namespace
}  // namespace wz::test
