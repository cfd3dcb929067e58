#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/string.h"

namespace wz::test {

// Gives each test a suite root of its own (tests run in parallel, each in its own process, or
// one after another in one process) and the current folder "C:\". The root is a folder below the
// process folder, which also holds the engine's folders of the whole process
// (support/process_folder.h). The OS profile, the process-wide program name, common folders and the
// dialog driver's script, sink and terminate request go back to their defaults around each test.
// A test ends in this order: the fixtures' TearDown (a company fixture's library lets go of its
// company state there, CompanySuiteTest::ReleaseLibrary), the fixture's members (a connection a
// test keeps detaches), ReleaseLibraryHolds, and last the root's files.
class SuiteRootTest : public ::testing::Test {
protected:
  ~SuiteRootTest() override;
  void SetUp() override;
  void TearDown() override;

  const std::string& Root() const { return FRoot; }
  // Host path of a Windows-form path under the suite root.
  static std::string Host(const String& windowsPath);
  // Creates the folder and its parents.
  static void MakeFolder(const String& windowsPath);
  // Writes (creating folders) or reads a whole file as bytes.
  static void WriteFile(const String& windowsPath, const std::string& bytes);
  static std::string ReadFile(const String& windowsPath);
  static bool FileExists(const String& windowsPath);
  // Copies a host file (a built stand-in library, say) to a Windows-form path, making folders.
  static void InstallHostFile(const std::string& hostSource, const String& windowsPath);

private:
  static void ResetProcessState();
  // The one place where a test's end makes the library let go of everything it still holds in this
  // process for the suite root (libraries it loaded from there, ...), before the root is removed.
  void ReleaseLibraryHolds();

  std::string FRoot;
  std::string FOldRoot;
  String FOldCurrent;
};

}  // namespace wz::test
