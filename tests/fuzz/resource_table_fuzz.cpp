// The resource table of an outside resource library, as the library answers it: this program is
// the library (it exports the table function), the input is its table. Every resource is then
// read the way its type is used: bitmaps, animations, form texts.
#include <dlfcn.h>

#include <vector>

#include "fuzz_support.h"
#include "platform/vcl/animation_resource.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/resource_library.h"
#include "wzeinfo/errors.h"

namespace {

using namespace wz;

// The table the input spells: a count (a negative one too), then per entry one byte of type,
// one of flags (1: no name, 2: no data), a name length and its characters, a data size of two
// bytes and the data, each cut short where the input ends.
struct Table {
  int32_t Count = 0;
  std::vector<String> Names;
  std::vector<std::string> Data;
  std::vector<TResourceEntry> Entries;
};
Table gTable;

class Input {
public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  std::string Bytes(size_t n) {
    n = std::min(n, static_cast<size_t>(end_ - p_));
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }

private:
  const uint8_t* p_;
  const uint8_t* end_;
};

int TypeOf(uint8_t b) {
  static const int kTypes[] = {RT_BITMAP, RT_AVI, RT_RCDATA, RT_STRING, RT_ICON, 0, -1, 0x7FFFFFFF};
  return kTypes[b % (sizeof kTypes / sizeof kTypes[0])];
}

void Decode(const uint8_t* data, size_t size) {
  gTable = Table();
  Input in(data, size);
  gTable.Count = static_cast<int8_t>(in.Byte());
  std::vector<uint8_t> flags;
  std::vector<int> types;
  while (in.More()) {
    types.push_back(TypeOf(in.Byte()));
    flags.push_back(in.Byte());
    std::string name = in.Bytes(in.Byte());
    gTable.Names.push_back(String(name.begin(), name.end()));
    const size_t length = in.Byte() | in.Byte() << 8;
    gTable.Data.push_back(in.Bytes(length));
  }
  for (size_t i = 0; i < types.size(); ++i)
    gTable.Entries.push_back({types[i], flags[i] & 1 ? nullptr : gTable.Names[i].c_str(),
                              flags[i] & 2 ? nullptr : gTable.Data[i].data(),
                              static_cast<uint32_t>(gTable.Data[i].size())});
  // Never more entries than there are: the count only says fewer, or none at all.
  if (gTable.Count > static_cast<int32_t>(gTable.Entries.size())) gTable.Count = int32_t(gTable.Entries.size());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const wz::TResourceEntry* WzResourceTable(int32_t* Count) {
  *Count = gTable.Count;
  return gTable.Entries.data();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Decode(data, size);
  auto library = TResourceLibrary::FromModule(::dlopen(nullptr, RTLD_NOW));
  if (!library) return 0;
  const TResourceModule& resources = library->Resources();
  for (int32_t i = 0; i < gTable.Count; ++i) {
    const TResourceEntry& e = gTable.Entries[i];
    if (!e.Name) continue;
    const String name = e.Name;
    try {
      if (e.Type == RT_BITMAP) resources.LoadBitmap(name);
      if (const std::string* d = resources.Find(e.Type, name)) ReadAnimation(*d);
      library->Resources().FindText(e.Type, name);
    } catch (const Exception&) {}
  }
  return 0;
}
