/*
 * Common behaviour for modal dialogs: building the form, placing it over its owner, moving the
 * focus with Enter and F1, and showing message boxes. Construction builds the controls first, and
 * the creation handler then prepares edit limits, colours and scaling, so controls have to exist
 * by then to be covered. Execute drives a showing: it disables the owner's buttons, runs the
 * hooks, shows the form modally and then puts the owner back. The owner's button states are kept
 * in the owner itself, shared by the dialogs opened on it.
 */
#include "ui/dialogs/wz_win_base.h"

#include <cmath>
#include <utility>

#include "foundation/environment/product_context.h"
#include "foundation/system/process_routines.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/application.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "ui/controls/ss_edit.h"
#include "ui/controls/ss_ui_config.h"
#include "ui/dialogs/wzi_msg_box.h"
#include "ui/forms/page_control.h"
#include "ui/forms/scale_ctrl.h"

namespace wz {

// Stands in as the reference for placement in DoShow when a dialog's Owner is not a control.
TCustomForm* DialogBaseForm = nullptr;
TCustomForm* WaitForm = nullptr;

// The global is cleared before Close, so a call arriving while the form closes finds nothing to
// do. Release instead of delete leaves the form alive until its pending messages are handled.
void CloseWaitForm() {
  if (!WaitForm) return;
  TCustomForm* form = std::exchange(WaitForm, nullptr);
  form->Close();
  if (auto* owner = dynamic_cast<TForm*>(form->Owner())) owner->Update();
  form->Release();
  Screen().SetCursor(crDefault);
}

namespace {

// Runs one modal message box and returns after it is closed. An empty Title becomes the product
// title, and an ErrCode of 0 leaves the box's own value alone. Closed may be null when the caller
// has no use for the answer.
void ShowBox(TfmiWzWinBase* Owner, const String& Title, const String& Msg, TMsgDlgType Icon, int ErrCode, bool Guide,
             int DefaultPos, std::initializer_list<String> Buttons, int* Closed) {
  MessageBeep(0);
  TfmiMsgBox box(Owner);
  box.SetTitle(Title.empty() ? GetProductTitle() : Title);
  box.SetMsg(Msg);
  box.BGColor = clBtnFace;
  box.SetBtn(Buttons, DefaultPos);
  box.SetIconType(Icon);
  if (ErrCode != 0) box.ErrCode = ErrCode;
  box.SetMbarGuideVsble(Guide);
  box.Execute();
  if (Closed) *Closed = box.CloseProcess;
}

}  // namespace

TfmiWzWinBase::TfmiWzWinBase(TComponent* AOwner) : TfmiWzWinBase(AOwner, TDeferCreate{}) { AfterConstruction(); }

// Stops short of AfterConstruction, so a derived class can add its own controls before OnCreate
// runs FormCreate, whose walks over the components see just what exists at that moment.
TfmiWzWinBase::TfmiWzWinBase(TComponent* AOwner, TDeferCreate) : TssDlgFmBase(AOwner) { BuildControls(); }

void TfmiWzWinBase::BuildControls() {
  SetName(u"fmiWzWinBase");
  SetCaption(u"fmiWzWinBase");
  SetBorderIcons(biSystemMenu);
  SetColor(clBtnFace);
  Font().SetCharset(DEFAULT_CHARSET);
  Font().SetColor(clWindowText);
  Font().SetHeight(-16);
  Font().SetName(u"ＭＳ ゴシック");
  Scaled = false;
  SetClientSize(434, 460);
  lblDammy = new TssLabel(this);
  lblDammy->SetName(u"lblDammy");
  lblDammy->SetParent(this);
  lblDammy->SetBounds(24, 121, 360, 128);
  lblDammy->SetColor(clYellow);
  lblDammy->SetVisible(false);
  mbarGuide = new TaaMessageBar(this);
  mbarGuide->SetName(u"mbarGuide");
  mbarGuide->SetParent(this);
  mbarGuide->SetBounds(9, 353, 376, 24);
  mbarGuide->SetCtl3D(true);
  mbarGuide->SetTabOrder(0);
  OnCreate = [this](TObject*) { FormCreate(); };
  OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
}

void TfmiWzWinBase::FormCreate() {
  // A focused edit on these dialogs keeps the window colour.
  TssUIConfig::GetInstance().SetActiveEditBackColor(clWindow);
  lblDammy->SetTop(0);
  ShowPosition = TShowPosition::Center;
  ResetFPUControlWord();
  FBtnList.clear();
  FBtnListMade = false;
  // ChangeSize tests this pointer because a resize can come before the form's creation has got
  // here.
  FScale = std::make_unique<TScaleCtrl>();
  SetAutoGridScaled(true);
  SetEditLimits();
  // WndProc tests KeyPreview as well: with it off, Enter goes to the buttons as a press.
  KeyPreview = true;
  FFocusCtrl = true;
  AdoptTabSheetColors();
}

void TfmiWzWinBase::ChangeSize(int NewWidth) {
  // The layout has to be stored before the base class resizes the form, since ChgScale works
  // afterwards from what was stored.
  if (FScale) FScale->StoreScaleInf(this);
  TssDlgFmBase::ChangeSize(NewWidth);
  if (FScale) FScale->ChgScale();
  AfterChangeSize();
}

// Gives each numeric edit the range from 0 to the largest number its digit counts allow.
void TfmiWzWinBase::SetEditLimits() {
  // The fraction in four-decimal fixed point, as the edits keep their limits: with more than four
  // decimal digits nothing is left of 10^-digits, and the maximum becomes 10^integer digits.
  auto power = [](int n) {
    long double p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
  };
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!IsClassNameOf(c, u"TssEdit")) continue;
    auto* edit = static_cast<TssEdit*>(c);
    // A text edit has no range; giving it one would fail the whole dialog's creation.
    if (edit->InputMode() != TInputMode::imNumeric && edit->InputMode() != TInputMode::imDentaku) continue;
    const int decimals = edit->MaxLenSyosu();
    // With 3 integer digits and 2 decimals: 10000 / 100 = 100, so the fraction is 1 - 0.01 = 0.99
    // and the maximum 999 + 0.99 = 999.99. With no decimals the fraction is 0 and the maximum 999;
    // with 5 decimals it is 1 and the maximum 1000.
    const long double fraction = decimals > 4 ? 1 : 1 - std::round(10000 / power(decimals)) / 10000;
    edit->SetNumLimitMax(static_cast<Extended>(power(edit->MaxLenSeisu()) - 1 + fraction));
    edit->SetNumLimitMin(0);
  }
}

