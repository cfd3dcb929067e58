// The registry hive file: parsed, written again, and the written form read back to the same tree.
#include "fuzz_support.h"
#include "platform/win/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto tree = ParseRegistry(text);
  tree->Height();
  const std::string written = SerializeRegistry(*tree, "t");
  const std::string again = SerializeRegistry(*ParseRegistry(written), "t");
  if (again != written) fuzz::Stuck("the written hive does not read back the same");
  return 0;
}
