/*
 * Gives access to registry keys in two layers over TRegistry: a general one, whose move can also
 * delete the old key, and one that completes relative names with a product's own path. The second
 * keeps its open subkey in FSubKey and FIsOpen, which Resolve reads: while closed, a name gets the
 * product path in front; while open, it passes unchanged and counts from the open key. Saving and
 * restoring close an open subkey, work on the whole product key and then open the subkey again.
 */
#include "foundation/system/registry.h"

#include "foundation/system/os_version.h"
#include "foundation/system/process_routines.h"
#include "platform/win/path_mapper.h"

#include <unistd.h>

namespace wz {
namespace {

constexpr uint32_t kReadWrite = 0x2001F;
constexpr uint32_t kReadOnly = 0x20019;

bool StartsWithBackslash(const String& s) { return !s.empty() && s[0] == u'\\'; }

}  // namespace

TssRegistry::TssRegistry() : TssRegistry(kReadWrite) {}

TssRegistry::TssRegistry(uint32_t access) : TRegistry(access) {
  TRegistry::SetRootKey(HKEY_LOCAL_MACHINE);
  FisNTPlatform = TssOSVer().isWinNT();
}

bool TssRegistry::CreateKey(const String& key) { return TRegistry::CreateKey(key); }

bool TssRegistry::DeleteKey(const String& key) { return TRegistry::DeleteKey(key); }

void TssRegistry::MoveKey(const String& oldName, const String& newName, bool deleteOld) {
  TRegistry::MoveKey(oldName, newName, deleteOld);
  // The qualified call bypasses the override in TssVORRegistry, which would reject a leading
  // backslash and resolve the already resolved name a second time.
  if (deleteOld && FisNTPlatform) TssRegistry::DeleteKey(oldName);
}

TssVORRegistry::TssVORRegistry(const String& productName) : FProductName(productName) {
  SetRootKey(HKEY_LOCAL_MACHINE);
  FisWin9x = TssOSVer().isWin9x();
}

void TssVORRegistry::SetRootKey(HKEY value) {
  TRegistry::SetRootKey(value);
  // An open subkey belongs to the old root, so a change of root forgets it.
  FSubKey.clear();
  FIsOpen = false;
  SetAccess(value == HKEY_CURRENT_USER ? kReadWrite : kReadOnly);
}

String TssVORRegistry::GetProductKey() const {
  // Without a name the path would end at the parent of the product keys, and DeleteProduct would
  // be aimed at that.
  if (FProductName.empty()) throw ERegistryException(u"Bad ProductName");
  return u"Software\\VOR\\" + FProductName;
}

String TssVORRegistry::CurrentPathOfProduct() const {
  String path = GetProductKey();
  if (!FSubKey.empty()) path += u"\\" + FSubKey;
  return path;
}

String TssVORRegistry::Resolve(const String& key) const {
  // For product "Abc" while closed, "Opt" becomes "Software\VOR\Abc\Opt" and an empty name means
  // the product key itself.
  if (FIsOpen) return key;
  if (!key.empty()) return CurrentPathOfProduct() + u"\\" + key;
  return CurrentPathOfProduct();
}

bool TssVORRegistry::OpenCurrent(bool canCreate) {
  return TRegistry::OpenKey(u"\\" + CurrentPathOfProduct(), canCreate);
}

bool TssVORRegistry::OpenKey(const String& skey) { return OpenKey(skey, RootKey() == HKEY_CURRENT_USER || FisWin9x); }

bool TssVORRegistry::OpenKey(const String& skey, bool canCreate) {
  if (RootKey() != HKEY_LOCAL_MACHINE && RootKey() != HKEY_CURRENT_USER) throw ERegistryException(u"RootKey Error");
  if (FIsOpen) {
    // Another subkey needs CloseKey first; asking for the open one again succeeds without a second
    // open. The comparison is case-sensitive.
    if (skey != FSubKey) throw ERegistryException(u"Open Error");
    return true;
  }
  // Set before the call because OpenCurrent builds its path from FSubKey. Failure and exception
  // both clear it again, so that a closed object never keeps a subkey name.
  FSubKey = skey;
  bool ok = false;
  try {
    ok = OpenCurrent(canCreate);
  } catch (...) {
    FSubKey.clear();
    throw;
  }
  FIsOpen = ok;
  if (!ok) FSubKey.clear();
  return ok;
}

void TssVORRegistry::CloseKey() {
  TRegistry::CloseKey();
  FSubKey.clear();
  FIsOpen = false;
}

bool TssVORRegistry::KeyExists(const String& key) {
  if (StartsWithBackslash(key)) throw ERegistryException(u"RelativeKey Only");
  return TRegistry::KeyExists(Resolve(key));
}

bool TssVORRegistry::CreateKey(const String& key) {
  if (StartsWithBackslash(key)) throw ERegistryException(u"RelativeKey Only");
  return TssRegistry::CreateKey(Resolve(key));
}

bool TssVORRegistry::DeleteKey(const String& key) {
  if (StartsWithBackslash(key)) throw ERegistryException(u"RelativeKey Only");
  return TssRegistry::DeleteKey(Resolve(key));
}

void TssVORRegistry::MoveKey(const String& oldName, const String& newName, bool deleteOld) {
  if (StartsWithBackslash(oldName) || StartsWithBackslash(newName)) throw ERegistryException(u"RelativeKey Only");
  // While closed, an empty name would resolve to the product key and move the whole product.
  if (oldName.empty()) throw ERegistryException(u"MoveKey Param Error");
  TssRegistry::MoveKey(Resolve(oldName), Resolve(newName), deleteOld);
}

bool TssVORRegistry::DeleteProduct() {
  // From the root: with a subkey open a relative name would point below it.
  return TssRegistry::DeleteKey(u"\\" + GetProductKey());
}

bool TssVORRegistry::SaveKey(const String& fileName) {
  if (!FisWin9x && !SetTokenPrivilege(u"SeBackupPrivilege", 2)) throw ERegistryException(u"Privilege Error");
  const bool wasOpen = FIsOpen;
  // A copy, since CloseKey clears FSubKey before the reopening needs it.
  const String subKey = FSubKey;
  if (wasOpen) CloseKey();
  ::unlink(PathMapper::ToHost(fileName).c_str());
  bool result = TRegistry::SaveKey(u"\\" + GetProductKey(), fileName);
  if (wasOpen) OpenKey(subKey);
  return result;
}

bool TssVORRegistry::RestoreKey(const String& fileName) {
  const bool wasOpen = FIsOpen;
  const String subKey = FSubKey;
  if (wasOpen) CloseKey();
  bool result = false;
  if (!FisWin9x) {
    if (!SetTokenPrivilege(u"SeRestorePrivilege", 2)) throw ERegistryException(u"Privilege Error");
    // With the subkey closed, the empty name resolves to the product key, which is created here if
    // missing so that the restore has a key to fill.
    if (!KeyExists(String())) CreateKey(String());
    result = TRegistry::RestoreKey(u"\\" + GetProductKey(), fileName);
  } else {
    // On Windows 9x the file is loaded as a temporary key and copied over the deleted product key.
    // The first unload removes a temporary key left from an earlier run. The calls are qualified
    // because this class's own LoadKey and UnLoadKey raise and its MoveKey refuses names from the
    // root.
    DeleteProduct();
    TRegistry::UnLoadKey(u"LoadTmpVOR");
    if (TRegistry::LoadKey(u"LoadTmpVOR", fileName)) {
      TssRegistry::MoveKey(u"\\LoadTmpVOR", u"\\" + GetProductKey(), false);
      result = TRegistry::UnLoadKey(u"LoadTmpVOR");
    }
  }
  if (wasOpen) OpenKey(subKey);
  return result;
}

bool TssVORRegistry::RegistryConnect(const String&) { throw ERegistryException(u"NotSuport Method"); }
bool TssVORRegistry::ReplaceKey(const String&, const String&, const String&) {
  throw ERegistryException(u"NotSuport Method");
}
bool TssVORRegistry::LoadKey(const String&, const String&) { throw ERegistryException(u"NotSuport Method"); }
bool TssVORRegistry::UnLoadKey(const String&) { throw ERegistryException(u"NotSuport Method"); }

}  // namespace wz
