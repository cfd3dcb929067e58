#include "ui/forms/form_base.h"

#include <algorithm>
#include <optional>

#include "foundation/system/os_version.h"
#include "foundation/system/process_routines.h"
#include "foundation/system/registry.h"
#include "foundation/system/themes.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "ui/forms/adjust_form_pos.h"
#include "ui/forms/form_published.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/form_size_mem.h"

namespace wz {

namespace {

int gFormCount = 0;

// The floating-point control word the forms expect, set when the forms are first linked in.
const bool kFpuReset = [] {
  ResetFPUControlWord();
  return true;
}();

bool PublishedBoolIsTrue(const TComponent* c, std::u16string_view name) {
  std::optional<TPropValue> v = GetPropValue(c, name);
  if (!v) return false;
  String text = v->kind == TPropValue::Kind::Integer ? (v->Integer ? u"True" : u"False") : v->AsText();
  return SameIdent(text, u"True");
}

}  // namespace

int FormCount() { return gFormCount; }

TssFormFmBase::TssFormFmBase(TComponent* AOwner) : TForm(AOwner) {
  (void)kFpuReset;
  RegisterFormProperties();
  SetAutoScroll(false);
  // The help handler a form file assigned goes behind the form's own hook.
  FOnHelp = OnHelp;
  OnHelp = [this](uint16_t Command, intptr_t Data, bool& CallHelp) { return FormHelp(Command, Data, CallHelp); };
}

TssFormFmBase::~TssFormFmBase() {
  SetComponentState(csDestroying, true);
  fFormResize.reset();
  if (fCounted && --gFormCount == 0) {
    if (TssFormSizeMem* memory = FormSizeMem()) {
      memory->SetTop(Top());
      memory->SetLeft(Left());
    }
    FreeFormSizeMem();
  }
}

void TssFormFmBase::DoCreate() {
  CreateFormSizeMem();
  if (!fCounted) {
    fCounted = true;
    ++gFormCount;
  }
  fFormResize = std::make_unique<TssFormResize>(this);
  FMovingFlag = true;
  fDsnTop = Top();
  fDsnLeft = Left();
  fFormResize->SetDsnWidth(Width());
  fFormResize->SetDsnHeight(Height());
  fOrgAutoScroll = AutoScroll();
  TForm::DoCreate();
}

void TssFormFmBase::Resize() {
  // Sizes set while the form is built come before its window could tell them: AutoScroll is
  // kept from DoCreate on.
  if (fCounted) SetAutoScroll(fOrgAutoScroll);
  TForm::Resize();
}

void TssFormFmBase::Loaded() {
  ScopedValue moving(FMovingFlag, true);
  TForm::Loaded();
}

void TssFormFmBase::SetPosition(TPosition Value) {
  TCustomForm::Position = Value;
  FBeforePosition = Value;
}

void TssFormFmBase::SetLargeCaption(bool Value) {
  if (Value == fLargeCaption) return;
  fLargeCaption = Value;
  if (BorderStyle() != TFormBorderStyle::bsNone) Invalidate();
}

int TssFormFmBase::NowFormWidth() const { return FormSizeMem() ? FormSizeMem()->Width() : -1; }

void TssFormFmBase::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FInhibitDisp) return;
  // A window being moved keeps its size (the platform's CanResize answers False then).
  if (!FMovingFlag && HandleAllocated()) {
    AWidth = Width();
    AHeight = Height();
  }
  TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TssFormFmBase::DoHide() {
  if (!IsModal()) fInExMethod = false;
  TForm::DoHide();
}

void TssFormFmBase::MoveForm(int ATop, int ALeft) {
  ScopedValue placing(FMovingFlag, false, true);
  SetBounds(ALeft, ATop, Width(), Height());
}

// ---- positions ----

TCustomForm* GetRefForm(TCustomForm* AForm) {
  if (!AForm) return nullptr;
  auto* owner = dynamic_cast<TCustomForm*>(AForm->Owner());
  if (owner && IsClassNameOf(owner, u"TssMainFmBase")) return owner;
  if (owner && IsClassNameOf(owner, u"TssDlgFmBase")) return GetRefForm(owner);
  TApplication& app = Application();
  if (app.MainForm && IsClassNameOf(app.MainForm, u"TssMainFmBase") && app.ShowMainForm) return app.MainForm;
  for (int i = 0; i < app.ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TForm*>(app.Components(i)); form && form->Visible()) return form;
  return nullptr;
}

