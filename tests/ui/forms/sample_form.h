#pragma once
#include "ui/controls/ss_edit.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/forms/main_form_base.h"
#include "ui/forms/page_control.h"

namespace wz::test {

// A small dialog designed at 800 pixels: an edit with a font of its own, a label, a page control
// with fixed tab sizes, a one-pixel line and a panel aligned to the bottom.
template <class Base>
class TSampleFormOf : public Base {
public:
  explicit TSampleFormOf(TComponent* owner) : Base(owner) {
    this->SetBounds(10, 20, 800, 600);
    edit = new TssEdit(this);
    edit->SetParent(this);
    edit->SetBounds(25, 10, 203, 24);
    edit->SetParentFont(false);
    edit->Font().SetHeight(-12);
    label = new TssLabel(this);
    label->SetParent(this);
    label->SetBounds(25, 50, 125, 15);
    label->SetCaption(u"社員番号");
    tabs = new TssPageControl(this);
    tabs->SetParent(this);
    tabs->SetBounds(25, 80, 333, 150);
    for (const char16_t* caption : {u"基本", u"家族", u"住所"}) {
      auto* sheet = new TssTabSheet(this);
      sheet->SetPageControl(tabs);
      sheet->SetCaption(caption);
    }
    tabs->SetActivePage(tabs->Pages(0));
    tabs->SetTabWidth(75);
    tabs->SetTabHeight(21);
    line = new TssPanel(this);
    line->SetParent(this);
    line->SetBounds(25, 245, 701, 1);
    panel = new TssPanel(this);
    panel->SetParent(this);
    panel->SetHeight(45);
    panel->SetAlign(TAlign::alBottom);
    this->AfterConstruction();
  }
  TssEdit* edit;
  TssLabel* label;
  TssPageControl* tabs;
  TssPanel* line;
  TssPanel* panel;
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
