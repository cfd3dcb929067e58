#pragma once
#include <cstdint>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/object.h"
#include "wzeinfo/errors.h"

namespace wz {

enum TSeekOrigin : uint16_t { soBeginning = 0, soCurrent = 1, soEnd = 2 };

// The platform's stream: bytes read and written at a position.
class TStream : public TObject {
  WZ_CLASS(TStream, TObject)

public:
  // Bytes moved; fewer than count at the end (or 0 after an error of the medium).
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  // The new position; an origin outside 0..2 raises EStreamError.
  virtual int64_t Seek(int64_t offset, uint16_t origin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t size);

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t pos) { Seek(pos, soBeginning); }
  // All or nothing: EReadError "Stream read error" / EWriteError "Stream write error".
  void ReadBuffer(void* buffer, int32_t count);
  void WriteBuffer(const void* buffer, int32_t count);
};

// A stream over an open POSIX file descriptor (not closed by this class).
class THandleStream : public TStream {
  WZ_CLASS(THandleStream, TStream)

public:
  explicit THandleStream(int handle) : FHandle(handle) {}
  int Handle() const { return FHandle; }
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, uint16_t origin) override;
  void SetSize(int64_t size) override;

protected:
  int FHandle;
};

// Bytes in memory.
class TMemoryStream : public TStream {
  WZ_CLASS(TMemoryStream, TStream)

public:
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, uint16_t origin) override;
  void SetSize(int64_t size) override;
  const std::vector<uint8_t>& Bytes() const { return FData; }

private:
  std::vector<uint8_t> FData;
  int64_t FPos = 0;
};

}  // namespace wz
