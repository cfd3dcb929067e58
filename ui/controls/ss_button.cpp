/*
 * Adds two exit kinds to the glyph button and registers the class, its style hook and its Kind
 * property during static initialisation. SetKind dresses an exit kind as the inherited close
 * button, without a glyph and with its own caption. The base then knows only the close kind, so
 * FKind alone tells Click whether to close windows or to click as usual.
 */
#include "ui/controls/ss_button.h"

#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/window_manager.h"

namespace wz {

namespace {

const bool kHookRegistered = [] {
  TStyleManager::RegisterStyleHook(TssButton::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<TssButtonStyleHook>(c); });
  TPropRegistrar<TssButton> p;
  // The values are cast straight to and from int, so the names must stay in the order of
  // TssBitBtnKind.
  p.Enum(
      u"Kind",
      {u"bkCustom", u"bkOK", u"bkCancel", u"bkHelp", u"bkYes", u"bkNo", u"bkClose", u"bkAbort", u"bkRetry", u"bkIgnore",
       u"bkAll", u"bkAllExit", u"bkExitToMain"},
      [](TssButton* b, int v) { b->SetKind(static_cast<TssBitBtnKind>(v)); },
      [](const TssButton* b) { return static_cast<int>(b->Kind()); });
  p.Default(u"Kind", TPropValue::OfIdent(u"bkCustom"));
  RegisterClass(TssButton::StaticClass(), [](TComponent* o) { return new TssButton(o); });
  return true;
}();

bool IsExitKind(TssBitBtnKind Kind) { return Kind == TssBitBtnKind::bkAllExit || Kind == TssBitBtnKind::bkExitToMain; }

}  // namespace

TssButton::TssButton(TComponent* AOwner) : TssOrgButtonHost3(AOwner) { (void)kHookRegistered; }

void TssButton::SetKind(TssBitBtnKind Value) {
  if (Value == FKind) return;
  if (IsExitKind(Value)) {
    TssOrgButtonHost3::SetKind(TBitBtnKind::bkxClose);
    SetGlyph(nullptr);
    SetCaption(Value == TssBitBtnKind::bkAllExit ? u"プログラムの終了(&X)" : u"処理終了(&Q)");
  } else {
    // The close kind is applied afresh after an exit kind, which borrowed it.
    if (IsExitKind(FKind) && Value == TssBitBtnKind::bkClose) TssOrgButtonHost3::SetKind(TBitBtnKind::bkxCustom);
    TssOrgButtonHost3::SetKind(static_cast<TBitBtnKind>(Value));
  }
  FKind = Value;
}

void TssButton::Click() {
  if (IsExitKind(FKind) && GetParentForm(this)) {
    TApplication& app = Application();
    // Closing a form can take it out of the application's components and shift the indexes, so the
    // forms are gathered before the first one closes.
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < app.ComponentCount(); ++i)
      if (auto* form = dynamic_cast<TCustomForm*>(app.Components(i)); form && form != app.MainForm)
        forms.push_back(form);
    // SendMessage returns only when the form has handled the message, so each form is done with it
    // before the next is asked.
    for (TCustomForm* form : forms) SendMessage(form->Handle(), WM_CLOSE, 0, 0);
    if (FKind == TssBitBtnKind::bkAllExit && app.MainForm) SendMessage(app.MainForm->Handle(), WM_CLOSE, 0, 0);
    return;
  }
  TssOrgButtonHost3::Click();
}

}  // namespace wz
