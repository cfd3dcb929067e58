/*
 * Reads the text form of a component tree and applies it to an existing root object. A
 * recursive-descent parser creates or finds the components, sets plain properties and binds event
 * methods as it meets them, and queues references to other components in the reader, since their
 * targets may come later in the text. Finish then resolves that queue, calls Loaded on what was
 * read and scales a form to the screen. ReadComponentRes drives the whole for a class and its
 * ancestors: several Read calls on one reader, followed by a single Finish.
 */
#include "platform/vcl/form_reader.h"

#include <algorithm>
#include <cwctype>

#include "platform/vcl/collection.h"
#include "platform/vcl/control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/win_control.h"
#include "platform/win/os_profile.h"
#include "wzeinfo/errors.h"

namespace wz {

// The tokens and grammar of form files.
class TFormParser {
public:
  // The text is held by reference, so it must outlive the parser.
  TFormParser(TFormReader& reader, const String& text) : reader_(reader), s_(text) {}

  // The header may name an ancestor of the root's class, because the texts of the base classes are
  // read into the same root. Only an "object" header names the root, and only when it has no name
  // yet.
  void Parse() {
    Skip();
    bool inherited = false;
    String name, cls;
    Header(inherited, name, cls);
    TComponent* root = reader_.FRoot;
    if (!root->InheritsFromName(cls)) Fail(u"the file is for " + cls + u", not for " + root->ClassName());
    if (!inherited && root->Name().empty()) root->SetName(name);
    Begin(root);
    Body(root, dynamic_cast<TWinControl*>(root));
    Skip();
    if (pos_ < s_.size()) Fail(u"text after the last end");
  }

private:
  // Reports the line the parser stands on. A caller that wants an earlier line sets line_ back
  // first.
  [[noreturn]] void Fail(const String& what) {
    throw EReadError(u"line " + AsciiToString(std::to_string(line_)) + u": " + what);
  }

