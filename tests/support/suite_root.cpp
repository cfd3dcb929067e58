/*
 * Moves the process-wide path mapping to a fresh folder for one test and puts the earlier mapping
 * back afterwards. SetUp saves the old root and current folder before it changes either, TearDown
 * restores both, and the destructor then releases what is still attached and deletes the folder.
 * The static file helpers go through PathMapper, so they act on whichever root is set at the
 * moment of the call.
 */
#include "support/suite_root.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "foundation/system/common_folder.h"
#include "interface/link/kdn_files.h"
#include "platform/data/database_attachments.h"
#include "platform/data/database_file_gate.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/module_path.h"
#include "platform/win/os_profile.h"
#include "platform/win/path_mapper.h"
#include "support/process_folder.h"

namespace wz::test {

void SuiteRootTest::SetUp() {
  FOldRoot = PathMapper::SuiteRoot();
  FOldCurrent = PathMapper::CurrentFolder();
  try {
    FRoot = NewSuiteRootFolder();
  } catch (const std::exception& e) {
    // FAIL returns from SetUp with FRoot still empty and the mapping unchanged. TearDown runs even
    // so, and puts back the values saved above.
    FAIL() << e.what();
  }
  PathMapper::SetSuiteRoot(FRoot);
  PathMapper::SetCurrentFolder(u"C:\\");
  ResetProcessState();
}

void SuiteRootTest::TearDown() {
  ResetProcessState();
  PathMapper::SetSuiteRoot(FOldRoot);
  PathMapper::SetCurrentFolder(FOldCurrent);
}

SuiteRootTest::~SuiteRootTest() {
  ReleaseLibraryHolds();
  // The error_code form keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  if (!FRoot.empty()) std::filesystem::remove_all(FRoot, ec);
}

void SuiteRootTest::ResetProcessState() {
  // A failed server connection asks the host to end; the next test's dialogs would close at once.
  UiDriver::ClearTerminateRequest();
  UiDriver::SetSink(nullptr);
  UiDriver::SetScript(nullptr);
  TaaCommonFolder::FreeObject();
  OsProfile::Reset();
  SetProgramFileName(String());
  SetLibraryFileName(String());
}

void SuiteRootTest::ReleaseLibraryHolds() {
  // The link system's library is kept for the life of a process; the next test brings its own.
  TEST_UnloadKdnInfo();
  if (FRoot.empty()) return;
  // The database files under the root stay attached while this process has its turn: the test's own
  // module lets go at once; a library copy the test loaded does after its idle time.
  const std::string current = PathMapper::SuiteRoot();
  // TearDown has already put the earlier root back, so the test's own is set again for the calls
  // below, and the value found here returns at the end.
  PathMapper::SetSuiteRoot(FRoot);
  try {
    DatabaseAttachments::LetGo();
  } catch (const std::exception& e) {
    // Records the failure without leaving the function, so the wait and the restoring of the root
    // still happen.
    ADD_FAILURE() << "the test left a transaction open: " << e.what();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (DatabaseFileGate::HeldBySibling() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Asked once more after the loop, so a release just at the deadline still counts.
  if (DatabaseFileGate::HeldBySibling()) ADD_FAILURE() << "a library loaded by the test still has the databases attached";
  PathMapper::SetSuiteRoot(current);
}

void SuiteRootTest::InstallHostFile(const std::string& hostSource, const String& windowsPath) {
  std::filesystem::path target = Host(windowsPath);
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  // This call overwrites ec, so a folder that could not be made shows up as a failed copy.
  std::filesystem::copy_file(hostSource, target, std::filesystem::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << "cannot copy " << hostSource << ": " << ec.message();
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

// A missing file reads as an empty string, just like an empty one; FileExists tells them apart.
std::string SuiteRootTest::ReadFile(const String& windowsPath) {
  std::ifstream in(Host(windowsPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for a folder too, as stat succeeds on either.
bool SuiteRootTest::FileExists(const String& windowsPath) {
  struct stat sb;
  return ::stat(Host(windowsPath).c_str(), &sb) == 0;
}

}  // namespace wz::test
