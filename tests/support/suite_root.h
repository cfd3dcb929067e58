#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/string.h"

namespace wz::test {

// Gives each test a suite root of its own under the temporary folder (tests run in parallel, each
// in its own process) and the current folder "C:\". The root is removed after the test; the
// OS profile, the process-wide program name and common folders go back to their defaults around each test.
// The folder itself goes last, when the fixture is destroyed, so that connections a test keeps in
// its members detach while the engine's lock folder (under the root) is still there.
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

  std::string FRoot;
  std::string FOldRoot;
  String FOldCurrent;
};

}  // namespace wz::test
