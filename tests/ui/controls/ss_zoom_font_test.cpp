/*
 * Tests which zoom font settings are written as properties and how they are read back. Written()
 * collects what an object's WriteProperties puts out, and the tests look values up by name or feed
 * them to ReadProperty of a second object. The fixed and the automatic variant differ in when they
 * write, and in the automatic one switching on Zoom or AutoZoom switches the other off.
 */
#include "ui/controls/ss_zoom_font.h"

#include <gtest/gtest.h>

#include "wzeinfo/errors.h"

namespace wz {
namespace {

TPropertyWriter Written(const TPersistent& Settings) {
  TPropertyWriter w;
  Settings.WriteProperties(w);
  return w;
}

TEST(TssZoomFont, MaxLengthAndFontSizeAreWrittenWhileZoomIsOnOrAlwaysForTheAutomaticZoom) {
  TssZoomFont fixed(nullptr);
  fixed.SetMaxLength(10);
  fixed.SetFontSize(12);
  TPropertyWriter off = Written(fixed);
  // Both values were set above, yet with Zoom off not even they are written.
  EXPECT_TRUE(off.Values().empty());
  fixed.SetZoom(true);
  TPropertyWriter on = Written(fixed);
  ASSERT_NE(on.Find(u"MaxLength"), nullptr);
  EXPECT_EQ(on.Find(u"MaxLength")->Integer, 10);
  EXPECT_EQ(on.Find(u"FontSize")->Integer, 12);
  EXPECT_EQ(on.Find(u"Zoom")->Text, u"True");

  TssAutoZoomFont automatic(nullptr);
  TPropertyWriter a = Written(automatic);
  EXPECT_EQ(a.Find(u"Zoom"), nullptr) << "False is the default and not written";
  EXPECT_EQ(a.Find(u"AutoZoom"), nullptr);
  ASSERT_NE(a.Find(u"MaxLength"), nullptr);
  // Written even as 0 and with both zooms off, unlike the fixed variant.
  EXPECT_EQ(a.Find(u"FontSize")->Integer, 0);
  EXPECT_NE(a.Find(u"RestoreFont"), nullptr) << "always written";
  EXPECT_EQ(a.Values().back().first, u"RestoreFont") << "the extra property follows the published ones";
}

TEST(TssZoomFont, ZoomAndAutoZoomExcludeEachOther) {
  TssAutoZoomFont s(nullptr);
  s.SetZoom(true);
  s.SetAutoZoom(true);
  EXPECT_FALSE(s.Zoom());
  EXPECT_TRUE(s.AutoZoom());
  s.SetZoom(true);
  EXPECT_FALSE(s.AutoZoom());
  s.SetZoom(false);
  EXPECT_FALSE(s.AutoZoom()) << "switching one off leaves the other alone";
  s.SetAutoZoom(true);
  s.SetAutoZoom(false);
  EXPECT_FALSE(s.Zoom());
}

TEST(TssZoomFont, TheRestoreFontTravelsAsSevenTextsWithoutItsStyle) {
  TssAutoZoomFont source(nullptr);
  TFont& f = source.RestoreFont();
  f.SetName(u"ＭＳ ゴシック");
  f.SetCharset(SHIFTJIS_CHARSET);
  f.SetColor(clRed);
  f.SetSize(14);
  f.SetStyle(fsBold);
  f.SetPitch(TFontPitch::fpFixed);
  TPropertyWriter w = Written(source);
  const TPropValue* list = w.Find(u"RestoreFont");
  ASSERT_NE(list, nullptr);
  // The order is charset, colour, height, name, pitch, size, style. The height follows from the
  // size at 96 pixels per inch: 14 * 96 / 72 = 18.67, rounded to 19 and negative.
  std::vector<String> expected = {u"SHIFTJIS_CHARSET", u"clRed", u"-19",     u"ＭＳ ゴシック",
                                  u"fpFixed",          u"14",    u"[fsBold]"};
  EXPECT_EQ(list->Members, expected);

  TssAutoZoomFont target(nullptr);
  target.RestoreFont().SetName(u"ＭＳ 明朝");
  EXPECT_FALSE(target.isRestoreFontLoaded());
  // A copy, so that the edits below leave the writer's list as it was.
  TPropValue read = *list;
  read.Members[3] = u"";     // an empty name keeps the current one
  // By itself -40 would mean size 30 (40 * 72 / 96), but the 14 read after it replaces that.
  read.Members[2] = u"-40";  // Height comes before Size, so Size wins
  EXPECT_TRUE(target.ReadProperty(u"RestoreFont", read));
  const TFont& r = target.RestoreFont();
  EXPECT_TRUE(target.isRestoreFontLoaded());
  EXPECT_EQ(r.Name(), u"ＭＳ 明朝");
  EXPECT_EQ(r.Size(), 14);
  EXPECT_EQ(r.Color(), clRed);
  EXPECT_EQ(r.Charset(), SHIFTJIS_CHARSET);
  EXPECT_EQ(r.Pitch(), TFontPitch::fpFixed);
  EXPECT_EQ(r.Style(), 0) << "the style is written, not read back";

  // A colour name that cannot be resolved raises an error and is not skipped.
  read.Members[1] = u"clNoSuchColour";
  EXPECT_THROW(target.ReadProperty(u"RestoreFont", read), EReadError);
}

TEST(TssZoomFont, WrittenSettingsReadBackIntoANewObject) {
  TssAutoZoomFont source(nullptr);
  source.SetAutoZoom(true);
  source.SetMaxLength(8);
  source.SetFontSize(11);
  TFont init;
  init.SetName(u"ＭＳ Ｐゴシック");
  init.SetSize(9);
  init.SetStyle(fsBold | fsItalic);
  source.SetAutoZoomInitFont(init);
  TssAutoZoomFont target(nullptr);
  TPropertyWriter w = Written(source);
  // A property that is written but not accepted on reading fails here under its own name.
  for (const auto& [name, value] : w.Values()) EXPECT_TRUE(target.ReadProperty(name, value)) << ToUtf8(name);
  EXPECT_TRUE(target.AutoZoom());
  EXPECT_EQ(target.MaxLength(), 8);
  EXPECT_EQ(target.FontSize(), 11);
  EXPECT_TRUE(target.AutoZoomInitFont().SameAs(init));
  // An unknown name is answered with false, not with an exception.
  EXPECT_FALSE(target.ReadProperty(u"NoSuchProperty", TPropValue::OfInt(1)));
}

}  // namespace
}  // namespace wz
