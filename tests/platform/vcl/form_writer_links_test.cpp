/*
 * Checks how WriteComponent records event handlers, references between components, unnamed
 * components and inherited forms, mostly by reading the result back. Plain forms are written
 * whole. A form whose class descends from one with a resource is written as its differences from
 * that ancestor, which the writer has to create itself, so the suite registers the classes and
 * resources first. Bound handlers log their names in the form's calls, which shows that a name in
 * the text led to the right method.
 */
#include <gtest/gtest.h>

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/tab_control.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// A dialog with handlers of its own, and a form derived from it; each class has a form resource.
class TFmLinkBase : public TForm {
  WZ_CLASS(TFmLinkBase, TForm)
public:
  using TForm::TForm;
  // Names of the handlers that ran, in order.
  std::vector<String> calls;
};

class TFmLinkChild : public TFmLinkBase {
  WZ_CLASS(TFmLinkChild, TFmLinkBase)
public:
  using TFmLinkBase::TFmLinkBase;
};

// A form with a resource whose class is not registered for the reader, and one derived from it.
class TFmLinkLoose : public TForm {
  WZ_CLASS(TFmLinkLoose, TForm)
public:
  using TForm::TForm;
};

class TFmLinkLooseChild : public TFmLinkLoose {
  WZ_CLASS(TFmLinkLooseChild, TFmLinkLoose)
public:
  using TFmLinkLoose::TFmLinkLoose;
};

// Registers a handler that F need not declare: when fired, it appends its own name to the calls of
// the root form. The event holds a plain pointer to that form, so it must not be fired after the
// form is gone.
template <class F>
void Method(const char16_t* name) {
  RegisterMethod(F::StaticClass(), name, [n = String(name)](TComponent* root) {
    auto* f = static_cast<F*>(root);
    return std::any(TNotifyEvent([f, n](TObject*) { f->calls.push_back(n); }));
  });
}

// Written back exactly as it stands: what the writer keeps, in its order.
const char kLinks[] = R"(object fmLinks: TFmLinkBase
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  ClientWidth = 284
  ClientHeight = 161
  Caption = 'Links'
  Color = clBtnFace
  Font.Name = 'MS UI Gothic'
  Font.Height = -12
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Style = []
  PixelsPerInch = 96
  ActiveControl = edtCode
  OnCreate = FormCreate
  object pmMain: TPopupMenu
    AutoPopup = False
    OnPopup = MenuPopup
  end
  object lblCode: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 16
    Caption = 'Code'
    FocusControl = edtCode
  end
  object edtCode: TEdit
    Left = 80
    Top = 8
    Width = 120
    Height = 24
    PopupMenu = pmMain
    TabOrder = 0
  end
  object btnOk: TButton
    Left = 200
    Top = 160
    Width = 80
    Height = 28
    Caption = 'OK'
    OnClick = BtnOkClick
    TabOrder = 1
  end
  object TLabel
    Left = 8
    Top = 40
    Width = 40
    Height = 16
    Caption = 'no name'
  end
  object tabPages: TTabControl
    Left = 8
    Top = 60
    Width = 200
    Height = 80
    TabOrder = 2
    TabIndex = 0
    Tabs.Strings = ('One' '二')
  end
end
)";

// Holds just what differs from kLinks, a new caption and a button moved from 200 to 210. This is
// also the exact text the writer must produce for an unchanged child.
const char kChild[] = R"(inherited fmLinks: TFmLinkChild
  Caption = 'Child'
  inherited btnOk: TButton
    Left = 210
  end
end
)";

class FormWriterLinksTest : public VclTest {
protected:
  static void SetUpTestSuite() {
    Method<TFmLinkBase>(u"FormCreate");
    Method<TFmLinkBase>(u"BtnOkClick");
    Method<TFmLinkBase>(u"MenuPopup");
    Method<TFmLinkBase>(u"EdtCodeChange");
    // Handlers alone would do for reading into a form that already exists. The factories and
    // resources below are for the writer, which makes the ancestor to compare an inherited form
    // with.
    RegisterClass(TFmLinkBase::StaticClass(), [](TComponent* o) { return new TFmLinkBase(o); });
    RegisterClass(TFmLinkChild::StaticClass(), [](TComponent* o) { return new TFmLinkChild(o); });
    TResourceModule::Library().Add(RT_RCDATA, u"TFMLINKBASE", kLinks);
    TResourceModule::Library().Add(RT_RCDATA, u"TFMLINKCHILD", kChild);
  }
  // One reader takes the texts in the given order, the ancestor's before the derived one, since an
  // inherited entry needs its component to exist. Finish is called once, after the last text.
  template <class F>
  static std::unique_ptr<F> Read(std::initializer_list<String> texts) {
    auto form = std::make_unique<F>(nullptr);
    TFormReader reader(form.get());
    for (const String& text : texts) reader.Read(text);
    reader.Finish();
    return form;
  }
  // Null when the name is unknown or the component has another type.
  template <class T>
  static T* Find(TComponent* root, const char16_t* name) {
    return dynamic_cast<T*>(root->FindComponent(name));
  }
};

