#include "support/suite_root.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win/path_mapper.h"

namespace wz::test {

void SuiteRootTest::SetUp() {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/wzsuite-XXXXXX";
  ASSERT_NE(::mkdtemp(templ.data()), nullptr) << "cannot create a temporary suite root";
  FRoot = templ;
  FOldRoot = PathMapper::SuiteRoot();
  FOldCurrent = PathMapper::CurrentFolder();
  PathMapper::SetSuiteRoot(FRoot);
  PathMapper::SetCurrentFolder(u"C:\\");
}

void SuiteRootTest::TearDown() {
  PathMapper::SetSuiteRoot(FOldRoot);
  PathMapper::SetCurrentFolder(FOldCurrent);
  std::error_code ec;
  if (!FRoot.empty()) std::filesystem::remove_all(FRoot, ec);
}

std::string SuiteRootTest::Host(const String& windowsPath) { return PathMapper::ToHost(windowsPath); }

void SuiteRootTest::MakeFolder(const String& windowsPath) {
  std::error_code ec;
  std::filesystem::create_directories(Host(windowsPath), ec);
  ASSERT_FALSE(ec) << ec.message();
}

void SuiteRootTest::WriteFile(const String& windowsPath, const std::string& bytes) {
  std::filesystem::path p = Host(windowsPath);
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << p;
}

std::string SuiteRootTest::ReadFile(const String& windowsPath) {
  std::ifstream in(Host(windowsPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SuiteRootTest::FileExists(const String& windowsPath) {
  struct stat sb;
  return ::stat(Host(windowsPath).c_str(), &sb) == 0;
}

}  // namespace wz::test
