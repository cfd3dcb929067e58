/*
 * Turns a property value into form file text by switching on its kind. Texts go through Quoted,
 * alone or as members of a list, and a value with Items calls FormValueText again for each item,
 * so lists can nest.
 */
#include "platform/vcl/form_value_text.h"

#include <charconv>
#include <string>

#include "platform/vcl/component.h"

namespace wz {

namespace {

// Keeps `open` true while inside quotes, so a control character closes them first: a, line feed, b
// gives 'a'#10'b'.
String Quoted(const String& s) {
  if (s.empty()) return u"''";
  String out;
  bool open = false;
  for (char16_t c : s) {
    if (c < 0x20) {
      if (open) out += u'\'';
      open = false;
      out += u"#" + AsciiToString(std::to_string(c));
      continue;
    }
    if (!open) out += u'\'';
    open = true;
    out += c;
    if (c == u'\'') out += u'\'';
  }
  if (open) out += u'\'';
  return out;
}

}  // namespace

String FormValueText(const TPropValue& v) {
  switch (v.kind) {
    case TPropValue::Kind::Integer: return AsciiToString(std::to_string(v.Integer));
    case TPropValue::Kind::Float: {
      char buffer[64];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.Float);
      std::string text(buffer, end);
      if (text.find_first_of(".e") == std::string::npos) text += ".0";  // read back as a fraction
      return AsciiToString(text);
    }
    case TPropValue::Kind::Text: return Quoted(v.Text);
    case TPropValue::Kind::Ident: return v.Text;
    case TPropValue::Kind::Set: {
      // Items are tested before Members, so a value that has both is written from its Items.
      if (!v.Items.empty()) {  // a list in parentheses
        String out = u"(";
        for (size_t i = 0; i < v.Items.size(); ++i) out += (i ? u" " : u"") + FormValueText(v.Items[i]);
        return out + u")";
      }
      // One member that is no identifier turns the whole set into quoted texts; no members at all
      // gives [].
      bool idents = true;
      for (const String& m : v.Members) idents = idents && IsValidIdent(m);
      if (!idents) {  // a list of texts
        String out = u"(";
        for (const String& m : v.Members) out += u" " + Quoted(m);
        return out + u" )";
      }
      String out = u"[";
      for (size_t i = 0; i < v.Members.size(); ++i) out += (i ? u", " : u"") + v.Members[i];
      return out + u"]";
    }
  }
  return String();
}

}  // namespace wz
