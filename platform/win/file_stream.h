#pragma once
// The file stream of the platform, over the path mapper.
#include <cstdint>

#include "platform/rtl/stream.h"
#include "platform/rtl/string.h"

namespace wz {

// File open modes of the platform.
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;
constexpr uint16_t fmCreate = 0xFF00;

// A file opened by its Windows-form name (through the path mapper). fmCreate creates or empties
// it. Failures: EFCreateError 'Cannot create file "x". reason' / EFOpenError 'Cannot open file "x". reason'.
class TFileStream : public THandleStream {
  WZ_CLASS(TFileStream, THandleStream)

public:
  TFileStream(const String& fileName, uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  const String& FileName() const { return FFileName; }
  // Closes the file now; a failure of the medium raises EWriteError. Later reads give nothing.
  void Close();

private:
  String FFileName;
};

}  // namespace wz