namespace {

struct RefPos {
  int Top, Left;
};

RefPos RefPosOf(TssFormFmBase* Form) {
  TCustomForm* ref = GetRefForm(Form);
  if (ref && ref != Form) return {ref->Top(), ref->Left()};
  TssFormSizeMem* memory = FormSizeMem();
  return memory ? RefPos{memory->Top(), memory->Left()} : RefPos{0, 0};
}

}  // namespace

void TssFormFmBase::SetNewPosEx(int ATop, int ALeft) {
  fFormResize->AbsolutePosition(ATop, ALeft);
  RefPos ref = RefPosOf(this);
  MoveForm(ref.Top + ATop, ref.Left + ALeft);
}

void TssFormFmBase::MoveToRefPos(int ATop, int ALeft) {
  if (ATop != kStayTop) SetNewPosEx(ATop, ALeft);
}

void TssFormFmBase::GetNowPosEx(int& ATop, int& ALeft) {
  RefPos ref = RefPosOf(this);
  ATop = Top() - ref.Top;
  ALeft = Left() - ref.Left;
  fFormResize->RelativePosition(ATop, ALeft);
}

void TssFormFmBase::SetNewPos(int ATop, int ALeft) {
  SetNewPosEx(ATop, ALeft);
  fDsnTop = ATop;
  fDsnLeft = ALeft;
}

void TssFormFmBase::GetNowPos(int& ATop, int& ALeft) {
  ATop = fDsnTop;
  ALeft = fDsnLeft;
}

void TssFormFmBase::MoveToShowPos(int ATop, int ALeft) {
  if (ATop == kStayTop) return;
  if (GetRefForm(this)) {
    int top = fDsnTop, left = fDsnLeft;
    fFormResize->AbsolutePosition(top, left);
    ATop += top;
    ALeft += left;
  }
  MoveForm(ATop, ALeft);
}

void TssFormFmBase::Show(int ATop, int ALeft) {
  RestorePosition();
  MoveToShowPos(ATop, ALeft);
  TForm::Show();
}

int TssFormFmBase::ShowModal(int ATop, int ALeft) {
  RestorePosition();
  MoveToShowPos(ATop, ALeft);
  return TForm::ShowModal();
}

void TssFormFmBase::ShowEx(int ATop, int ALeft) {
  fInExMethod = true;
  RestorePosition();
  SetNewPosEx(ATop, ALeft);
  TForm::Show();
}

int TssFormFmBase::ShowModalEx(int ATop, int ALeft) {
  ScopedValue inEx(fInExMethod, true, false);
  RestorePosition();
  SetNewPosEx(ATop, ALeft);
  return TForm::ShowModal();
}

void TssFormFmBase::CloseEx() { PostMessage(Handle(), WM_CLOSE, 0, 0); }

void TssFormFmBase::PlaceFirstForm() {
  TssFormSizeMem* memory = FormSizeMem();
  if (!memory) return;
  if (memory->Width() == -1) {
    MoveForm((Screen().Height() - Height()) / 2, (Screen().Width() - Width()) / 2);
    memory->SetWidth(800);
  } else if (gFormCount == 1) {
    MoveForm(memory->Top(), memory->Left());
  }
}

void TssFormFmBase::ChangeSize(int NewWidth) {
  fFormResize->ChangeSize(NewWidth, fAutoGridScaled);
  if (OnChangeSize) OnChangeSize(NewWidth);
}

void TssFormFmBase::ChangeTopLeft() {
  if (TssFormSizeMem* memory = FormSizeMem()) SetBounds(memory->Left(), memory->Top(), Width(), Height());
}

void TssFormFmBase::GetKakusyukuInfo() {
  TssFormSizeMem* memory = FormSizeMem();
  if (!memory) return;
  memory->Get();
  fFormResize->ChangeSize(memory->Width(), fAutoGridScaled);
}

void TssFormFmBase::PutKakusyukuInfo() {
  TssFormSizeMem* memory = FormSizeMem();
  if (!memory) return;
  memory->SetTop(Top());
  memory->SetLeft(Left());
  memory->Put();
}

// ---- showing ----

void TssFormFmBase::SetVisible(bool v) {
  if (!v || Visible()) {
    TForm::SetVisible(v);
    return;
  }
  ShowingChanged();
}

