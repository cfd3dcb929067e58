#include "platform/vcl/form_writer.h"

#include <charconv>

#include "platform/vcl/control.h"
#include "platform/vcl/persistent.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/win_control.h"

namespace wz {

namespace {

bool IsIdent(const String& s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    if (!letter && !(i > 0 && c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

// 'text' with '' for a quote; characters below the space as #n between quoted runs.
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

String Spelled(const TPropValue& v) {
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
      if (!v.Items.empty()) {  // a list in parentheses
        String out = u"(";
        for (size_t i = 0; i < v.Items.size(); ++i) out += (i ? u" " : u"") + Spelled(v.Items[i]);
        return out + u")";
      }
      bool idents = true;
      for (const String& m : v.Members) idents = idents && IsIdent(m);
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

class TTextWriter {
public:
  explicit TTextWriter(const TComponent* root) : root_(root) {}

  void Object(const TComponent* c, int depth) {
    String indent(2 * depth, u' ');
    out_ += indent + u"object " + c->Name() + u": " + c->ClassName() + u"\n";
    indent_ = indent + u"  ";
    for (const TPropInfo* info : PublishedProperties(c)) {
      if (info->kind != TPropInfo::Kind::Value || !info->Get || !info->Set) continue;
      if (info->Stored && !info->Stored(c)) continue;
      TPropValue value = info->Get(c);
      if (info->Default && *info->Default == value) continue;
      Line(info->Name, value);
    }
    TPropertyWriter extra;
    c->DefineProperties(extra);
    for (const auto& [name, value] : extra.Values()) Line(name, value);
    if (c == root_)
      for (int i = 0; i < c->ComponentCount(); ++i) {
        const TComponent* owned = c->Components(i);
        if (!dynamic_cast<const TControl*>(owned) && Written(owned)) Object(owned, depth + 1);
      }
    if (auto* window = dynamic_cast<const TWinControl*>(c))
      for (int i = 0; i < window->ControlCount(); ++i)
        if (const TControl* child = window->Controls(i); Written(child)) Object(child, depth + 1);
    out_ += indent + u"end\n";
    indent_ = indent;
  }

  String out_;

private:
  bool Written(const TComponent* c) const { return c->Owner() == root_ && !c->Name().empty(); }
  void Line(const String& name, const TPropValue& value) { out_ += indent_ + name + u" = " + Spelled(value) + u"\n"; }

  const TComponent* root_;
  String indent_;
};

}  // namespace

String WriteComponent(const TComponent* Root) {
  TTextWriter writer(Root);
  writer.Object(Root, 0);
  return writer.out_;
}

}  // namespace wz
