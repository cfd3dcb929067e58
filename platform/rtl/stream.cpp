/*
 * Moves bytes to and from a POSIX descriptor or a growing memory buffer behind one read, write and
 * seek interface. The base class builds its size query and the all-or-nothing buffer calls on the
 * virtual Read, Write and Seek. A medium that ends or fails gives a short count, which ReadBuffer
 * and WriteBuffer turn into an exception.
 */
#include "platform/rtl/stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/rtl/format.h"
#include "platform/rtl/sys_error.h"

namespace wz {

namespace {

[[noreturn]] void BadOrigin(uint16_t origin) {
  throw EStreamError(Format(u"Invalid stream origin (%d)", static_cast<int>(origin)));
}

}  // namespace

int64_t TStream::Size() {
  // The size is found by seeking to the end, so the current position is saved first and restored
  // afterwards.
  int64_t pos = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(int64_t) {}

void TStream::ReadBuffer(void* buffer, int32_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError(u"Stream write error");
}

int32_t THandleStream::Read(void* buffer, int32_t count) {
  if (count <= 0 || FHandle < 0) return 0;
  auto* p = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  while (done < count) {
    // One call may deliver less than asked, so the loop runs until count is met, the end is
    // reached or an error occurs; EINTR only repeats the call.
    ssize_t n = ::read(FHandle, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

int32_t THandleStream::Write(const void* buffer, int32_t count) {
  if (count <= 0 || FHandle < 0) return 0;
  auto* p = static_cast<const uint8_t*>(buffer);
  int32_t done = 0;
  while (done < count) {
    ssize_t n = ::write(FHandle, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

int64_t THandleStream::Seek(int64_t offset, uint16_t origin) {
  if (origin > soEnd) BadOrigin(origin);
  static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (FHandle < 0) return 0;
  off_t r = ::lseek(FHandle, offset, whence[origin]);
  return r < 0 ? -1 : r;
}

void THandleStream::SetSize(int64_t size) {
  int64_t pos = Position();
  if (FHandle < 0 || ::ftruncate(FHandle, size) != 0) throw EStreamError(u"Stream write error");
  // ftruncate leaves the file offset alone, so a position beyond the new end is pulled back to it.
  if (pos > size) Seek(size, soBeginning);
}

int32_t TMemoryStream::Read(void* buffer, int32_t count) {
  if (count <= 0 || FPos >= static_cast<int64_t>(FData.size())) return 0;
  // The test above keeps FPos below the size, so this unsigned subtraction cannot wrap.
  int32_t n = static_cast<int32_t>(std::min<int64_t>(count, FData.size() - FPos));
  std::memcpy(buffer, FData.data() + FPos, n);
  FPos += n;
  return n;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  // Writing past the end zero-fills the gap: with 4 bytes and FPos 10, writing 2 gives 12 bytes,
  // of which 4 to 9 are zero.
  if (FPos + count > static_cast<int64_t>(FData.size())) FData.resize(FPos + count);
  std::memcpy(FData.data() + FPos, buffer, count);
  FPos += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, uint16_t origin) {
  if (origin > soEnd) BadOrigin(origin);
  int64_t base = origin == soBeginning ? 0 : (origin == soCurrent ? FPos : static_cast<int64_t>(FData.size()));
  // A target before the start becomes 0; one beyond the end is kept, and reads there return 0.
  FPos = std::max<int64_t>(0, base + offset);
  return FPos;
}

void TMemoryStream::SetSize(int64_t size) {
  FData.resize(std::max<int64_t>(0, size));
  if (FPos > size) FPos = size;
}

}  // namespace wz