TEST_F(FormWriterLinksTest, HandlersReferencesUnnamedComponentsAndListsAreWrittenAsTheReaderReadsThem) {
  auto first = Read<TFmLinkBase>({FromUtf8(kLinks)});
  String written = WriteComponent(first.get());
  // Exact equality covers the order of properties, the label without a name and the string list,
  // not just the values.
  EXPECT_EQ(ToUtf8(written), kLinks);

  auto second = Read<TFmLinkBase>({written});
  auto* edit = Find<TEdit>(second.get(), u"edtCode");
  auto* menu = Find<TPopupMenu>(second.get(), u"pmMain");
  ASSERT_TRUE(edit && menu);
  EXPECT_EQ(second->ActiveControl(), edit);
  EXPECT_EQ(Find<TLabel>(second.get(), u"lblCode")->FocusControl, edit);
  EXPECT_EQ(edit->PopupMenu(), menu);
  EXPECT_EQ(Find<TTabControl>(second.get(), u"tabPages")->Tabs, (std::vector<String>{u"One", u"二"}));
  // Called directly with no sender; the registered handlers ignore it.
  Find<TButton>(second.get(), u"btnOk")->OnClick(nullptr);
  menu->OnPopup(nullptr);
  EXPECT_EQ(second->calls, (std::vector<String>{u"BtnOkClick", u"MenuPopup"})) << "the handlers are bound again";
}

TEST_F(FormWriterLinksTest, OnlyAHandlerStillBoundByNameIsWrittenAndCodeMayBindByName) {
  auto form = Read<TFmLinkBase>({FromUtf8(kLinks)});
  auto* ok = Find<TButton>(form.get(), u"btnOk");
  auto* edit = Find<TEdit>(form.get(), u"edtCode");
  // The name read from the file no longer applies once code puts in another handler, so the writer
  // must not go on using BtnOkClick.
  ok->OnClick = [](TObject*) {};  // code's own handler: no method of the form to name
  form->OnCreate = nullptr;
  // Binding by name makes the handler writable again: the name given here appears in the text. A
  // name that is not registered returns false, and no OnExit line is written.
  ASSERT_TRUE(BindMethod(edit, *FindPropInfo(edit, u"OnChange"), u"EdtCodeChange", form.get()));
  EXPECT_FALSE(BindMethod(edit, *FindPropInfo(edit, u"OnExit"), u"NoSuchMethod", form.get()));
  String text = WriteComponent(form.get());
  EXPECT_EQ(text.find(u"OnClick"), String::npos) << ToUtf8(text);
  EXPECT_EQ(text.find(u"OnCreate"), String::npos);
  EXPECT_EQ(text.find(u"OnExit"), String::npos);
  EXPECT_NE(text.find(u"    OnChange = EdtCodeChange\n"), String::npos);
  auto again = Read<TFmLinkBase>({text});
  Find<TEdit>(again.get(), u"edtCode")->OnChange(nullptr);
  EXPECT_EQ(again->calls, (std::vector<String>{u"EdtCodeChange"}));
}

TEST_F(FormWriterLinksTest, AReferenceToAComponentOfAnotherFormNamesTheFormAndOneTheReaderCannotFindIsLeftOut) {
  // Declared first and so destroyed last: the label of each form read here may point at its edit.
  // It also has to exist while the text is read back, when fmOther.edtThere is looked up.
  TForm other(nullptr);
  other.SetName(u"fmOther");
  auto* there = new TEdit(&other);
  there->SetName(u"edtThere");
  there->SetParent(&other);
  auto form = Read<TFmLinkBase>({FromUtf8(kLinks)});
  auto* label = Find<TLabel>(form.get(), u"lblCode");
  label->FocusControl = there;
  String text = WriteComponent(form.get());
  EXPECT_NE(text.find(u"    FocusControl = fmOther.edtThere\n"), String::npos) << ToUtf8(text);
  auto again = Read<TFmLinkBase>({text});
  EXPECT_EQ(Find<TLabel>(again.get(), u"lblCode")->FocusControl, there);

  TEdit loose(nullptr);  // no owner: nothing the reader could look up
  loose.SetName(u"edtLoose");
  label->FocusControl = &loose;
  EXPECT_EQ(WriteComponent(form.get()).find(u"FocusControl"), String::npos);
  // loose was declared after form and is destroyed before it, so the label lets go of it here.
  label->FocusControl = nullptr;
}

