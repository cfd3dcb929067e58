// A host that loads the library with dlopen and uses a TKDN_List of its own: it links without the
// library, so the list's code must all be in the public headers.
#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

#include "wzeinfo/company_exports.h"
#include "wzeinfo/kdn_list.h"

namespace {

int Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "list_host: %s\n", what);
  return ok ? 0 : 1;
}

int32_t CompareInts(const void* a, const void* b) {
  return *static_cast<const int32_t*>(a) - *static_cast<const int32_t*>(b);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int failures = 0;
  wz::TKDN_List list(sizeof(int32_t));
  for (int32_t v : {5, 3, 9, 3}) list.Add(&v);
  list.SetCompareItems(&CompareInts);
  list.Sort();
  const int32_t three = 3;
  failures += Check(list.IndexOf(&three) == 0, "IndexOf after Sort");
  failures += Check(*static_cast<int32_t*>(list.Items(3)) == 9, "Items after Sort");
  try {
    list.Delete(7);
    failures += Check(false, "Delete past the end raised nothing");
  } catch (const std::out_of_range&) {}

  void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "list_host: %s\n", ::dlerror());
    return 1;
  }
  auto isOpen = reinterpret_cast<bool (*)()>(::dlsym(library, "WZ_ISDBOPEN"));
  failures += Check(isOpen != nullptr && !isOpen(), "WZ_ISDBOPEN");
  ::dlclose(library);
  return failures;
}
