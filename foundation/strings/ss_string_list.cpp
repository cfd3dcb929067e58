/*
 * Fills the list from comma-separated text with optionally quoted items, skipping control
 * characters around them. Two commas in a row give an empty item, but a comma at the very end adds
 * none.
 */
#include "foundation/strings/ss_string_list.h"

#include "platform/rtl/string_utils.h"

namespace wz {

void TssStringList::SetSpaceDivCommaText(std::u16string_view text) {
  Clear();
  text = UpToNul(text);
  auto control = [&](size_t i) { return i < text.size() && text[i] >= 1 && text[i] < 0x20; };
  size_t p = 0;
  while (control(p)) ++p;
  while (p < text.size()) {
    String item;
    if (text[p] == u'"') {
      item = AnsiExtractQuotedStr(text, p, u'"');
    } else {
      // A control character ends the item just as a comma does.
      size_t start = p;
      while (p < text.size() && text[p] >= 0x20 && text[p] != u',') ++p;
      item = String(text.substr(start, p - start));
    }
    Add(item);
    while (control(p)) ++p;
    if (p < text.size() && text[p] == u',') {
      ++p;
      while (control(p)) ++p;
    }
  }
}

}  // namespace wz