// Affects controls lying directly on a tab sheet; a label inside a panel on the sheet has the
// panel as its parent and is passed over. Controls with a colour of their own keep it.
void TfmiWzWinBase::AdoptTabSheetColors() {
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(Components(i));
    if (!c || !c->ParentColor()) continue;
    if (!IsClassNameOf(c, u"TssPanel") && !IsClassNameOf(c, u"TssGroupBox") && !IsClassNameOf(c, u"TssLabel") &&
        !IsClassNameOf(c, u"TssRadioButton"))
      continue;
    auto* sheet = dynamic_cast<TssTabSheet*>(c->Parent());
    if (sheet && sheet->PageControl()) c->SetColor(sheet->PageControl()->Color());
  }
}

TfmiWzWinBase::~TfmiWzWinBase() = default;

// Each axis starts at the owner's top or left edge and is shifted only if the position asks for
// it. Centred on an owner with top 100 and height 600, a dialog 400 high gets top 100 + (600 -
// 400) / 2 = 200; one taller than its owner starts above it. The bounds are set before the
// inherited call, so show handlers meet the final position.
void TfmiWzWinBase::DoShow() {
  const auto* owner = dynamic_cast<const TControl*>(Owner());
  if (!owner) owner = DialogBaseForm;
  if (owner && ShowPosition != TShowPosition::Custom) {
    using P = TShowPosition;
    const P p = ShowPosition;
    int top = owner->Top(), left = owner->Left();
    if (p == P::Center || p == P::LeftCenter || p == P::RightCenter) top += (owner->Height() - Height()) / 2;
    if (p == P::LeftBottom || p == P::CenterBottom || p == P::RightBottom) top += owner->Height() - Height();
    if (p == P::Center || p == P::CenterTop || p == P::CenterBottom) left += (owner->Width() - Width()) / 2;
    if (p == P::RightTop || p == P::RightCenter || p == P::RightBottom) left += owner->Width() - Width();
    SetBounds(left, top, Width(), Height());
  }
  TForm::DoShow();
}

void TfmiWzWinBase::FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) {
  const bool preview = KeyPreview;
  // Switched off while the key is handled, so that keys arriving meanwhile are not previewed by
  // this form again.
  KeyPreview = false;
  // The hook goes first and can set Key to 0, which keeps the focus from moving below.
  if (Key != 0) KeyDownHook(Sender, Key, Shift);
  if (FFocusCtrl && Key == VK_RETURN) {
    FocusNext();
    Key = 0;
  } else if (FFocusCtrl && Key == VK_F1) {
    FocusPrev();
    Key = 0;
  }
  KeyPreview = preview;
}

