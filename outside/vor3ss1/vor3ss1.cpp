// The maker's resource library of bitmaps and animations, as the window layer's resource-library
// protocol answers it (platform/vcl/resource_library.h): one export, WzResourceTable.
//
// Bitmaps (RT_BITMAP, 24-bit BMP files, white background):
//   "SSMSGBARHEART", "SSMSGBARSPADE", "SSMSGBARDORIL"    16 x 16, the message bar's marks
//   "SSMSGBARHEART2", "SSMSGBARSPADE2", "SSMSGBARDORIL2" 32 x 32, the same for forms zoomed to 1600
// Animations (RT_AVI, the frame form of platform/vcl/animation_resource.h, 24 frames of 272 x 60
// at 60 ms, background $F0F0F0, which is also the bottom-left pixel and so the transparent colour):
//   "#160"  copying: a sheet flies from one folder to another
//   "#164"  deleting: a sheet flies from a folder into a waste bin, shrinking
#include <string>
#include <vector>

#include "pictures.h"
#include "platform/vcl/resource_library.h"
#include "platform/vcl/resources.h"

#define VOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Resource {
  int32_t type;
  std::u16string name;
  std::string data;
};

const std::vector<Resource>& Resources() {
  static const std::vector<Resource> resources = {
      {wz::RT_BITMAP, u"SSMSGBARHEART", vor3ss1::Heart(16).Bmp()},
      {wz::RT_BITMAP, u"SSMSGBARHEART2", vor3ss1::Heart(32).Bmp()},
      {wz::RT_BITMAP, u"SSMSGBARSPADE", vor3ss1::Spade(16).Bmp()},
      {wz::RT_BITMAP, u"SSMSGBARSPADE2", vor3ss1::Spade(32).Bmp()},
      {wz::RT_BITMAP, u"SSMSGBARDORIL", vor3ss1::Doril(16).Bmp()},
      {wz::RT_BITMAP, u"SSMSGBARDORIL2", vor3ss1::Doril(32).Bmp()},
      {wz::RT_AVI, u"#160", vor3ss1::CopyAnimation()},
      {wz::RT_AVI, u"#164", vor3ss1::DeleteAnimation()},
  };
  return resources;
}

}  // namespace

VOR_EXPORT const wz::TResourceEntry* WzResourceTable(int32_t* count) {
  static const std::vector<wz::TResourceEntry> table = [] {
    std::vector<wz::TResourceEntry> t;
    for (const Resource& r : Resources())
      t.push_back({r.type, r.name.c_str(), r.data.data(), static_cast<uint32_t>(r.data.size())});
    return t;
  }();
  if (count) *count = static_cast<int32_t>(table.size());
  return table.data();
}
