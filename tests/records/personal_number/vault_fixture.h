#pragma once
// A suite root with this library in its program folder and the vault stand-in beside it.
#include <functional>
#include <string>

#include "platform/win/module_path.h"
#include "records/personal_number/vault_library.h"
#include "support/suite_root.h"
#include "wzeinfo/errors.h"

namespace wz::test {

class VaultTest : public SuiteRootTest {
protected:
  static constexpr const char16_t* kLibraryFolder = u"C:\\VOR\\WZ2W\\";
  static constexpr const char16_t* kHostFolder = u"C:\\VOR\\HOST\\";

  void SetUp() override {
    SuiteRootTest::SetUp();
    SetLibraryFileName(String(kLibraryFolder) + u"libwzeinfo.so");
    SetProgramFileName(String(kHostFolder) + u"host.exe");
    MakeFolder(kHostFolder);
  }
  void TearDown() override {
    UnloadVault();
    SuiteRootTest::TearDown();
  }
  static void InstallVault(const std::string& build = WZ_VORNRV, const String& folder = kLibraryFolder) {
    InstallHostFile(build, folder + u"VORNRV.dll");
  }
  // The vault's settings file beside the library.
  static void VaultSettings(const std::string& text) { WriteFile(String(kLibraryFolder) + u"VORNRV.ini", text); }

  // The exception a vault operation raises.
  static EIndividualNumberStorageException Failure(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const EIndividualNumberStorageException& e) {
      return e;
    }
    ADD_FAILURE() << "no failure";
    return EIndividualNumberStorageException(0);
  }
};

}  // namespace wz::test
