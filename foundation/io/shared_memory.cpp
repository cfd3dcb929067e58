/*
 * Lets programs share a named block of memory, one holder at a time. TssSharedMemory::Lock claims
 * the semaphore and then maps the view; UnLock unmaps and then releases, and Address throws
 * outside that span. The mapping underneath rests on a named page-file block or on a file
 * descriptor, chosen by comparing fHandle with INVALID_HANDLE_VALUE.
 */
#include "foundation/io/shared_memory.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wz {

TssSemaphore::TssSemaphore(const String& name) : TssSemaphore(1, 1, name) {}

TssSemaphore::TssSemaphore(int32_t initValue, int32_t maxValue, const String& name) {
  if (!FSemaphore.Open(name, initValue, maxValue)) throw ESemaphore(u"CreateSemaphore");
}

TssSemaphore::~TssSemaphore() = default;

// Takes a count without waiting and gives it straight back, so the probe itself holds the
// semaphore for a moment and the answer may be stale when the caller acts on it.
bool TssSemaphore::IsVacant() {
  if (!FSemaphore.Wait(0)) return false;
  FSemaphore.Release();
  return true;
}

bool TssSemaphore::Claim(uint32_t waitTime) { return FSemaphore.Wait(waitTime); }

bool TssSemaphore::Release() { return FSemaphore.Release(); }

bool TssSemaphore::Close() {
  if (!FSemaphore.IsOpen()) return false;
  FSemaphore.Close();
  return true;
}

TssMemoryMap::TssMemoryMap(THandle handle, const String& name, int32_t size)
    : fMapName(name), fSize(size), fHandle(handle) {
  // A failure leaves no mapping; MapView then fails.
  if (handle == INVALID_HANDLE_VALUE) {
    if (size > 0) fPageFileMapping.Open(name, size_t(size));
  } else if (handle > 0) {
    struct stat sb;
    // Grows a file shorter than size, because pages past the end of a file cannot be used; a
    // longer file keeps its length.
    if (size > 0 && ::fstat(int(handle), &sb) == 0 && sb.st_size < size)
      if (::ftruncate(int(handle), size) != 0) fSize = int32_t(sb.st_size);
  }
}

TssMemoryMap::~TssMemoryMap() {
  if (fIsMapped) UnmapView();
  fPageFileMapping.Close();
  if (fHandle != 0 && fHandle != INVALID_HANDLE_VALUE) ::close(int(fHandle));
}

int TssMemoryMap::MappingDescriptor() const {
  if (fHandle == INVALID_HANDLE_VALUE) return fPageFileMapping.Descriptor();
  return fHandle > 0 ? int(fHandle) : -1;
}

size_t TssMemoryMap::MappingSize() const {
  if (fHandle == INVALID_HANDLE_VALUE) return fPageFileMapping.Size();
  struct stat sb;
  if (MappingDescriptor() < 0 || ::fstat(MappingDescriptor(), &sb) != 0) return 0;
  return size_t(sb.st_size);
}

bool TssMemoryMap::MapView() {
  if (fIsMapped) UnmapView();
  const int fd = MappingDescriptor();
  const size_t total = MappingSize();
  const long page = ::sysconf(_SC_PAGESIZE);
  // mmap takes only offsets that are a multiple of the page size. A total of 0, which MappingSize
  // also returns on failure, is refused here even for offset 0.
  if (fd < 0 || fViewPtr < 0 || fViewSize < 0 || size_t(fViewPtr) >= total || fViewPtr % page != 0)
    return fIsMapped = false;
  // A view size of 0 means from the offset to the end: 8192 bytes with offset 4096 give a view of
  // 4096.
  size_t length = fViewSize > 0 ? size_t(fViewSize) : total - size_t(fViewPtr);
  if (size_t(fViewPtr) + length > total) return fIsMapped = false;
  void* p = ::mmap(nullptr, length, fIsReadOnly ? PROT_READ : PROT_READ | PROT_WRITE, MAP_SHARED, fd, off_t(fViewPtr));
  if (p == MAP_FAILED) {
    fAddress = nullptr;
    return fIsMapped = false;
  }
  fAddress = p;
  // Kept apart from fViewSize, which may be 0 or change while the view exists; munmap and msync
  // need the real length.
  fMappedLength = length;
  return fIsMapped = true;
}

bool TssMemoryMap::UnmapView() {
  if (!fAddress || ::munmap(fAddress, fMappedLength) != 0) return false;
  fAddress = nullptr;
  fMappedLength = 0;
  fIsMapped = false;
  return true;
}

bool TssMemoryMap::Flush() { return fAddress && ::msync(fAddress, fMappedLength, MS_SYNC) == 0; }

TssSharedMemory::TssSharedMemory(const String& name, int32_t size)
    : TssMemoryMap(INVALID_HANDLE_VALUE, name, size), fSemaph(std::make_unique<TssSemaphore>(name + u"Semaphore")) {}

TssSharedMemory::~TssSharedMemory() {
  if (fIsLock) UnLock();
}

bool TssSharedMemory::Lock(uint32_t waitTime) {
  if (!fSemaph->Claim(waitTime)) return false;
  if (MapView()) {
    fIsLock = true;
    return true;
  }
  // Without this a failed mapping would leave the semaphore claimed, with no UnLock to follow.
  fSemaph->Release();
  return false;
}

bool TssSharedMemory::UnLock() {
  if (!fIsLock) return false;
  // Unmaps while the semaphore still keeps others out. The semaphore is released even if unmapping
  // fails; only the result tells.
  bool unmapped = UnmapView();
  fSemaph->Release();
  fIsLock = false;
  return unmapped;
}

void* TssSharedMemory::Address() const {
  if (!fIsLock) throw EMemoryMapError(u"Not Ready");
  return TssMemoryMap::Address();
}

}  // namespace wz