// The platform clamps a centred form to the screen; a form larger than the screen stays centred
// here, with negative coordinates.
void TssFormFmBase::ShowingChanged() {
  std::optional<TPoint> at;
  bool mdiChild = FormStyle == TFormStyle::fsMDIChild;
  TCustomForm* mainForm = Application().MainForm;
  auto centreIn = [this](int w, int h) { return TPoint{(w - Width()) / 2, (h - Height()) / 2}; };
  switch (FBeforePosition) {
    case TPosition::poScreenCenter:
      at = mdiChild && mainForm ? centreIn(mainForm->ClientWidth(), mainForm->ClientHeight())
                                : centreIn(Screen().Width(), Screen().Height());
      break;
    case TPosition::poDesktopCenter:
      at = mdiChild && mainForm ? centreIn(mainForm->ClientWidth(), mainForm->ClientHeight())
                                : centreIn(Screen().DesktopWidth(), Screen().DesktopHeight());
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      if (mdiChild && FBeforePosition == TPosition::poMainFormCenter && mainForm) {
        at = centreIn(mainForm->ClientWidth(), mainForm->ClientHeight());
        break;
      }
      TCustomForm* centre = mainForm;
      if (FBeforePosition == TPosition::poOwnerFormCenter) centre = dynamic_cast<TCustomForm*>(Owner());
      if (centre && centre != this)
        at =
            TPoint{centre->Left() + (centre->Width() - Width()) / 2, centre->Top() + (centre->Height() - Height()) / 2};
      else
        at = centreIn(Screen().Width(), Screen().Height());
      break;
    }
    default: break;
  }
  if (at && (at->X < 0 || at->Y < 0)) {
    {
      ScopedValue inhibit(FInhibitDisp, true, false);
      TForm::SetVisible(true);
    }
    SetBounds(at->X, at->Y, Width(), Height());
  } else {
    if (at) SetBounds(at->X, at->Y, Width(), Height());
    TForm::SetVisible(true);
  }
  if (FFirstDisp) {
    if (FAutoAdjustFormPos) AdjustFormPos(this, GetRefForm(this));
    FFirstDisp = false;
  }
}

// ---- clear key, help ----

bool TssFormFmBase::IsPropPublished(TComponent* AComponent, const String& APropName) {
  return IsPublishedProp(AComponent, APropName);
}

void TssFormFmBase::SetClearKey(TShortCut Value) {
  if (Value == FClearKey) return;
  FClearKey = Value;
  // Toggling ParentClearKey makes each edit that follows the form take the new key.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!IsPropPublished(c, u"ParentClearKey") || !PublishedBoolIsTrue(c, u"ParentClearKey")) continue;
    SetPropValue(c, u"ParentClearKey", TPropValue::OfIdent(u"False"));
    SetPropValue(c, u"ParentClearKey", TPropValue::OfIdent(u"True"));
  }
}

bool TssFormFmBase::FormHelp(uint16_t Command, intptr_t Data, bool& CallHelp) {
  CallHelp = false;
  if (FOnHelp) return FOnHelp(Command, Data, CallHelp);
  return true;
}

// ---- messages ----

void TssFormFmBase::SysCommand(TMessage& Message) {
  uint32_t command = static_cast<uint32_t>(Message.WParam & 0xFFF0);
  if (command == SC_MINIMIZE) {
    TApplication& app = Application();
    if (fAllMinimize) {
      if (TCustomForm* mainForm = app.MainForm) {
        ftmpVisible = mainForm->Visible();
        app.ShowMainForm = false;
        mainForm->Hide();
      }
      app.Minimize();
      app.OnRestore = [this](TObject* Sender) { ApplicationRestore(Sender); };
      return;
    }
    app.OnRestore = nullptr;
  } else if (command == SC_CLOSE && TssOSVer().isAboveWin7() && !TssWin7Utils::CanCloseBySysMenu(Handle())) {
    Message.Result = 0;
    return;
  }
  TForm::WndProc(Message);
}

// The main form comes back with the stay-on-top windows over it; another form comes back over the
// main form, which takes its former visibility at the back, and the focus returns where it was.
void TssFormFmBase::ApplicationRestore(TObject* Sender) {
  (void)Sender;
  TApplication& app = Application();
  TWinControl* active = Screen().ActiveControl();
  if (app.MainForm == this) {
    TForm::Show();
    app.RestoreTopMosts();
  } else if (TCustomForm* mainForm = app.MainForm) {
    mainForm->SetVisible(ftmpVisible);
    mainForm->SendToBack();
    if (active && active->HandleAllocated()) ::wz::SetFocus(active->Handle());
  }
  app.OnRestore = nullptr;
}

