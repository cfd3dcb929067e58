#pragma once
#include <cstdint>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

enum TssPEImageType : uint8_t { pe16 = 1, pe32 = 2, pe64 = 4 };
using TssPEImageTypes = uint8_t;  // set of TssPEImageType

// Whether a program or library file is an old 16-bit image or a Windows one, from its headers.
class TssPEInfo : public TObject {
  WZ_CLASS(TssPEInfo, TObject)
public:
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value);  // examines the file
  TssPEImageTypes ImageType() const { return FImageType; }
  bool Is16bit() const { return (FImageType & pe16) != 0; }

private:
  String FFileName;
  TssPEImageTypes FImageType = 0;
};

}  // namespace wz
