#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/string.h"
#include "platform/vcl/resources.h"
#include "platform/win/library_loader.h"

namespace wz {

// An outside resource library is a shared object that exports one C function,
//   const TResourceEntry* WzResourceTable(int32_t* Count);
// answering its resources (type, name, bytes) as an array that stays valid while it is loaded.
// Names are matched without case; a numbered resource is named "#" and the number.
struct TResourceEntry {
  int32_t Type;
  const char16_t* Name;  // zero-terminated
  const char* Data;
  uint32_t Size;
};
using TResourceTableFunction = const TResourceEntry* (*)(int32_t* Count);
inline constexpr char kResourceTableExport[] = "WzResourceTable";

// A loaded resource library with its resources copied into a module of the layer.
class TResourceLibrary {
public:
  // Takes the module (freed with the object). nullptr, with the module freed, when it is nil or
  // has no table.
  static std::unique_ptr<TResourceLibrary> FromModule(HMODULE Module);
  // The library at a Windows-form path; nullptr when it is missing or is not a resource library.
  static std::unique_ptr<TResourceLibrary> Load(const String& FileName);
  ~TResourceLibrary();
  TResourceLibrary(const TResourceLibrary&) = delete;
  TResourceLibrary& operator=(const TResourceLibrary&) = delete;

  const TResourceModule& Resources() const { return FResources; }
  TResourceModule& Resources() { return FResources; }
  HMODULE Handle() const { return FModule; }

private:
  explicit TResourceLibrary(HMODULE Module) : FModule(Module) {}
  HMODULE FModule;
  TResourceModule FResources;
};

}  // namespace wz
