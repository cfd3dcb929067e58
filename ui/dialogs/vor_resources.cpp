#include "ui/dialogs/vor_resources.h"

#include "foundation/system/common_folder.h"
#include "platform/vcl/resource_library.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

std::unique_ptr<TResourceLibrary>& Library() {
  static std::unique_ptr<TResourceLibrary> library;
  return library;
}

}  // namespace

std::unique_ptr<TBitmap> LoadResourceBitmap(const String& Name) {
  std::unique_ptr<TResourceLibrary>& library = Library();
  if (!library) {
    try {
      library = TResourceLibrary::Load(GetCommonFolder()->BinFolder() + u"\\Vor3ss1.DLL");
    } catch (const Exception&) {
      return nullptr;  // a broken folder library: no pictures, as without the resource library
    }
  }
  if (!library || Name.empty() || !library->Resources().Find(RT_BITMAP, Name)) return nullptr;
  try {
    return library->Resources().LoadBitmap(Name);
  } catch (const EReadError&) {
    return nullptr;  // a damaged picture shows as none
  }
}

void FreeVorResources() { Library().reset(); }

}  // namespace wz
