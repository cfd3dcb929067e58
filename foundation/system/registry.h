#pragma once
#include "platform/win/registry.h"

namespace wz {

// The registry object of the maker's library: a creation that raises, a deletion of the whole
// subtree and a move that leaves nothing of the old key behind. Default root HKEY_LOCAL_MACHINE.
class TssRegistry : public TRegistry {
public:
  TssRegistry();
  explicit TssRegistry(uint32_t access);

  bool CreateKey(const String& key) override;
  bool DeleteKey(const String& key) override;
  void MoveKey(const String& oldName, const String& newName, bool deleteOld) override;

protected:
  bool FisNTPlatform = true;
};

// A registry object confined to one product's key, "Software\VOR\" + product name, under
// HKEY_LOCAL_MACHINE (read only) or HKEY_CURRENT_USER (read and write). Keys are named relative
// to the product key; at most one subkey is open at a time.
class TssVORRegistry : public TssRegistry {
public:
  explicit TssVORRegistry(const String& productName);

  void SetRootKey(HKEY value) override;
  String GetProductKey() const;
  bool OpenKey(const String& skey);
  bool OpenKey(const String& skey, bool canCreate) override;
  void CloseKey() override;
  bool KeyExists(const String& key) override;
  bool CreateKey(const String& key) override;
  bool DeleteKey(const String& key) override;
  void MoveKey(const String& oldName, const String& newName, bool deleteOld) override;
  bool DeleteProduct();
  bool SaveKey(const String& fileName);
  bool RestoreKey(const String& fileName);

  // Offered by the platform object but not for a product key.
  bool RegistryConnect(const String& uncName);
  bool ReplaceKey(const String& key, const String& fileName, const String& backUpFileName);
  bool LoadKey(const String& key, const String& fileName);
  bool UnLoadKey(const String& key);

  const String& SubKey() const { return FSubKey; }
  bool IsOpen() const { return FIsOpen; }

private:
  bool OpenCurrent(bool canCreate);
  String Resolve(const String& key) const;
  String CurrentPathOfProduct() const;

  bool FisWin9x = false;
  String FProductName;
  String FSubKey;
  bool FIsOpen = false;
};

}  // namespace wz