void TfmiWzWinBase::WndProc(TMessage& Message) {
  // Enter is a dialog key, which the focused or default button would take as a press; here it
  // moves the focus, so the form's key handling sees it before the buttons do.
  if (Message.Msg == CM_DIALOGKEY && Message.WParam == VK_RETURN && KeyPreview) {
    // Replays Enter as an ordinary key press through the form's handler. If that does not take it,
    // for example because FFocusCtrl is off, the message continues to the base class.
    TMessage key{WM_KEYDOWN, Message.WParam, Message.LParam, 0};
    if (DoKeyDown(key)) {
      Message.Result = 1;
      return;
    }
  }
  TssDlgFmBase::WndProc(Message);
}

void TfmiWzWinBase::FocusNext() { SelectNext(ActiveControl(), true, true); }
void TfmiWzWinBase::FocusPrev() { SelectNext(ActiveControl(), false, true); }

void TfmiWzWinBase::DisableOwnerButtons(TfmiWzWinBase& Owner) {
  // A second call must not record again: the buttons are already disabled, and saving that state
  // would leave them disabled after the restore.
  if (Owner.FBtnListMade) return;
  Owner.FBtnListMade = true;
  for (int i = 0; i < Owner.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(Owner.Components(i));
    if (c && (IsClassNameOf(c, u"TssButton") || IsClassNameOf(c, u"TssSpeedButton"))) {
      Owner.FBtnList.emplace_back(c, c->Enabled());
      c->SetEnabled(false);
    }
  }
}

void TfmiWzWinBase::RestoreOwnerButtons(TfmiWzWinBase& Owner) {
  if (!Owner.FBtnListMade) return;
  // Puts back the recorded state instead of enabling everything, so a button that was disabled
  // before the dialog stays so. The list holds plain pointers; the buttons have to live until
  // here.
  for (auto& [control, enabled] : Owner.FBtnList) control->SetEnabled(enabled);
  Owner.FBtnList.clear();
  Owner.FBtnListMade = false;
}

TModalResult TfmiWzWinBase::Execute() {
  // The screen watches the active control for this dialog until it returns; then for the one
  // that watched before, or for nobody.
  ScopedValue saved(FSVOnActCtrlChange, Screen().OnActiveControlChange, TNotifyEvent{});
  // Has to follow the line above, which reads the handler that this one replaces.
  ScopedValue watch(Screen().OnActiveControlChange,
                    TNotifyEvent([this](TObject* Sender) { ActiveControlChanged(Sender); }));
  auto* owner = dynamic_cast<TfmiWzWinBase*>(Owner());
  if (owner) {
    DisableOwnerButtons(*owner);
    owner->IntMsgVisibleFalse();
  }
  BeforeShowDialog();
  // Also the result when CanExecute refuses and no dialog appears; BeforeShowDialog has run by
  // then.
  TModalResult result = mrOk;
  if (CanExecute()) {
    // The hosted edition's remote display needs a moment around the dialog.
    const bool cloud = IsCloudEdition();
    if (cloud) SleepMs(300);
    result = ShowModalEx(0, 0);
    if (cloud) SleepMs(100);
  }
  if (owner) {
    RestoreOwnerButtons(*owner);
    owner->IntMsgVisibleRevert();
  }
  return result;
}

void TfmiWzWinBase::ShowMsg(const String& Title, const String& Msg) {
  ShowBox(this, Title, Msg, TMsgDlgType::mtCustom, 0, true, 0, {u"ＯＫ"}, nullptr);
}

void TfmiWzWinBase::ShowErrMsg(const String& Title, const String& Msg, int ErrCode) {
  ShowBox(this, Title, Msg, TMsgDlgType::mtError, ErrCode, true, 0, {u"ＯＫ"}, nullptr);
}

void TfmiWzWinBase::ShowInfoMsg(const String& Title, const String& Msg) {
  ShowBox(this, Title, Msg, TMsgDlgType::mtInformation, 0, false, 0, {u"ＯＫ"}, nullptr);
}

// Returns the box's CloseProcess as it stands after closing, without interpreting it; the caller
// matches it to its Buttons.
int TfmiWzWinBase::ShowWarnQuery(const String& Title, const String& Msg, int DefaultPos,
                                 std::initializer_list<String> Buttons) {
  int closed = -1;
  ShowBox(this, Title, Msg, TMsgDlgType::mtWarning, 0, true, DefaultPos, Buttons, &closed);
  return closed;
}

int TfmiWzWinBase::ShowConfirmQuery(const String& Title, const String& Msg, int DefaultPos,
                                    std::initializer_list<String> Buttons) {
  int closed = -1;
  ShowBox(this, Title, Msg, TMsgDlgType::mtConfirmation, 0, true, DefaultPos, Buttons, &closed);
  return closed;
}

}  // namespace wz
