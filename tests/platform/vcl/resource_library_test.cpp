/*
 * Loads resource libraries from installed host files and checks the bitmaps and animations they
 * hold, by size and by enough pixel content to show that real pictures were decoded. A library is
 * loaded by path, its resources are looked up by name, and animation data goes on to
 * ReadAnimation, which lays the frames side by side in one strip. A missing file and a library
 * without a table give null, while malformed animation data throws.
 */
#include <gtest/gtest.h>

#include "platform/vcl/animation_resource.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/resource_library.h"
#include "support/suite_root.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

class ResourceLibraryTest : public test::SuiteRootTest {};

TEST_F(ResourceLibraryTest, ResourceLibraryAnswersItsBitmapsAndAnimations) {
  InstallHostFile(WZ_VOR3SS1, u"C:\\VOR\\BIN\\Vor3ss1.DLL");
  auto library = TResourceLibrary::Load(u"C:\\VOR\\BIN\\Vor3ss1.DLL");
  ASSERT_NE(library, nullptr);
  const struct {
    const char16_t* name;
    int side;
  } bitmaps[] = {{u"SSMSGBARHEART", 16},  {u"SSMSGBARSPADE", 16},  {u"SSMSGBARDORIL", 16},
                 {u"ssmsgbarheart2", 32}, {u"SSMSGBARSPADE2", 32}, {u"SSMSGBARDORIL2", 32}};
  for (const auto& b : bitmaps) {
    auto bitmap = library->Resources().LoadBitmap(b.name);
    EXPECT_EQ(bitmap->Width(), b.side) << ToUtf8(b.name);
    EXPECT_EQ(bitmap->Height(), b.side) << ToUtf8(b.name);
    // A mark is drawn on the white background, covering a good part of it.
    int marked = 0;
    for (int x = 0; x < b.side; ++x)
      for (int y = 0; y < b.side; ++y) marked += bitmap->Canvas().Pixel(x, y) != clWhite;
    // A fifth of the area, rounded down: more than 51 of 256 pixels at side 16, more than 204 of
    // 1024 at side 32.
    EXPECT_GT(marked, b.side * b.side / 5) << ToUtf8(b.name);
  }
  for (const char16_t* name : {u"#160", u"#164"}) {
    const std::string* data = library->Resources().Find(RT_AVI, name);
    ASSERT_NE(data, nullptr) << ToUtf8(name);
    TAnimationFrames frames = ReadAnimation(*data);
    EXPECT_EQ(frames.FrameCount, 24);
    EXPECT_EQ(frames.Width, 272);
    EXPECT_EQ(frames.Height, 60);
    EXPECT_GT(frames.Interval, 0);
    // The sheet moves: the first and the last frame differ somewhere in the middle of the way.
    TCanvas& strip = frames.Strip->Canvas();
    int differing = 0;
    // Frame 23, the last of 24, starts at x = 23 * 272 = 6256 in the strip. Every third row is
    // compared, 20 rows of 272 pixels.
    for (int x = 0; x < frames.Width; ++x)
      for (int y = 0; y < frames.Height; y += 3)
        differing += strip.Pixel(x, y) != strip.Pixel(23 * frames.Width + x, y);
    EXPECT_GT(differing, 50) << ToUtf8(name);
  }
}

TEST_F(ResourceLibraryTest, MissingFileOrLibraryWithoutTableGivesNothing) {
  EXPECT_EQ(TResourceLibrary::Load(u"C:\\VOR\\BIN\\Vor3ss1.DLL"), nullptr);
  InstallHostFile(WZ_VOR3ACL, u"C:\\VOR\\BIN\\Vor3Acl.DLL");
  EXPECT_EQ(TResourceLibrary::Load(u"C:\\VOR\\BIN\\Vor3Acl.DLL"), nullptr);
}

// The last string is built with an explicit length of 12 because it contains zero bytes; without
// the length it would end at the first of them.
TEST(AnimationResourceTest, DataOfAnotherFormIsRefused) {
  EXPECT_THROW(ReadAnimation(""), EReadError);
  EXPECT_THROW(ReadAnimation("RIFF0000AVI LIST"), EReadError);
  // A header claiming frames with no picture after it.
  EXPECT_THROW(ReadAnimation(std::string("WZAV\x02\0\x10\0\x10\0\x3c\0", 12)), EReadError);
}

}  // namespace
}  // namespace wz
