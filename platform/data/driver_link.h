#pragma once
#include "platform/rtl/string.h"

namespace wz {

// The driver link of a connection: names the client library the original would load. The engine
// itself is the system's Firebird client; the name is kept for what reports it.
class TFDPhysFBDriverLink {
public:
  const String& VendorLib() const { return FVendorLib; }
  void SetVendorLib(const String& path) { FVendorLib = path; }

private:
  String FVendorLib;
};

// The wait cursor shown during long statements; a headless library shows none.
class TFDGUIxWaitCursor {};

}  // namespace wz
