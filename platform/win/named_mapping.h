#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/win/kernel_object.h"

namespace wz {

// A named block of shared memory with the lifetime of a page-file mapping: it lives while some
// object holds it open, and a name opened when nobody holds it gives a fresh zeroed block (also
// after its last holder died). Mode 0600, never inherited by child processes.
class NamedMapping {
public:
  NamedMapping() = default;
  ~NamedMapping();
  NamedMapping(const NamedMapping&) = delete;
  NamedMapping& operator=(const NamedMapping&) = delete;

  // Creates the block or opens the existing one (grown to `size` when it is smaller).
  bool Open(const String& name, size_t size);
  void Close();
  bool IsOpen() const { return FFd >= 0; }
  int Descriptor() const { return FFd; }
  size_t Size() const { return FSize; }

private:
  ObjectLockFile FFile;
  std::string FShmName;
  int FFd = -1;
  size_t FSize = 0;
};

}  // namespace wz
