/*
 * Feeds the reader numbers and nesting at or past its limits and expects an EReadError with an
 * exact message. Nested builds the deep texts, and the last block shows that the deepest permitted
 * form still loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/form_reader.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

using FormReaderBoundsTest = VclTest;

std::string Nested(int depth) {
  std::string text = "object f: TForm\n";
  for (int i = 0; i < depth; ++i) text += "object TPanel\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text + "end\n";
}

// A form file from outside ends in a read error, whatever its numbers or its depth; positions and
// sizes stay within a million pixels.
TEST_F(FormReaderBoundsTest, NumbersOutOfRangeAndComponentsNestedTooDeepAreReadErrors) {
  // Two stages reject numbers. 400 nines exceed a double and twenty nines exceed 64 bits, so both
  // are bad numbers; twenty nines with .5 parse as a double but do not fit Tag. 4294967297 is 2^32
  // + 1 and would become 1 if cut to 32 bits. 1048577 is one more than 2^20.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"object f: TForm\n  Tag = " + std::string(400, '9') + ".5\nend\n", "line 2: bad number"},
      {"object f: TForm\n  Left = -.\nend\n", "line 2: bad number"},
      {"object f: TForm\n  Tag = 99999999999999999999\nend\n", "line 2: bad number"},
      {"object f: TForm\n  Tag = 99999999999999999999.5\nend\n", "line 2: Error reading f.Tag: Invalid property value"},
      {"object f: TForm\n  Tag = 4294967297\nend\n", "line 2: Error reading f.Tag: Invalid property value"},
      {"object f: TForm\n  object p: TPanel\n    Width = 1048577\n  end\nend\n",
       "line 3: Error reading p.Width: Invalid property value"},
      {"object f: TForm\n  ClientHeight = -1048577\nend\n",
       "line 2: Error reading f.ClientHeight: Invalid property value"},
      {Nested(101), "line 102: components nested too deep"},
  };
  for (const auto& c : cases) {
    // A fresh form for each case, so nothing half read carries over.
    TForm form(nullptr);
    try {
      TFormReader reader(&form);
      reader.Read(FromUtf8(c.text));
      reader.Finish();
      ADD_FAILURE() << "no error for " << c.text.substr(0, 60);
    } catch (const EReadError& e) {
      EXPECT_EQ(ToUtf8(e.Message()), c.message);
    }
  }
  TForm form(nullptr);
  TFormReader reader(&form);
  reader.Read(FromUtf8(Nested(100)));
  reader.Finish();
  // The root form owns all the panels, however deep their nesting.
  EXPECT_EQ(form.ComponentCount(), 100);
}

}  // namespace
}  // namespace wz