  // Passes blanks, line ends, // comments and the byte order mark. A comment stops before its line
  // end, so the outer loop still counts that line.
  void Skip() {
    while (pos_ < s_.size()) {
      char16_t c = s_[pos_];
      if (c == u'\n') ++line_;
      if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF) {
        ++pos_;
      } else if (c == u'/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'/') {
        while (pos_ < s_.size() && s_[pos_] != u'\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // Dots count as part of a name after its first character, so Font.Size or Form2.Edit1 is read as
  // one word.
  static bool IdentChar(char16_t c, bool first) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
           (!first && ((c >= u'0' && c <= u'9') || c == u'.'));
  }

  String Ident() {
    Skip();
    size_t start = pos_;
    if (pos_ >= s_.size() || !IdentChar(s_[pos_], true)) Fail(u"a name was expected");
    while (pos_ < s_.size() && IdentChar(s_[pos_], false)) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  void Expect(char16_t c) {
    Skip();
    if (pos_ >= s_.size() || s_[pos_] != c) Fail(String(u"'") + c + u"' was expected");
    ++pos_;
  }

  // Moves past blanks but leaves the character itself unread, so a match still needs Expect or a
  // step of pos_.
  bool Peek(char16_t c) {
    Skip();
    return pos_ < s_.size() && s_[pos_] == c;
  }

  static bool Same(const String& a, const char16_t* b) {
    String x = a, y = b;
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (std::towupper(x[i]) != std::towupper(y[i])) return false;
    return true;
  }

  void Header(bool& inherited, String& name, String& cls) {
    String word = Ident();
    if (Same(word, u"inherited"))
      inherited = true;
    else if (!Same(word, u"object"))
      Fail(u"object or inherited was expected");
    NameAndClass(name, cls);
  }

  // "Name: TClass", or "TClass" alone for a component without a name.
  void NameAndClass(String& name, String& cls) {
    // The first word is taken as the name until the missing colon shows that it was the class.
    name = Ident();
    if (!Peek(u':')) {
      cls = name;
      name.clear();
      return;
    }
    Expect(u':');
    cls = Ident();
  }

  // 'text', #13, and runs of them written together or joined with + (across lines too); a blank
  // between two texts ends the first, as between the items of a list.
  String Text() {
    String out;
    Skip();
    for (;;) {
      if (pos_ < s_.size() && s_[pos_] == u'\'') {
        ++pos_;
        for (;;) {
          // A text can't run over a line end; longer ones are written in pieces joined with +.
          if (pos_ >= s_.size() || s_[pos_] == u'\n') Fail(u"unterminated string");
          // A doubled quote stands for one quote inside the text: 'it''s' gives it's. A single one
          // ends the piece.
          if (s_[pos_] == u'\'') {
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
              out += u'\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += s_[pos_++];
        }
      } else if (pos_ < s_.size() && s_[pos_] == u'#') {
        ++pos_;
        uint32_t code = 0;
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] >= u'0' && s_[pos_] <= u'9') code = code * 10 + (s_[pos_++] - u'0');
        // The code must have at least one digit and fit one UTF-16 unit. A character beyond 0xFFFF
        // takes two codes in a row.
        if (pos_ == start || code > 0xFFFF) Fail(u"bad character code");
        out += static_cast<char16_t>(code);
      } else {
        // Looks past the blanks for a +. Without one, both position and line go back; otherwise
        // the line ends just passed would be counted again by the next Skip.
        size_t at = pos_;
        int line = line_;
        Skip();
        if (pos_ < s_.size() && s_[pos_] == u'+') {
          ++pos_;
          Skip();
          continue;
        }
        pos_ = at;
        line_ = line;
        return out;
      }
    }
  }

  // The first character decides the kind of value: a quote or # a text, [ a set, ( a list, a minus
  // or digit a number, anything else a name.
  TPropValue Value() {
    Skip();
    if (pos_ >= s_.size()) Fail(u"a value was expected");
    char16_t c = s_[pos_];
    if (c == u'\'' || c == u'#') return TPropValue::OfText(Text());
    if (c == u'[') {
      ++pos_;
      std::vector<String> members;
      // An empty set is accepted, and so is a comma before the closing bracket.
      while (!Peek(u']')) {
        members.push_back(Ident());
        if (!Peek(u']')) Expect(u',');
      }
      Expect(u']');
      return TPropValue::OfSet(std::move(members));
    }
    if (c == u'(') {  // a list: the texts of a string list, or the values a component defines
      ++pos_;
      std::vector<TPropValue> items;
      // Items are separated by blanks alone, without commas. Refusing a list inside a list keeps
      // the recursion into Value one level deep.
      while (!Peek(u')')) {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == u'(') Fail(u"a list inside a list");
        items.push_back(Value());
      }
      Expect(u')');
      return TPropValue::OfList(std::move(items));
    }
    if (c == u'-' || (c >= u'0' && c <= u'9')) {
      size_t start = pos_;
      if (c == u'-') ++pos_;
      while (pos_ < s_.size() && ((s_[pos_] >= u'0' && s_[pos_] <= u'9') || s_[pos_] == u'.')) ++pos_;
      std::string number = ToUtf8(s_.substr(start, pos_ - start));
      if (number == "-") Fail(u"bad number");
      try {
        // The dot selects the type: 12 becomes an integer, 12.0 a float.
        if (number.find('.') != std::string::npos) {
          TPropValue v;
          v.kind = TPropValue::Kind::Float;
          v.Float = std::stod(number);
          return v;
        }
        return TPropValue::OfInt(std::stoll(number));
      } catch (const std::exception&) {  // "-.", or beyond the range of the type
        Fail(u"bad number");
      }
    }
    return TPropValue::OfIdent(Ident());
  }

  // Marks the component as loading and notes it once, even when the texts of several ancestor
  // classes reach it, so that Finish calls its Loaded a single time.
  void Begin(TComponent* c) {
    c->SetComponentState(csLoading | csReading, true);
    if (std::find(reader_.FLoaded.begin(), reader_.FLoaded.end(), c) == reader_.FLoaded.end())
      reader_.FLoaded.push_back(c);
  }

  // Reads properties and nested components up to the matching "end". The parent is the nearest
  // enclosing window control, which need not be the instance itself.
  void Body(TComponent* instance, TWinControl* parent) {
    for (;;) {
      Skip();
      int line = line_;
      String word = Ident();
      if (Same(word, u"end")) return;
      if (Same(word, u"object") || Same(word, u"inherited")) {
        // Each level is a frame of the reader and a parent the controls walk through.
        if (depth_ == kMaxNesting) Fail(u"components nested too deep");
        bool inherited = Same(word, u"inherited");
        String name, cls;
        NameAndClass(name, cls);
        TComponent* child = nullptr;
        TComponent* root = reader_.FRoot;
        if (inherited) {
          // An inherited component must already exist, made by an ancestor's text read earlier. It
          // is looked up in the root, however deep it is nested.
          child = name.empty() ? nullptr : root->FindComponent(name);
          if (!child) Fail(u"Ancestor for '" + name + u"' not found");
        } else {
          const TComponentFactory* factory = FindClassFactory(cls);
          if (!factory) Fail(u"Class " + cls + u" not found");
          // The root owns every component created here, whatever its nesting; that is what lets
          // FindComponent on the root reach it later.
          child = (*factory)(root);
          try {
            child->SetName(name);
          } catch (const EComponentError& e) {
            // Failing without this would leave the refused component behind under the root.
            delete child;
            Fail(e.Message());
          }
          // The parent is set before the component's own properties are read.
          if (auto* control = dynamic_cast<TControl*>(child); control && parent) control->SetParent(parent);
          AddToMenu(instance, child);
        }
        Begin(child);
        auto* window = dynamic_cast<TWinControl*>(child);
        ++depth_;
        // A component that is no window control passes the current parent on, so controls nested
        // in it land in the window around it.
        Body(child, window ? window : parent);
        --depth_;
        continue;
      }
      Expect(u'=');
      if (Peek(u'<')) {
        Collection(instance, instance->Name(), word, line);
        continue;
      }
      TPropValue value = Value();
      Assign(instance, instance->Name(), word, value, line);
    }
  }

  // A menu item read inside a menu or another item belongs to it, as the platform's menus stream.
  void AddToMenu(TComponent* container, TComponent* child) {
    auto* item = dynamic_cast<TMenuItem*>(child);
    if (!item) return;
    if (auto* menu = dynamic_cast<TMenu*>(container))
      menu->Items()->Add(item);
    else if (auto* parentItem = dynamic_cast<TMenuItem*>(container))
      parentItem->Add(item);
  }

  // "< item Name = value ... end ... >": the owner's list is cleared and each item added and read.
  void Collection(TObject* owner, const String& ownerName, const String& name, int line) {
    const TPropInfo* info = FindPropInfo(owner, name);
    String where = u"Error reading " + ownerName + u"." + name + u": ";
    if (!info || info->kind != TPropInfo::Kind::Collection || !info->Items) {
      // Looking for the < may have crossed lines; the error should name the line of the property.
      line_ = line;
      Fail(where + u"Property " + name + u" is not a list of items");
    }
    TCollection* list = info->Items(owner);
    Expect(u'<');
    // What an earlier reading of the list left to resolve goes with its items.
    auto& fixups = reader_.FFixups;
    // These entries point at the items about to be cleared, and Finish would otherwise assign
    // through them.
    for (int i = 0; i < list->Count(); ++i) {
      const TObject* old = list->Items(i);
      fixups.erase(std::remove_if(fixups.begin(), fixups.end(), [old](const auto& f) { return f.Instance == old; }),
                   fixups.end());
    }
    list->BeginUpdate();
    // Ends the update on every way out, including an error thrown in the middle of an item.
    struct Ended {
      TCollection* list;
      ~Ended() { list->EndUpdate(); }
    } ended{list};
    // A list given in a descendant's text therefore replaces the ancestor's list instead of adding
    // to it.
    list->Clear();
    while (!Peek(u'>')) {
      if (!Same(Ident(), u"item")) Fail(where + u"item was expected");
      TCollectionItem* item = list->Add();
      // The label used in error messages counts from 0: the first item of Columns in Grid1 is
      // Grid1.Columns[0]. Nested lists extend it.
      String label = ownerName + u"." + name + u"[" + AsciiToString(std::to_string(list->Count() - 1)) + u"]";
      for (;;) {
        Skip();
        int at = line_;
        String word = Ident();
        if (Same(word, u"end")) break;
        Expect(u'=');
        if (Peek(u'<')) {
          Collection(item, label, word, at);
          continue;
        }
        TPropValue value = Value();
        Assign(item, label, word, value, at);
      }
    }
    Expect(u'>');
  }

  // An extra property of a component or of a collection item (DefineProperties).
  static bool ReadDefined(TObject* instance, const String& name, const TPropValue& value) {
    if (auto* component = dynamic_cast<TComponent*>(instance)) return component->ReadProperty(name, value);
    if (auto* persistent = dynamic_cast<TPersistent*>(instance)) return persistent->ReadProperty(name, value);
    return false;
  }

  // Sets one property. One without a setter is offered to the instance as an extra property, and
  // an error follows only if that refuses it too. Errors raised by setters are rethrown with the
  // line and the property's full name.
  void Assign(TObject* instance, const String& instanceName, const String& name, const TPropValue& value, int line) {
    // Kept for the scaling in Finish; the value still goes through the ordinary assignment below.
    // When several texts give it, the last one read counts.
    if (instance == reader_.FRoot && Same(name, u"PixelsPerInch"))
      reader_.FFilePixelsPerInch = static_cast<int>(value.AsInteger());
    const TPropInfo* info = FindPropInfo(instance, name);
    auto where = [&] { return u"Error reading " + instanceName + u"." + name + u": "; };
    if (info && info->kind == TPropInfo::Kind::Collection) Fail(where() + u"a list of items was expected");
    if (!info || !info->Set) {
      bool defined = false;
      try {
        defined = ReadDefined(instance, name, value);
      } catch (const EReadError& e) {
        Fail(where() + e.Message());
      } catch (const Exception& e) {
        Fail(where() + e.Message());
      }
      if (defined) return;
      Fail(where() + u"Property " + name + u" does not exist");
    }
    try {
      switch (info->kind) {
        case TPropInfo::Kind::Value: info->Set(instance, value, std::any()); break;
        // Only the target's name and the line are stored now. Finish applies the entries in
        // reading order, so a descendant's reference overrides an ancestor's.
        case TPropInfo::Kind::Component: reader_.FFixups.push_back({instance, name, value.AsText(), line}); break;
        // Methods are looked up in the root at once, and only components can have them bound.
        case TPropInfo::Kind::Method: {
          auto* component = dynamic_cast<TComponent*>(instance);
          if (!component || !BindMethod(component, *info, value.AsText(), reader_.FRoot))
            Fail(where() + u"Method " + value.AsText() + u" not found");
          break;
        }
        case TPropInfo::Kind::Collection: break;
      }
    } catch (const EReadError& e) {
      // The failure for a missing method above is thrown inside this try and already carries its
      // line; adding the prefix again would double it.
      if (e.Message().rfind(u"line ", 0) == 0) throw;  // placed already
      Fail(where() + e.Message());
    } catch (const Exception& e) {
      Fail(where() + e.Message());
    } catch (const std::bad_any_cast&) {
      Fail(where() + u"the method does not fit the event");
    }
  }

  // The root's body is depth 0, so 100 levels of components fit below it and the next one is
  // refused.
  static constexpr int kMaxNesting = 100;

  TFormReader& reader_;
  const String& s_;
  size_t pos_ = 0;
  int line_ = 1;
  int depth_ = 0;
};

// The standard classes must be registered before the parser asks for a class factory.
TFormReader::TFormReader(TComponent* Root) : FRoot(Root) { RegisterStandardClasses(); }

// May be called several times before Finish; references and loaded components add up in the
// reader.
void TFormReader::Read(const String& Text) { TFormParser(*this, Text).Parse(); }

namespace {

// A component of the root by name, the root itself, or a component of another form on the
// screen as "Form.Component".
TComponent* FindReference(TComponent* Root, const String& Target) {
  if (SameIdent(Target, Root->Name())) return Root;
  size_t dot = Target.find(u'.');
  if (dot == String::npos) {
    TComponent* found = Root->FindComponent(Target);
    // A root without a name reads part of its owner from a stream (see WriteComponent).
    if (!found && Root->Name().empty() && Root->Owner()) found = Root->Owner()->FindComponent(Target);
    return found;
  }
  String form = Target.substr(0, dot), name = Target.substr(dot + 1);
  // The first form with a matching name decides: if it lacks the component, the search ends with
  // null.
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (TCustomForm* other = Screen().Forms(i); SameIdent(other->Name(), form)) return other->FindComponent(name);
  return nullptr;
}

}  // namespace

// References are resolved before any Loaded runs, so each component finds its links in place. One
// that can't be resolved raises with the line it was read from, and no Loaded is called.
void TFormReader::Finish() {
  for (const Fixup& f : FFixups) {
    TComponent* target = FindReference(FRoot, f.Target);
    if (!target)
      throw EReadError(u"line " + AsciiToString(std::to_string(f.Line)) + u": Component " + f.Target + u" not found");
    // The property is known to exist with a setter, since Assign queues only such ones.
    FindPropInfo(f.Instance, f.Property)->Set(f.Instance, TPropValue::OfIdent(f.Target), std::any(target));
  }
  FFixups.clear();
  // The root is told last, after everything it owns.
  std::vector<TComponent*> order = FLoaded;
  // Moves the root to the end and keeps the others in order: root, a, b becomes a, b, root.
  auto root = std::find(order.begin(), order.end(), FRoot);
  if (root != order.end()) std::rotate(root, root + 1, order.end());
  for (TComponent* c : order) {
    c->SetComponentState(csReading, false);
    c->Loaded();
  }
  FLoaded.clear();
  auto* form = dynamic_cast<TCustomForm*>(FRoot);
  int screenPpi = OsProfile::Get().PixelsPerInch;
  // Scaling comes after Loaded, where a form applies the client size read from its text. A form
  // designed at 96 on a screen of 144 is scaled by 144 / 96, one and a half times; an unscaled
  // form keeps the file's figure.
  if (form && FFilePixelsPerInch > 0) {
    if (form->Scaled && FFilePixelsPerInch != screenPpi) form->ScaleBy(screenPpi, FFilePixelsPerInch);
    form->PixelsPerInch = form->Scaled ? screenPpi : FFilePixelsPerInch;
  }
}

// The resource name is the class name with ASCII letters in upper case, as TFORM for TForm.
const String* FindFormResource(const TClassMeta& Class) {
  String name = AsciiToString(Class.Name);
  for (char16_t& c : name)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return TResourceModule::Library().FindText(RT_RCDATA, name);
}

// Answers false, with nothing changed in the root, when no class in the chain has a form text.
bool ReadComponentRes(TComponent* Root) {
  std::vector<const TClassMeta*> chain;
  for (const TClassMeta* m = &Root->ClassMeta(); m; m = m->Parent) chain.push_back(m);
  TFormReader reader(Root);
  bool any = false;
  // Runs from the base class down, so that a descendant's "inherited" entries find the components
  // its ancestors created and can change them.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (const String* text = FindFormResource(**it)) {
      reader.Read(*text);
      any = true;
    }
  }
  if (any) reader.Finish();
  return any;
}

}  // namespace wz
