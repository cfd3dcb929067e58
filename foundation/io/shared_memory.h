#pragma once
#include <cstdint>
#include <memory>

#include "platform/rtl/exception.h"
#include "platform/rtl/string.h"
#include "platform/win/named_mapping.h"
#include "platform/win/named_semaphore.h"
#include "wzeinfo/errors.h"

namespace wz {

using THandle = intptr_t;
inline constexpr THandle INVALID_HANDLE_VALUE = -1;

// A named semaphore shared by the suite's programs; by default one holder at a time.
class TssSemaphore {
public:
  explicit TssSemaphore(const String& name);  // initial count 1, maximum 1
  TssSemaphore(int32_t initValue, int32_t maxValue, const String& name);
  virtual ~TssSemaphore();
  TssSemaphore(const TssSemaphore&) = delete;
  TssSemaphore& operator=(const TssSemaphore&) = delete;

  virtual bool IsVacant();
  virtual bool Claim(uint32_t waitTime);
  virtual bool Release();
  virtual bool Close();

private:
  NamedSemaphore FSemaphore;
};

// A named mapping with one view. The handle is INVALID_HANDLE_VALUE for a block in the page file,
// or an open file descriptor (owned) whose file backs the mapping.
class TssMemoryMap {
public:
  TssMemoryMap(THandle handle, const String& name, int32_t size);
  virtual ~TssMemoryMap();
  TssMemoryMap(const TssMemoryMap&) = delete;
  TssMemoryMap& operator=(const TssMemoryMap&) = delete;

  bool MapView();
  bool UnmapView();
  bool Flush();

  void* Address() const { return fAddress; }
  bool IsMapped() const { return fIsMapped; }
  bool IsReadOnly() const { return fIsReadOnly; }
  void SetIsReadOnly(bool value) { fIsReadOnly = value; }
  int32_t ViewSize() const { return fViewSize; }
  void SetViewSize(int32_t value) { fViewSize = value; }
  const String& MapName() const { return fMapName; }

protected:
  String fMapName;
  int32_t fSize = 0;
  THandle fHandle = INVALID_HANDLE_VALUE;
  bool fIsReadOnly = false;
  int32_t fViewSize = 0;
  int32_t fViewPtr = 0;
  bool fIsMapped = false;
  void* fAddress = nullptr;

private:
  int MappingDescriptor() const;
  size_t MappingSize() const;

  NamedMapping fPageFileMapping;
  size_t fMappedLength = 0;
};

// A block in the page file that is touched only while its companion semaphore (the block's name
// followed by "Semaphore") is held: Lock maps the view, UnLock unmaps it and releases.
class TssSharedMemory : public TssMemoryMap {
public:
  TssSharedMemory(const String& name, int32_t size);
  ~TssSharedMemory() override;

  bool Lock(uint32_t waitTime);
  bool UnLock();
  bool IsLock() const { return fIsLock; }
  void* Address() const;  // raises EMemoryMapError "Not Ready" unless locked

private:
  bool fIsLock = false;
  std::unique_ptr<TssSemaphore> fSemaph;
};

}  // namespace wz
