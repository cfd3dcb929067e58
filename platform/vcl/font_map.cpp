#include "platform/vcl/font_map.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "wzeinfo/errors.h"

namespace wz {

namespace {

struct FaceRow {
  const char16_t* face;
  const char* family;
};

// Windows face names and the IPA family that stands in for each, with the same metrics class
// (fixed-pitch faces to IPAGothic / IPAMincho, proportional ones to the P faces).
constexpr FaceRow kFaces[] = {
    {u"ＭＳ ゴシック", "IPAGothic"}, {u"MS Gothic", "IPAGothic"},     {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"MS PGothic", "IPAPGothic"},   {u"MS UI Gothic", "IPAPGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
    {u"MS Mincho", "IPAMincho"},     {u"ＭＳ Ｐ明朝", "IPAPMincho"},  {u"MS PMincho", "IPAPMincho"},
    {u"IPAGothic", "IPAGothic"},     {u"IPAPGothic", "IPAPGothic"},   {u"IPAMincho", "IPAMincho"},
    {u"IPAPMincho", "IPAPMincho"},
};

// Where Debian's fonts-ipafont-gothic and fonts-ipafont-mincho put the files; WZ_FONT_DIR may
// name another folder holding the same four files.
constexpr const char* kFontFiles[] = {"ipag.ttf", "ipagp.ttf", "ipam.ttf", "ipamp.ttf"};
constexpr const char* kFontDirs[] = {"/usr/share/fonts/opentype/ipafont-gothic",
                                     "/usr/share/fonts/opentype/ipafont-mincho"};

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindFontFile(const char* name) {
  if (const char* dir = std::getenv("WZ_FONT_DIR"); dir && *dir) {
    std::string p = std::string(dir) + "/" + name;
    if (Exists(p)) return p;
  }
  for (const char* dir : kFontDirs) {
    std::string p = std::string(dir) + "/" + name;
    if (Exists(p)) return p;
  }
  return std::string();
}

}  // namespace

TFontMap& TFontMap::Instance() {
  static TFontMap map;
  return map;
}

TFontMap::TFontMap() {
  FcConfig* config = FcConfigCreate();
  for (const char* file : kFontFiles) {
    std::string path = FindFontFile(file);
    if (path.empty() || !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
      FcConfigDestroy(config);
      throw EResNotFound(u"The IPA fonts are not installed (" + AsciiToString(file) +
                         u"; Debian packages fonts-ipafont-gothic and fonts-ipafont-mincho)");
    }
  }
  // The IPA faces have no bold: a bold request is drawn emboldened, as the system simulates it.
  static const char kSyntheticBold[] =
      "<?xml version=\"1.0\"?><fontconfig><match target=\"font\">"
      "<test name=\"weight\" compare=\"less_eq\"><const>medium</const></test>"
      "<test target=\"pattern\" name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
      "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit>"
      "<edit name=\"weight\" mode=\"assign\"><const>bold</const></edit></match></fontconfig>";
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSyntheticBold), FcFalse);
  FMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(FMap), config);
  FcConfigDestroy(config);  // the font map holds its own reference
}

TFontMap::~TFontMap() {
  if (FShared) g_object_unref(FShared);
  if (FMap) g_object_unref(FMap);
}

PangoContext* TFontMap::SharedContext() {
  if (!FShared) FShared = NewContext();
  return FShared;
}

const char* TFontMap::FamilyOf(const String& FaceName) {
  for (const FaceRow& row : kFaces)
    if (FaceName == row.face) return row.family;
  return "IPAPGothic";
}

PangoFontDescription* TFontMap::Describe(const TFont& Font) const {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, FamilyOf(Font.Name()));
  // A negative height is the character (em) height; a positive one the cell height, which for
  // these faces is the em height too (no internal leading).
  int px = Font.Height() < 0 ? -Font.Height() : Font.Height();
  if (px == 0) px = 12;
  pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
  pango_font_description_set_weight(d, (Font.Style() & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, (Font.Style() & fsItalic) ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
  return d;
}

PangoContext* TFontMap::NewContext() const {
  PangoContext* context = pango_font_map_create_context(FMap);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, 96);
  pango_context_set_round_glyph_positions(context, TRUE);
  return context;
}

}  // namespace wz