void TssFormFmBase::WndProc(TMessage& Message) {
  if (fCaption.WndProc(*this, Message, IsLargeCaptionActive(), [this](TMessage& m) { TForm::WndProc(m); })) return;
  switch (Message.Msg) {
    case WM_SYSCOMMAND: SysCommand(Message); return;
    case WM_QUERYENDSESSION:
      if (OnEndSessionQuery) {
        bool agree = OnEndSessionQuery();
        Message.Result = agree ? 1 : 0;
        if (!agree) return;
      }
      break;
    case WM_SETCURSOR:
      // A disabled form is busy behind a modal one: it shows the hourglass.
      if (!Enabled()) {
        ::wz::SetCursor(CursorHandle(crHourGlass));
        Message.Result = 1;
        return;
      }
      break;
    case WM_SHOWWINDOW: {
      TForm::WndProc(Message);
      TApplication& app = Application();
      if (TNotifyEvent pending = std::move(app.OnRestore)) {
        app.OnRestore = nullptr;
        pending(&app);
      }
      return;
    }
    default: break;
  }
  TForm::WndProc(Message);
}

// A caption set before the window exists does not pass WM_SETTEXT.
void TssFormFmBase::SetTextCore(const String& v) {
  fCaption.SetCaption(v);
  TForm::SetTextCore(v);
}

String TssFormFmBase::GetText() const {
  if (fCaption.EmptyCaption()) return String();
  return TForm::GetText();
}

bool TssFormFmBase::IsLargeCaptionActive() const {
  if (!fLargeCaption || TStyleManager::IsCustomStyleActive()) return false;
  return !TssOSVer().isAboveWin8() && TLargeCaption::SystemAllows();
}

// ---- the application window while a modal form is active ----

namespace {

bool IsModalWorkingForm(TssFormFmBase* form) { return form->IsModal() && Application().MainForm != form; }

}  // namespace

void TssFormFmBase::Activate() {
  if (IsModalWorkingForm(this)) {
    HWND app = Application().Handle();
    if ((WindowStyle() & WS_MINIMIZEBOX) && !IsWindowEnabled(app) && !fDisableApplication) {
      EnableWindow(app, true);
      fDisableApplication = true;
    }
    // Activation can come twice (WM_ACTIVATE, then the modal loop's own CM_ACTIVATE): the
    // states kept the first time must not be overwritten.
    if (!fDisableSysMenu) TakeOutSysMenu();
  }
  TForm::Activate();
}

void TssFormFmBase::Deactivate() {
  if (IsModalWorkingForm(this) || fDisableApplication || fDisableSysMenu) {
    HWND app = Application().Handle();
    if (fDisableApplication) {
      fDisableApplication = false;
      EnableWindow(app, false);
    }
    if (fDisableSysMenu) PutBackSysMenu();
  }
  TForm::Deactivate();
}

// Restore, minimize, close and whatever is first then leave the application's system menu, so
// that the taskbar button can't act behind the modal form's back.
void TssFormFmBase::TakeOutSysMenu() {
  HMENU menu = GetSystemMenu(Application().Handle(), false);
  if (!menu || GetMenuItemCount(menu) < 1) return;
  auto take = [menu](uint32_t id) {
    uint32_t state = GetMenuState(menu, id, MF_BYCOMMAND);
    DeleteMenu(menu, id, MF_BYCOMMAND);
    return state;
  };
  fSysMenu[0] = take(SC_RESTORE);
  fSysMenu[1] = take(SC_MINIMIZE);
  fSysMenu[3] = take(SC_CLOSE);
  fSysMenu[2] = take(GetMenuItemID(menu, 0));
  fDisableSysMenu = true;
}

void TssFormFmBase::PutBackSysMenu() {
  fDisableSysMenu = false;
  HWND app = Application().Handle();
  GetSystemMenu(app, true);
  HMENU menu = GetSystemMenu(app, false);
  DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  if (NewStyleControls()) DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
  for (int position = 3; position >= 0; --position) {
    uint32_t id = GetMenuItemID(menu, position);
    uint32_t state = fSysMenu[position];
    if (state == MF_STATE_ERROR)
      DeleteMenu(menu, id, MF_BYCOMMAND);
    else
      EnableMenuItem(menu, id, MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED)));
  }
}

}  // namespace wz
