#pragma once
#include "foundation/system/common_folder.h"

namespace wz::test {

// Common folders at fixed places of the suite root, in place of the folder library.
class FixedSuiteFolders : public TssCommonFolder {
public:
  FixedSuiteFolders() : TssCommonFolder(String()) {}
  String GetDataFolder() override { return u"C:\\VOR\\COMMON"; }
  String GetSharedFolder() override { return u"C:\\VOR\\SHARE"; }
  String GetCompanyRootFolder() override { return u"C:\\VOR\\DATA"; }

  static void Install() {
    TaaCommonFolder::FreeObject();
    SetObject(new FixedSuiteFolders());
  }
  static void Uninstall() { TaaCommonFolder::FreeObject(); }
};

}  // namespace wz::test
