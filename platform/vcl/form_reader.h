#pragma once
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/component.h"

namespace wz {

// Reads form files into a root component (a form), the way the platform streams its forms.
//
// A form file is text (UTF-8):
//   object fmMain: TfmMain            (or "inherited fmMain: TfmMain" in a derived form)
//     Caption = 'タイトル'             strings in quotes, '' for a quote, #13#10 for characters
//     Font.Height = -16                nested properties by path
//     BorderIcons = [biSystemMenu]     sets; identifiers for enumerations, True/False, methods
//     OnCreate = FormCreate            event handlers by method name (RegisterMethod)
//     ActiveControl = edtCode          components by name, resolved after the whole file (a
//                                      component of another form on the screen as fmOther.edtCode)
//     object btnOk: TButton            components made by class name (RegisterClass), owned by
//       Caption = 'OK'                 the root, parented by the windowed control around them
//     end
//     object TLabel                    a component without a name
//     end
//     Columns = <                      a collection (TCollection): cleared, then one item per
//       item                           block, its published properties as above
//         FieldName = 'CODE'
//       end>
//     object pmMain: TPopupMenu        menu items inside their menu or their parent item
//       object miOpen: TMenuItem
//       end
//     end
//   end
// While reading, the root and what it reads carry csLoading; afterwards each gets Loaded, in the
// order read, the root last. Errors raise EReadError with the place ("line 3: ...").
class TFormReader {
public:
  explicit TFormReader(TComponent* Root);
  void Read(const String& Text);
  // Calls Loaded on what was read, then, for a Scaled form whose file says another
  // PixelsPerInch than the screen's, scales it to the screen.
  void Finish();

private:
  struct Fixup {
    TObject* Instance;  // a component or a collection item
    String Property;
    String Target;
    int Line;
  };
  friend class TFormParser;
  TComponent* FRoot;
  std::vector<TComponent*> FLoaded;
  std::vector<Fixup> FFixups;
  int FFilePixelsPerInch = 0;
};

// Reads the form resources of the root's class chain, base class first (each class whose name,
// in capitals, names a form resource of the library module), then finishes. False when no
// class of the chain has one.
bool ReadComponentRes(TComponent* Root);
// The form resource of that class itself (its name in capitals), or nullptr.
const String* FindFormResource(const TClassMeta& Class);

}  // namespace wz