TEST_F(FormWriterLinksTest, AnInheritedFormIsWrittenAsWhatDiffersFromItsAncestor) {
  auto form = Read<TFmLinkChild>({FromUtf8(kLinks), FromUtf8(kChild)});
  EXPECT_EQ(ToUtf8(WriteComponent(form.get())), kChild) << "as read, it writes its own resource";

  // Differs from the ancestor, yet the expected text has no OnClick line for it; reading that text
  // would bind the ancestor's handler again.
  Find<TButton>(form.get(), u"btnOk")->OnClick = nullptr;
  Find<TLabel>(form.get(), u"lblCode")->SetCaption(u"コード");
  auto* extra = new TEdit(form.get());
  extra->SetName(u"edtExtra");
  // The form owns the edit but the tab control is its parent, and the writer nests by parent. The
  // otherwise unchanged tabPages therefore appears as an inherited entry, just to hold the new
  // edit.
  extra->SetParent(Find<TTabControl>(form.get(), u"tabPages"));
  extra->SetBounds(4, 30, 50, 24);
  ASSERT_TRUE(BindMethod(extra, *FindPropInfo(extra, u"OnChange"), u"EdtCodeChange", form.get()));
  (new TLabel(form.get()))->SetParent(form.get());  // a second label without a name: new
  // Without names the two labels cannot be told apart by lookup. One of them counts as the
  // ancestor's, so the text has a single new TLabel entry.
  String text = WriteComponent(form.get());
  const char expected[] = R"(inherited fmLinks: TFmLinkChild
  Caption = 'Child'
  inherited lblCode: TLabel
    Caption = 'コード'
  end
  inherited btnOk: TButton
    Left = 210
  end
  inherited tabPages: TTabControl
    object edtExtra: TEdit
      Left = 4
      Top = 30
      Width = 50
      Height = 24
      TabOrder = 0
      OnChange = EdtCodeChange
    end
  end
  object TLabel
    Left = 0
    Top = 0
    Width = 65
    Height = 17
  end
end
)";
  EXPECT_EQ(ToUtf8(text), expected) << "the button's handler cleared is no difference the file can say";

  // The text contains differences only, so the ancestor's text has to be read first.
  auto again = Read<TFmLinkChild>({FromUtf8(kLinks), text});
  EXPECT_EQ(WriteComponent(again.get()), text);
  EXPECT_EQ(again->Caption(), u"Child");
  EXPECT_EQ(Find<TButton>(again.get(), u"btnOk")->Left(), 210);
  auto* read = Find<TEdit>(again.get(), u"edtExtra");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Parent(), Find<TTabControl>(again.get(), u"tabPages"));
  read->OnChange(nullptr);
  EXPECT_EQ(again->calls, (std::vector<String>{u"EdtCodeChange"}));
  int unnamed = 0;
  // Adds one for each empty name: the label from kLinks and the one added above make 2.
  for (int i = 0; i < again->ComponentCount(); ++i) unnamed += again->Components(i)->Name().empty();
  EXPECT_EQ(unnamed, 2) << "the ancestor's label without a name is not made twice";
}

TEST_F(FormWriterLinksTest, AnAncestorWhoseClassTheReaderCannotMakeIsAnError) {
  // Gives the class a resource but no factory. Reading works because the form object is already
  // there; writing the derived form fails, as it needs a second object of the ancestor's class.
  TResourceModule::Library().Add(RT_RCDATA, u"TFMLINKLOOSE", "object fmLoose: TFmLinkLoose\nend\n");
  TFmLinkLooseChild form(nullptr);
  ASSERT_TRUE(ReadComponentRes(&form));
  try {
    WriteComponent(&form);
    FAIL() << "written";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), u"Class TFmLinkLoose not found");
  }
}

}  // namespace
}  // namespace wz
