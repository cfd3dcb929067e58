#include "platform/vcl/form_writer.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/vcl/collection.h"
#include "platform/vcl/control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_value_text.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/persistent.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/win_control.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

bool OnScreen(const TComponent* c) {
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (Screen().Forms(i) == c) return true;
  return false;
}

// How a reference from a component of `root` names its target; empty when the reader could not
// find it again.
String ReferenceText(const TComponent* target, const TComponent* root) {
  if (target == root) return root->Name();
  if (target->Name().empty()) return String();
  if (target->Owner() == root) return target->Name();
  // A root without a name carries part of its owner into a stream: it names its owner's components.
  if (root->Name().empty() && root->Owner() && target->Owner() == root->Owner()) return target->Name();
  const TComponent* other = target->Owner();
  if (other && !other->Name().empty() && OnScreen(other)) return other->Name() + u"." + target->Name();
  return String();
}

// What a form file keeps of one property of the component (or collection item): nothing, or the
// value to write. Collections are written apart (CollectionText).
std::optional<TPropValue> Kept(const TPropInfo& info, const TObject* c, const TComponent* root) {
  if (info.Stored && !info.Stored(c)) return std::nullopt;
  switch (info.kind) {
    case TPropInfo::Kind::Value:
      if (!info.Get || !info.Set) return std::nullopt;
      return info.Get(c);
    case TPropInfo::Kind::Method: {
      auto* component = dynamic_cast<const TComponent*>(c);
      String name = info.Handler && component ? component->MethodName(info.Name, info.Handler(c)) : String();
      if (name.empty()) return std::nullopt;
      return TPropValue::OfIdent(name);
    }
    case TPropInfo::Kind::Component: {
      TComponent* target = info.Reference ? info.Reference(c) : nullptr;
      String name = target ? ReferenceText(target, root) : String();
      if (name.empty()) return std::nullopt;
      return TPropValue::OfIdent(name);
    }
    case TPropInfo::Kind::Collection: return std::nullopt;
  }
  return std::nullopt;
}

// A collection as the reader takes it back, its lines after the first indented by `indent`:
// "<", then per item "item", the item's kept properties and "end", then ">" after the last end.
String CollectionText(const TCollection& list, const TComponent* root, const String& indent) {
  String out = u"<";
  for (int i = 0; i < list.Count(); ++i) {
    const TCollectionItem* item = list.Items(i);
    out += u"\n" + indent + u"  item";
    String inner = indent + u"    ";
    for (const TPropInfo* info : PublishedProperties(item)) {
      if (info->kind == TPropInfo::Kind::Collection) {
        if ((!info->Stored || info->Stored(item)) && info->Items)
          out += u"\n" + inner + info->Name + u" = " + CollectionText(*info->Items(item), root, inner);
        continue;
      }
      std::optional<TPropValue> value = Kept(*info, item, root);
      if (value && !(info->Default && *info->Default == *value))
        out += u"\n" + inner + info->Name + u" = " + FormValueText(*value);
    }
    TPropertyWriter extra;
    item->WriteProperties(extra);
    for (const auto& [name, value] : extra.Values()) out += u"\n" + inner + name + u" = " + FormValueText(value);
    out += u"\n" + indent + u"  end";
  }
  return out + u">";
}

// The collection's text, or nothing while its stored rule says so.
std::optional<String> KeptCollection(const TPropInfo& info, const TObject* c, const TComponent* root,
                                     const String& indent) {
  if (!info.Items || (info.Stored && !info.Stored(c))) return std::nullopt;
  return CollectionText(*info.Items(c), root, indent);
}

class TTextWriter {
public:
  TTextWriter(const TComponent* root, const TComponent* ancestorRoot) : root_(root), ancestorRoot_(ancestorRoot) {}

