#pragma once
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "platform/vcl/tab_control.h"
#include "ui/forms/main_form_base.h"

namespace wz::test {

// A panel as the forms place them: a window that paints its face.
class TTestPanel : public TCustomControl {
  WZ_CLASS(TTestPanel, TCustomControl)
public:
  explicit TTestPanel(TComponent* owner) : TCustomControl(owner) { SetColor(clBtnFace); }
};

// A small dialog designed at 800 pixels: an edit with a font of its own, a label, a tab control
// with fixed tab sizes, a one-pixel line and a panel aligned to the bottom.
template <class Base>
class TSampleFormOf : public Base {
public:
  explicit TSampleFormOf(TComponent* owner) : Base(owner) {
    this->SetBounds(10, 20, 800, 600);
    edit = new TEdit(this);
    edit->SetParent(this);
    edit->SetBounds(25, 10, 203, 24);
    edit->SetParentFont(false);
    edit->Font().SetHeight(-12);
    label = new TLabel(this);
    label->SetParent(this);
    label->SetBounds(25, 50, 125, 15);
    label->SetCaption(u"社員番号");
    tabs = new TTabControl(this);
    tabs->SetParent(this);
    tabs->SetBounds(25, 80, 333, 150);
    tabs->SetTabs({u"基本", u"家族", u"住所"});
    tabs->SetTabWidth(75);
    tabs->SetTabHeight(21);
    line = new TTestPanel(this);
    line->SetParent(this);
    line->SetBounds(25, 245, 701, 1);
    panel = new TTestPanel(this);
    panel->SetParent(this);
    panel->SetHeight(45);
    panel->SetAlign(TAlign::alBottom);
    this->AfterConstruction();
  }
  TEdit* edit;
  TLabel* label;
  TTabControl* tabs;
  TTestPanel* line;
  TTestPanel* panel;
};

class TSampleDialog : public TSampleFormOf<TssDlgFmBase> {
  WZ_CLASS(TSampleDialog, TssDlgFmBase)
public:
  using TSampleFormOf::TSampleFormOf;
};

class TSampleMainForm : public TSampleFormOf<TssMainFmBase> {
  WZ_CLASS(TSampleMainForm, TssMainFmBase)
public:
  using TSampleFormOf::TSampleFormOf;
};

}  // namespace wz::test
