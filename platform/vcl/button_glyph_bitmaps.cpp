/*
 * Turns glyphs drawn as text into complete 4-bit BMP files in memory and adds them to a resource
 * module under their names. For each sheet, EncodeBmp writes the headers and the palette, then
 * converts the characters to palette indexes and packs them two to a byte. The helpers append to
 * one string, so the order of the calls is the layout of the file and must not change. The result
 * depends only on the constant tables here.
 */
#include "platform/vcl/button_glyph_bitmaps.h"

#include <cstdint>
#include <string>

#include "platform/vcl/resources.h"

namespace wz {

namespace {

// The push-button glyphs of the in-house buttons, 36 x 18 at 4 bits per pixel: the up image and
// the disabled one side by side. One character per pixel: k black, g green, G gray, r red, y yellow,
// b blue, w white, and '.' olive, the colour the buttons treat as transparent.
struct Sheet {
  // The name the sheet is registered under in the resource module, so code that loads the glyph
  // must ask for exactly this text.
  const char16_t* Name;
  // Rows run from top to bottom. Each must have 36 characters, 18 for the up image and then 18 for
  // the disabled one. The compiler doesn't check this: a longer row would be cut off without
  // notice, and a shorter one would be read past its end. A missing row would be a null pointer.
  const char* Rows[18];
};

// In each sheet the bottom-left character is '.', so a TBitmap whose TransparentColor is clDefault
// picks olive as the transparent colour by itself. Keep that corner free when a glyph is changed
// or added. The disabled image is drawn in gray with a white edge at the lower right, which gives
// the embossed look.
const Sheet kSheets[] = {
    {u"SSBBOK",
     {
         "....................................",
         "....................................",
         "....................................",
         ".............ggg...............GGG..",
         ".............ggg...............GGGw.",
         "............gggg..............GGGGw.",
         "...........gggg..............GGGGww.",
         "..........gggg..............GGGGww..",
         "..gg.....gggg.......GG.....GGGGww...",
         ".gggg...gggg.......GGGG...GGGGww....",
         "..gggg..ggg.........GGGG..GGGww.....",
         "...gggggggg..........GGGGGGGGw......",
         "....gggggg............GGGGGGww......",
         ".....gggg..............GGGGww.......",
         "......gg................GGww........",
         ".........................ww.........",
         "....................................",
         "....................................",
     }},
    {u"SSBBCANCEL",
     {
         "....................................",
         "....................................",
         "....................................",
         "...rrr......rrr......GGG......GGG...",
         "...rrrr....rrrr......GGGG....GGGGw..",
         "...rrrrr..rrrrr......GGGGG..GGGGGw..",
         "....rrrrrrrrrr........GGGGGGGGGGww..",
         ".....rrrrrrrr..........GGGGGGGGww...",
         "......rrrrrr............GGGGGGww....",
         "......rrrrrr............GGGGGGw.....",
         ".....rrrrrrrr..........GGGGGGGG.....",
         "....rrrrrrrrrr........GGGGGGGGGG....",
         "...rrrrr..rrrrr......GGGGGwwGGGGG...",
         "...rrrr....rrrr......GGGGww..GGGGw..",
         "...rrr......rrr......GGGww....GGGw..",
         "......................www......www..",
         "....................................",
         "....................................",
     }},
    {u"SSBBHELP",
     {
         "....................................",
         ".....bbbbbbbb..........GGGGGGGG.....",
         "....bbbbbbbbbb........GGGGGGGGGG....",
         "...bbbbbbbbbbbb......GGGGGGGGGGGG...",
         "..bbbbbwwwwbbbbb....GGGGGwwwwGGGGG..",
         ".bbbbbwwbbwwbbbbb..GGGGGwwGGwwGGGGG.",
         ".bbbbbwwbbwwbbbbb..GGGGGwwGGwwGGGGGw",
         ".bbbbbbbbwwbbbbbb..GGGGGGGGwwGGGGGGw",
         ".bbbbbbbwwbbbbbbb..GGGGGGGwwGGGGGGGw",
         ".bbbbbbbwwbbbbbbb..GGGGGGGwwGGGGGGGw",
         ".bbbbbbbbbbbbbbbb..GGGGGGGGGGGGGGGGw",
         ".bbbbbbbwwbbbbbbb..GGGGGGGwwGGGGGGGw",
         ".bbbbbbbwwbbbbbbb..GGGGGGGwwGGGGGGGw",
         "..bbbbbbbbbbbbbb....GGGGGGGGGGGGGGww",
         "...bbbbbbbbbbbb......GGGGGGGGGGGGww.",
         "....bbbbbbbbbb........GGGGGGGGGGww..",
         ".....bbbbbbbb..........GGGGGGGGww...",
         "........................wwwwwwww....",
     }},
    {u"SSBBYES",
     {
         "....................................",
         "....................................",
         "...............g.................G..",
         "..............gg................GGw.",
         ".............ggg...............GGGw.",
         "............ggg...............GGGww.",
         "...........ggg...............GGGww..",
         "...........gg................GGww...",
         "..........gg................GGww....",
         "..g......gg.........G......GGww.....",
         "..gg....ggg.........GG....GGGw......",
         "..kkg..ggg..........GGG..GGGww......",
         "...kkgggg............GGGGGGww.......",
         "....kkgg..............GGGGww........",
         ".....kk................GGww.........",
         "......k.................Gw..........",
         ".........................w..........",
         "....................................",
     }},
    {u"SSBBNO",
     {
         "....................................",
         "......rrrrrr............GGGGGG......",
         "....rrrrrrrrrr........GGGGGGGGGG....",
         "...rrrrrrrrrrrr......GGGGGGGGGGGG...",
         "..rrrr......rrrr....GGGGwwwwwwGGGG..",
         "..rrrrr......rrr....GGGGG......GGGw.",
         ".rrr.rrr......rrr..GGGwGGG......GGG.",
         ".rrr..rrr.....rrr..GGGw.GGG.....GGGw",
         ".rrr...rrr....rrr..GGGw..GGG....GGGw",
         ".rrr....rrr...rrr..GGGw...GGG...GGGw",
         ".rrr.....rrr..rrr..GGGw....GGG..GGGw",
         ".rrr......rrr.rrr..GGGw.....GGG.GGGw",
         "..rrr......rrrrr....GGG......GGGGGww",
         "..rrrr......rrrr....GGGG......GGGGw.",
         "...rrrrrrrrrrrr......GGGGGGGGGGGGww.",
         "....rrrrrrrrrr........GGGGGGGGGGww..",
         "......rrrrrr...........wGGGGGGwww...",
         ".........................wwwwww.....",
     }},
    {u"SSBBCLOSE",
     {
         "....................................",
         "....................................",
         "...kkkkkkkkk.........GGGGGGGGG......",
         "...kyyyyyyyk.........GGGGGGGGGw.....",
         "...kyyyyyyyk.........GGGGGGGGGw.....",
         "...kyyyyyyyk.........GGGGGGGGGw.....",
         "...kyyyyyyyk..b......GGGGGGGGGw.G...",
         "...kyyyyyyyk..bb.....GGGGGGGGGw.GG..",
         "...kyyyyyyykbbbbb....GGGGGGGGGGGGGG.",
         "...kyyyyykybbbbbbb...GGGGGGGGGGGGGGG",
         "...kyyyyyyykbbbbb....GGGGGGGGGGGGGGw",
         "...kyyyyyyyk..bb.....GGGGGGGGGwwGGww",
         "...kyyyyyyyk..b......GGGGGGGGGw.Gww.",
         "...kyyyyyyyk.........GGGGGGGGGw..w..",
         "...kyyyyyyyk.........GGGGGGGGGw.....",
         "...kyyyyyyyk.........GGGGGGGGGw.....",
         "...kkkkkkkkk.........GGGGGGGGGw.....",
         "......................wwwwwwwww.....",
     }},
    {u"SSBBABORT",
     {
         "....................................",
         "....................................",
         ".....rrrrrrrr..........GGGGGGGG.....",
         "....rrrrrrrrrr........GGGGGGGGGG....",
         "...rrrrrrrrrrrr......GGGGGGGGGGGG...",
         "..rrrrrrrrrrrrrr....GGGGGGGGGGGGGG..",
         "..rrrrrrrrrrrrrr....GGGGGGGGGGGGGGw.",
         "..rrrrrrrrrrrrrr....GGGGGGGGGGGGGGw.",
         "..rrwwwwwwwwwwrr....GGwwwwwwwwwwGGw.",
         "..rrwwwwwwwwwwrr....GGwwwwwwwwwwGGw.",
         "..rrrrrrrrrrrrrr....GGGGGGGGGGGGGGw.",
         "..rrrrrrrrrrrrrr....GGGGGGGGGGGGGGw.",
         "..rrrrrrrrrrrrrr....GGGGGGGGGGGGGGw.",
         "...rrrrrrrrrrrr......GGGGGGGGGGGGww.",
         "....rrrrrrrrrr........GGGGGGGGGGww..",
         ".....rrrrrrrr..........GGGGGGGGww...",
         "........................wwwwwwww....",
         "....................................",
     }},
    {u"SSBBRETRY",
     {
         "....................................",
         "....................................",
         "....................................",
         "............b.................G.....",
         ".bb.........bb.....GG.........GG....",
         ".bb........bbbb....GGw.......GGGG...",
         "..bb........bbb.....GG........GGGw..",
         "..bbb..bb....bbb....GGG..GG....GGG..",
         "..bbbbbb.....bbb....GGGGGGww...GGGw.",
         "..bbbb.......bbb....GGGGwww....GGGw.",
         "..bbb........bbb....GGGww......GGGw.",
         "..bbb........bbb....GGGw.......GGGw.",
         "...bbb......bbb......GGG......GGGww.",
         "...bbbb....bbbb......GGGG....GGGGw..",
         "....bbbbbbbbbb........GGGGGGGGGGww..",
         ".....bbbbbbbb..........GGGGGGGGww...",
         "........................wwwwwwww....",
         "....................................",
     }},
    {u"SSBBIGNORE",
     {
         "....................................",
         "....................................",
         "....................................",
         "....................................",
         "....................................",
         "....................................",
         ".......bbbb.b............GGGG.G.....",
         ".....bbbbbbbbb.........GGGGGGGGG....",
         "....bbb....bbb..bb....GGGwwwwGGGw.GG",
         "....bb......bbb.b.....GGww....GGG.Gw",
         "...bb........bbbb....GGww......GGGGw",
         "...bb........bbb.....GGw.......GGGww",
         "..kkkkkkkkkkkkbb....GGGGGGGGGGGGGGw.",
         "..kkkkkkkkkkkkkk....GGGGGGGGGGGGGGw.",
         "..kkkkkkkkkkkkkk....GGGGGGGGGGGGGGw.",
         ".....................wwwwwwwwwwwwww.",
         "....................................",
         "....................................",
     }},
    {u"SSBBALL",
     {
         "....................................",
         "....................................",
         "....................................",
         "........gg................GG........",
         ".......ggg...............GGGw.......",
         ".......gg.......gg.......GGww.....GG",
         "......ggg......ggg......GGGw.....GGG",
         ".....ggg.......gg......GGGww.....GGw",
         "gg...gg.......gg..GG...GGww.....GGww",
         ".gg.ggg......ggg...GG.GGGw.....GGGw.",
         "..gggg......ggg.....GGGGww....GGGww.",
         "...gg.......gg.......GGww.....GGww..",
         "......gg...gg.........wwGG...GGww...",
         ".......gg.ggg............GG.GGGw....",
         "........gggg..............GGGGww....",
         ".........gg................GGww.....",
         "............................ww......",
         "....................................",
     }},
};

// The 16 colours of 4-bit bitmaps, as $00BBGGRR.
constexpr uint32_t kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                   0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The indexes refer to kPalette and must follow it if it is reordered: 'G' is 8 because entry 8
// there is 0x808080, and 'r' is 9, the bright red 0x0000FF, not the dark red of entry 1.
uint8_t IndexOf(char c) {
  switch (c) {
    case 'k': return 0;
    case 'g': return 2;
    case 'G': return 8;
    case 'r': return 9;
    case 'y': return 11;
    case 'b': return 12;
    case 'w': return 15;
    // Olive is entry 3, 0x008080. A mistyped character lands here too, so it shows up as a
    // transparent hole and not as an error.
    default: return 3;
  }
}

// Appends the lowest byte first, as BMP files need, whatever the byte order of the machine: 478,
// or 0x1DE, becomes DE 01 00 00.
void Put32(std::string& d, uint32_t v) {
  for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The same order for the two-byte fields: 4 becomes 04 00.
void Put16(std::string& d, uint16_t v) {
  d += static_cast<char>(v & 0xFF);
  d += static_cast<char>(v >> 8);
}

// A BMP file: file header, BITMAPINFOHEADER, palette, rows bottom-up padded to four bytes.
std::string EncodeBmp(const Sheet& sheet) {
  // A row has 36 * 4 = 144 bits, or 18 bytes. Rounded up to whole 32-bit units that is (144 + 31)
  // / 32 = 5 units, so the stride is 20 bytes and the last two are padding.
  constexpr int width = 36, height = 18, stride = ((width * 4 + 31) / 32) * 4;
  // Where the pixels begin: 14 bytes of file header, 40 of info header and 16 palette entries of 4
  // bytes make 118.
  constexpr uint32_t offset = 14 + 40 + 16 * 4;
  // The string serves as a byte buffer. It counts its length, so the many zero bytes that follow
  // don't end it.
  std::string d = "BM";
  // The size of the whole file: 118 + 20 * 18 = 478 bytes.
  Put32(d, offset + stride * height);
  // Two reserved 16-bit fields, written as one zero.
  Put32(d, 0);
  Put32(d, offset);
  // The info header starts here with its own size, by which readers recognize the kind of header.
  Put32(d, 40);
  Put32(d, width);
  // A positive height means that the rows are stored from the bottom up, which the loop below has
  // to match.
  Put32(d, height);
  // The number of colour planes, which is 1 in a BMP file.
  Put16(d, 1);
  // Four bits per pixel, so each pixel is an index into the 16 palette entries.
  Put16(d, 4);
  // No compression, so every row takes the full stride.
  Put32(d, 0);
  Put32(d, stride * height);
  // The resolution across and then down, in pixels per metre; 3780 is about 96 dots per inch.
  Put32(d, 3780);
  Put32(d, 3780);
  // The number of palette entries. It has to agree with the 16 in the offset and with the loop
  // that writes them.
  Put32(d, 16);
  // Zero important colours means that all of them matter.
  Put32(d, 0);
  // The file stores blue, green, red and a zero byte, so red and blue are swapped first. Entry 9,
  // 0x0000FF, turns into 0xFF0000 and is written as 00 00 FF 00.
  for (uint32_t c : kPalette) Put32(d, (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
  // Begins with row 17, the bottom one. In the other direction the glyphs would stand on their
  // heads.
  for (int row = height - 1; row >= 0; --row) {
    // Starting from zeros lets the two pixels of a byte be combined by OR, and leaves the padding
    // bytes zero.
    std::string line(stride, '\0');
    for (int x = 0; x < width; ++x) {
      uint8_t index = IndexOf(sheet.Rows[row][x]);
      // The left pixel of a pair goes into the high four bits. A row that starts "..gg" gives 0x33
      // for the two olive pixels and then 0x22 for the two green ones.
      line[x / 2] = static_cast<char>(line[x / 2] | (x % 2 ? index : index << 4));
    }
    d += line;
  }
  return d;
}

}  // namespace

// Each call encodes the whole set anew and adds it; nothing here remembers an earlier call.
void AddButtonGlyphBitmaps(TResourceModule& Module) {
  // The data passed on is the whole file with its "BM" header, not just the part from the info
  // header on, and the reader of these resources has to expect that.
  for (const Sheet& sheet : kSheets) Module.Add(RT_BITMAP, sheet.Name, EncodeBmp(sheet));
}

}  // namespace wz