  // `ancestor` is the component's counterpart in the ancestor, or nullptr for one of its own.
  void Object(const TComponent* c, const TComponent* ancestor, int depth) {
    String indent(2 * depth, u' ');
    size_t start = out_.size();
    out_ += indent + (ancestor ? u"inherited " : u"object ") + (c->Name().empty() ? u"" : c->Name() + u": ") +
            c->ClassName() + u"\n";
    indent_ = indent + u"  ";
    for (const TPropInfo* info : PublishedProperties(c)) {
      if (info->kind == TPropInfo::Kind::Collection) {
        CollectionLine(*info, c, ancestor);
        continue;
      }
      std::optional<TPropValue> value = Kept(*info, c, root_);
      if (!value) continue;
      if (ancestor) {
        const TPropInfo* theirs = FindPropInfo(ancestor, info->Name);
        std::optional<TPropValue> inherited = theirs ? Kept(*theirs, ancestor, ancestorRoot_) : std::nullopt;
        if (inherited && *inherited == *value) continue;
      } else if (info->Default && *info->Default == *value) {
        continue;
      }
      Line(info->Name, *value);
    }
    TPropertyWriter extra, inheritedExtra;
    c->DefineProperties(extra);
    if (ancestor) ancestor->DefineProperties(inheritedExtra);
    for (const auto& [name, value] : extra.Values())
      if (const TPropValue* inherited = inheritedExtra.Find(name); !inherited || !(*inherited == value))
        Line(name, value);
    if (c == root_)
      for (int i = 0; i < c->ComponentCount(); ++i) {
        const TComponent* owned = c->Components(i);
        // Menu items go inside their menu.
        if (auto* item = dynamic_cast<const TMenuItem*>(owned); item && item->Parent()) continue;
        if (!dynamic_cast<const TControl*>(owned)) Child(owned, depth);
      }
    const TMenuItem* items = nullptr;
    if (auto* menu = dynamic_cast<const TMenu*>(c)) items = menu->Items();
    if (auto* item = dynamic_cast<const TMenuItem*>(c)) items = item;
    if (items)
      for (int i = 0; i < items->Count(); ++i) Child(items->Items(i), depth);
    if (auto* window = dynamic_cast<const TWinControl*>(c))
      for (int i = 0; i < window->ControlCount(); ++i) Child(window->Controls(i), depth);
    indent_ = indent;
    // An inherited component without differences is left out.
    if (ancestor && c != root_ && out_.find(u'\n', start) == out_.size() - 1) {
      out_.resize(start);
      return;
    }
    out_ += indent + u"end\n";
  }

  String out_;

private:
  void Child(const TComponent* c, int depth) {
    if (c->Owner() != root_) return;
    const TComponent* ancestor = nullptr;
    if (ancestorRoot_ && !c->Name().empty()) ancestor = ancestorRoot_->FindComponent(c->Name());
    // The ancestor's components without a name are made again by its resources, and the reader
    // could not find them to change them: such a component is left out, not made twice.
    if (ancestorRoot_ && c->Name().empty() && FromAncestor(c)) return;
    Object(c, ancestor, depth + 1);
  }
  // The components without a name that the ancestor made come first in the root's list, in the
  // ancestor's order.
  bool FromAncestor(const TComponent* c) const {
    std::vector<const TComponent*> ours, theirs;
    for (int i = 0; i < root_->ComponentCount(); ++i)
      if (root_->Components(i)->Name().empty()) ours.push_back(root_->Components(i));
    for (int i = 0; i < ancestorRoot_->ComponentCount(); ++i)
      if (ancestorRoot_->Components(i)->Name().empty()) theirs.push_back(ancestorRoot_->Components(i));
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
      if (ours[i] == c) return ours[i]->ClassMeta().Name == theirs[i]->ClassMeta().Name;
    return false;
  }
  // A collection the ancestor keeps and this component does not is written empty, so that
  // reading clears the ancestor's items.
  void CollectionLine(const TPropInfo& info, const TComponent* c, const TComponent* ancestor) {
    std::optional<String> text = KeptCollection(info, c, root_, indent_);
    if (ancestor) {
      const TPropInfo* theirs = FindPropInfo(ancestor, info.Name);
      std::optional<String> inherited = theirs ? KeptCollection(*theirs, ancestor, ancestorRoot_, indent_) : std::nullopt;
      if (inherited == text) return;
      if (!text) text = u"<>";
    }
    if (text) out_ += indent_ + info.Name + u" = " + *text + u"\n";
  }
  void Line(const String& name, const TPropValue& value) {
    out_ += indent_ + name + u" = " + FormValueText(value) + u"\n";
  }

  const TComponent* root_;
  const TComponent* ancestorRoot_;
  String indent_;
};

// What the form resources of the classes above the root's own class make, or nullptr when none
// of them has one.
std::unique_ptr<TComponent> MakeAncestor(const TComponent* Root) {
  for (const TClassMeta* m = Root->ClassMeta().Parent; m; m = m->Parent) {
    if (!FindFormResource(*m)) continue;
    String name = AsciiToString(m->Name);
    const TComponentFactory* factory = FindClassFactory(name);
    if (!factory) throw EWriteError(u"Class " + name + u" not found");
    std::unique_ptr<TComponent> ancestor((*factory)(nullptr));
    // Some forms read their resources while they are made, the others are read here; a root
    // that was read has the name its file gives.
    if (ancestor->Name().empty()) ReadComponentRes(ancestor.get());
    return ancestor;
  }
  return nullptr;
}

}  // namespace

String WriteComponent(const TComponent* Root) {
  RegisterStandardClasses();
  std::unique_ptr<TComponent> ancestor = MakeAncestor(Root);
  TTextWriter writer(Root, ancestor.get());
  writer.Object(Root, ancestor.get(), 0);
  return writer.out_;
}

}  // namespace wz
