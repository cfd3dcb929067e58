/*
 * Shows a modal message dialog whose form is built in code for each call and discarded afterwards.
 * Execute lets CreateDialogForm copy the component's texts, buttons, icon and colour into a new
 * TfmMDialog, runs it and returns its modal result. The order of copying matters: buttons must
 * exist before a default is chosen, and texts, icon and buttons before AdjustPos measures them.
 * Tables supply the names, captions, results and order of the buttons, and a static initialiser
 * registers the component's properties for form files.
 */
#include "ui/dialogs/ss_msg_dlg.h"

#include <algorithm>

#include "foundation/system/process_routines.h"
#include "platform/rtl/format.h"
#include "platform/vcl/application.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_icons.h"
#include "platform/vcl/virtual_keys.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/form_size_mem.h"

namespace wz {

namespace {

using K = TssMDialogBtnKind;
using R = TssMDialogModalResult;

// A row is found by the ordinal of its kind, so the rows must stay in the order of the
// enumeration; one put in the wrong place would give other buttons its caption and result.
struct KindInfo {
  const char16_t* Name;
  const char16_t* Caption;
  R Result;
};

// By kind ordinal. Help has no result: it shows help and the dialog stays open.
constexpr KindInfo kKinds[kMDialogBtnKindCount] = {
    {u"btnYes", u"はい(&Y)", R::dmrYes},
    {u"btnOk", u"OK", R::dmrOk},
    {u"btnNo", u"いいえ(&N)", R::dmrNo},
    {u"btnCancel", u"ｷｬﾝｾﾙ", R::dmrCancel},
    {u"btnAbort", u"中止(&A)", R::dmrAbort},
    {u"btnRetry", u"再試行(&R)", R::dmrRetry},
    {u"btnClose", u"閉じる(&C)", R::dmrClose},
    {u"btnIgnore", u"無視(&I)", R::dmrIgnore},
    {u"btnAll", u"すべて", R::dmrAll},
    {u"btnHelp", u"ﾍﾙﾌﾟ(&H)", R::dmrNone},
    {u"btnReInput", u"再入力(&R)", R::dmrReInput},
    {u"btnContinue", u"続行", R::dmrContinue},
};

// The panel's order: Continue right after No, Cancel and Help always last.
constexpr K kPanelOrder[kMDialogBtnKindCount] = {K::dbkYes,   K::dbkOk,      K::dbkNo,     K::dbkContinue,
                                                 K::dbkAbort, K::dbkRetry,   K::dbkClose,  K::dbkIgnore,
                                                 K::dbkAll,   K::dbkReInput, K::dbkCancel, K::dbkHelp};

// The leading space separates the code from the bracketed system name in front of it.
constexpr const char16_t* kErrorCodeText = u" エラーコード：";

// Sorts the owner, or the main form when there is no owner, by its class ancestry. TForm is tested
// last because the more specific form bases descend from it and would match it too.
TssFormBaseKind FormKindOf(const TComponent* Owner) {
  const TComponent* form = Owner ? Owner : Application().MainForm;
  if (!form) return TssFormBaseKind::fbkNONE;
  for (const char16_t* name : {u"TssFormFmBase", u"TssQRepFmBase", u"TfmVorBase00"})
    if (IsClassNameOf(form, name)) return TssFormBaseKind::fbkVOR;
  if (IsClassNameOf(form, u"TfmMerlBase00")) return TssFormBaseKind::fbkMERL;
  if (IsClassNameOf(form, u"TForm")) return TssFormBaseKind::fbkSTD;
  return TssFormBaseKind::fbkNONE;
}

void SetJapaneseFont(TFont& Font, int Size, const char16_t* Name) {
  Font.SetCharset(SHIFTJIS_CHARSET);
  Font.SetColor(clWindowText);
  Font.SetSize(Size);
  Font.SetName(Name);
  Font.SetStyle(0);
}

}  // namespace

// Derives the centre flag from the position, so that the two settings move together.
void TssMDialogOption::SetPosition(TPosition v) {
  if (v == FPosition) return;
  FPosition = v;
  FScreenCenter = v == TPosition::poScreenCenter;
}

// Goes through SetPosition: true selects poScreenCenter and false falls back to poDesigned, not to
// the position held before. Clearing a flag that is already clear leaves a position such as
// poDefault alone.
void TssMDialogOption::SetScreenCenter(bool v) {
  if (v == FScreenCenter) return;
  SetPosition(v ? TPosition::poScreenCenter : TPosition::poDesigned);
}

void TssMDialogOption::Assign(const TObject* Source) {
  const auto* other = dynamic_cast<const TssMDialogOption*>(Source);
  if (!other) return;
  FPosition = other->FPosition;
  FScreenCenter = other->FScreenCenter;
  Top = other->Top;
  Left = other->Left;
}

TfmMDialog::TfmMDialog(TComponent* AOwner) : TForm(AOwner) {
  SetName(u"fmMDialog");
  PixelsPerInch = Screen().PixelsPerInch();
  Scaled = false;
  SetAutoScroll(false);
  SetBounds(0, 0, Width(), Height());
  SetBorderIcons(0);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetClientSize(300, 96);
  KeyPreview = true;

  // Decides the fonts and button sizes, and whether AdjustPos zooms the form.
  FFormKind = FormKindOf(AOwner);
  const bool vor = FFormKind == TssFormBaseKind::fbkVOR;
  if (vor)
    Font().Assign(static_cast<TControl*>(AOwner ? AOwner : Application().MainForm)->Font());
  else if (FFormKind == TssFormBaseKind::fbkNONE)
    SetJapaneseFont(Font(), 9, u"ＭＳ Ｐゴシック");
  else
    SetJapaneseFont(Font(), 12, u"ＭＳ ゴシック");

  lblMsg = new TssLabel(this);
  lblMsg->SetName(u"lblMsg");
  lblMsg->SetParent(this);
  lblMsg->ShowAccelChar = false;
  lblMsg->SetAutoSize(true);
  lblMsg->SetTop(15);
  // 1152 is 12 × 96, which keeps the pixel size steady: 12 points at 96 pixels per inch, 8 points
  // at 144.
  if (vor) lblMsg->Font().SetSize(1152 / PixelsPerInch);

  pnlBtn = new TssPanel(this);
  pnlBtn->SetName(u"pnlBtn");
  pnlBtn->SetParent(this);
  pnlBtn->SetAlign(TAlign::alBottom);
  pnlBtn->SetHeight(34);
  pnlBtn->SetBevelOuter(TBevelCut::bvNone);
  pnlBtn->Font().SetCharset(SHIFTJIS_CHARSET);
  pnlBtn->Font().SetName(u"ＭＳ Ｐゴシック");
  pnlBtn->Font().SetColor(clWindowText);
  if (vor) pnlBtn->Font().SetSize(Font().Size() * 96 / PixelsPerInch);

  lblSubMsg = new TssLabel(this);
  lblSubMsg->SetName(u"lblSubMsg");
  lblSubMsg->SetParent(pnlBtn);
  lblSubMsg->ShowAccelChar = false;
  lblSubMsg->SetAutoSize(true);
  // Puts the text just below the buttons, which are 25 high; SetSubMsg makes the panel tall enough
  // to show it.
  lblSubMsg->SetTop(30);
  lblSubMsg->Font().SetSize(vor ? 11 * 96 / PixelsPerInch : 11);

  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { DialogKeyDown(Key); };
  // Made now, it records the labels and the panel; the buttons and the icon come later.
  FfmResize = std::make_unique<TssFormResize>(this);
}

TfmMDialog::~TfmMDialog() {
  // A dialog shown while no form of the suite exists leaves no memory behind.
  if (FCreateFlg) FreeFormSizeMem();
  FfmResize.reset();
}

// Rebuilds the row from nothing, so it can be called again: old buttons are deleted and the count
// that drives positions and tab order restarts. An empty set becomes Yes.
void TfmMDialog::SetButtons(TssMDialogBtnKinds Value) {
  for (TssButton*& b : Fbtn) {
    delete b;
    b = nullptr;
  }
  if (Value == 0) Value = BtnKinds({K::dbkYes});
  FButtonKinds = Value;
  fButtonCount = 0;
  for (K kind : kPanelOrder)
    if (HasKind(Value, kind)) CreateKindButton(kind);
}

void TfmMDialog::CreateKindButton(K Kind) {
  const KindInfo& info = kKinds[static_cast<int>(Kind)];
  auto* b = new TssButton(this);
  b->SetParent(pnlBtn);
  const bool large = FFormKind == TssFormBaseKind::fbkVOR || FFormKind == TssFormBaseKind::fbkMERL;
  if (large) b->Font().SetSize(1056 / PixelsPerInch);
  b->Font().SetName(u"ＭＳ Ｐゴシック");
  // A step of 98 leaves 8 pixels between buttons, so the third starts at 196. ArrangeDialog later
  // shifts the whole row to the middle.
  b->SetBounds(fButtonCount * 98, 0, 90, 25);
  b->SetTabStop(true);
  b->SetTabOrder(fButtonCount);
  b->OnClick = [this](TObject* Sender) { DialogButtonClick(Sender); };
  b->SetName(info.Name);
  b->SetCaption(info.Caption);
  // DialogButtonClick reads the result back from here; Help carries dmrNone.
  b->Tag = static_cast<intptr_t>(info.Result);
  // Makes Escape click this button.
  if (Kind == K::dbkCancel) b->Cancel = true;
  // The platform's heights are negative: one more is one pixel smaller.
  if (large && (Kind == K::dbkCancel || Kind == K::dbkHelp)) b->Font().SetHeight(b->Font().Height() + 1);
  Fbtn[static_cast<int>(Kind)] = b;
  ++fButtonCount;
}

// The default is set by focus, since Enter presses the focused button. A kind that was not created
// gives way to the first button in tab order: asking for OK in a Yes and No dialog focuses Yes.
// Needs SetButtons to have run.
void TfmMDialog::SetDefaultButton(K Kind) {
  if (TssButton* b = Fbtn[static_cast<int>(Kind)]) {
    if (ActiveControl() != b) SetActiveControlOnLoad(b);
    return;
  }
  std::vector<TWinControl*> order;
  pnlBtn->GetTabOrderList(order);
  if (!order.empty()) SetActiveControlOnLoad(order.front());
}

void TfmMDialog::SetMsg(const String& Value) { lblMsg->SetCaption(Value); }

// Each call with a text makes the panel taller by the label's height, so it is called once for a
// form; AdjustPos adds the same height to the client area.
void TfmMDialog::SetSubMsg(const String& Value) {
  lblSubMsg->SetCaption(Value);
  if (!Value.empty()) pnlBtn->SetHeight(pnlBtn->Height() + lblSubMsg->Height());
}

// Replaces any earlier icon. A type without a system icon, such as mtCustom, leaves imgIcon null,
// and the layout then reserves no room for it.
void TfmMDialog::SetIconType(TMsgDlgType Value) {
  delete imgIcon;
  imgIcon = nullptr;
  TBitmap* icon = TssMessageDialog::GetIconHandle(Value);
  if (!icon) return;
  imgIcon = new TssImage(this);
  imgIcon->SetName(u"imgIcon");
  imgIcon->SetParent(this);
  imgIcon->SetBounds(14, 13, imgIcon->Width(), imgIcon->Height());
  imgIcon->SetAutoSize(true);
  imgIcon->SetTransparent(true);
  imgIcon->Picture().Assign(*icon);
}

// The panel takes the colour as well because it covers the bottom of the form. An unchanged colour
// returns early and leaves the style elements as they are.
void TfmMDialog::SetDialogColor(TColor Value) {
  if (Value == Color()) return;
  SetColor(Value);
  pnlBtn->SetColor(Value);
  // Under a custom style a chosen colour shows only where the style leaves the client alone.
  if (TStyleManager::IsCustomStyleActive())
    ApplyStyleElements(this, Value == clBtnFace ? seFont | seClient | seBorder : seBorder);
}

// Descends only into panels and labels, which reaches the label inside the button panel while the
// buttons keep their styled look.
void TfmMDialog::ApplyStyleElements(TControl* Control, TStyleElements Elements) {
  Control->SetStyleElements(Elements);
  auto* windowed = dynamic_cast<TWinControl*>(Control);
  if (!windowed) return;
  for (int i = 0; i < windowed->ControlCount(); ++i) {
    TControl* child = windowed->Controls(i);
    // The in-house panel is a custom panel: the button panel must take the colour too.
    if (IsClassNameOf(child, u"TCustomPanel") || IsClassNameOf(child, u"TLabel")) ApplyStyleElements(child, Elements);
  }
}

// Last step of the layout, run when texts, icon and buttons are in place. It starts from the
// design size of 300 by 96 so that the zoom works on known measures.
void TfmMDialog::AdjustPos() {
  SetClientSize(300, 96);
  if (!lblSubMsg->Caption().empty()) SetClientHeight(ClientHeight() + lblSubMsg->Height());
  FCreateFlg = false;
  if (FFormKind == TssFormBaseKind::fbkVOR) {
    // Remembers whether this dialog created the shared size record, since the destructor must free
    // it only then.
    FCreateFlg = CreateFormSizeMem();
    int width = FormSizeMem()->Width();
    // With no width remembered, 800 is used, the width at which sizes stay as designed.
    if (width == -1) width = 800;
    FfmResize->ChangeSize(width, true);
    // A zoom to less than 800 can move the label and the icon up, so their design tops are kept as
    // the minimum.
    if (lblMsg->Top() < 15) lblMsg->SetTop(15);
    if (imgIcon && imgIcon->Top() < 13) imgIcon->SetTop(13);
    // A designed position is in design pixels, relative to the owning form.
    int top = Top(), left = Left();
    FfmResize->AbsolutePosition(top, left);
    if (const auto* owner = dynamic_cast<const TCustomForm*>(Owner())) {
      top += owner->Top();
      left += owner->Left();
    }
    SetBounds(left, top, Width(), Height());
  }
  ArrangeDialog();
}

void TfmMDialog::ArrangeDialog() {
  // The start values lie outside the row, so the first button found replaces both. The width is
  // read from the buttons because the zoom may have changed it.
  int left = 10000, right = 0, width = 90;
  for (K kind : kPanelOrder)
    if (TssButton* b = Fbtn[static_cast<int>(kind)]) {
      left = std::min(left, b->Left());
      right = std::max(right, b->Left() + b->Width());
      width = b->Width();
    }
  const int iconWidth = imgIcon ? imgIcon->Width() : 0;
  // The largest demand wins. Three buttons of 90 need 3 × 98 + 36 = 330 and widen the form beyond
  // 300; a message 300 wide beside a 32 pixel icon needs 388.
  int clientWidth = std::max(
      {ClientWidth(), lblMsg->Width() + 56 + iconWidth, fButtonCount * (width + 8) + 36, lblSubMsg->Width() + 10});
  SetClientWidth(clientWidth);
  // A message 16 high over the 34 high panel wants 82 and fits in 96; one 48 high wants 114, and
  // the form grows.
  const int wanted = lblMsg->Height() + pnlBtn->Height() + 32;
  if (ClientHeight() <= wanted) SetClientHeight(wanted);
  lblMsg->SetLeft(imgIcon ? iconWidth + 32 : 32);
  // Right-aligned in the panel, whose width follows the form, so this must come after the client
  // width is set.
  lblSubMsg->SetLeft(pnlBtn->Width() - lblSubMsg->Width() - 5);
  // The row of buttons is centred, two pixels right of centre.
  const int shift = (ClientWidth() - right - left) / 2 + 2;
  for (TssButton* b : Fbtn)
    if (b) b->SetLeft(b->Left() + shift);
}

void TfmMDialog::DialogButtonClick(TObject* Sender) {
  for (TssButton* b : Fbtn)
    if (b && b == Sender) Fmr = static_cast<R>(b->Tag);
  if (Sender == Fbtn[static_cast<int>(K::dbkHelp)]) Application().HelpContext(HelpContext());
  if (Fmr == R::dmrNone) return;  // Help: the dialog stays open
  // A nonzero value ends the modal loop, and ShowModal returns it to Execute.
  ModalResult = static_cast<TModalResult>(Fmr);
}

// F9 answers No, but only when a No button was asked for. KeyPreview lets the form see the key
// before the focused button does.
void TfmMDialog::DialogKeyDown(uint16_t& Key) {
  if (!HasKind(FButtonKinds, K::dbkNo) || Key != VK_F9) return;
  Fmr = R::dmrNo;
  ModalResult = static_cast<TModalResult>(Fmr);
}

namespace {

// The registration runs as the initialiser of this constant. Each property gets a setter for
// reading a form file and a getter for writing one.
const bool kRegistered = [] {
  RegisterStandardClasses();
  using D = TssMessageDialog;
  TPropRegistrar<D> p;
  p.Text(
      u"Title", [](D* d, const String& v) { d->Title = v; }, [](const D* d) { return d->Title; });
  p.Text(
      u"Msg", [](D* d, const String& v) { d->Msg = v; }, [](const D* d) { return d->Msg; });
  p.Text(
      u"SystemName", [](D* d, const String& v) { d->SystemName = v; }, [](const D* d) { return d->SystemName; });
  p.Int(
      u"ErrorCode", [](D* d, int v) { d->ErrorCode = v; }, [](const D* d) { return d->ErrorCode; });
  // These names stand in ordinal order, not in panel order, because their index is cast directly
  // to the kind.
  std::vector<const char16_t*> kinds = {u"dbkYes",   u"dbkOk",    u"dbkNo",      u"dbkCancel",
                                        u"dbkAbort", u"dbkRetry", u"dbkClose",   u"dbkIgnore",
                                        u"dbkAll",   u"dbkHelp",  u"dbkReInput", u"dbkContinue"};
  p.Enum(
      u"DefaultButton", kinds, [](D* d, int v) { d->DefaultButton = static_cast<TssMDialogBtnKind>(v); },
      [](const D* d) { return static_cast<int>(d->DefaultButton); });
  // Set through SetButtons, which also picks a matching default button while a file is loading.
  p.Set(
      u"Buttons", kinds, [](D* d, int v) { d->SetButtons(static_cast<TssMDialogBtnKinds>(v)); },
      [](const D* d) { return static_cast<int>(d->Buttons()); });
  p.Enum(
      u"IconType", {u"mtWarning", u"mtError", u"mtInformation", u"mtConfirmation", u"mtCustom"},
      [](D* d, int v) { d->IconType = static_cast<TMsgDlgType>(v); },
      [](const D* d) { return static_cast<int>(d->IconType); });
  p.Color(
      u"Color", [](D* d, TColor v) { d->Color = v; }, [](const D* d) { return d->Color; });
  p.Enum(
      u"PosOption.Position",
      {u"poDesigned", u"poDefault", u"poDefaultPosOnly", u"poDefaultSizeOnly", u"poScreenCenter", u"poDesktopCenter",
       u"poMainFormCenter", u"poOwnerFormCenter"},
      [](D* d, int v) { d->PosOption().SetPosition(static_cast<TPosition>(v)); },
      [](const D* d) { return static_cast<int>(d->PosOption().Position()); });
  p.Bool(
      u"PosOption.ScreenCenter", [](D* d, bool v) { d->PosOption().SetScreenCenter(v); },
      [](const D* d) { return d->PosOption().ScreenCenter(); });
  p.Int(
      u"PosOption.Top", [](D* d, int v) { d->PosOption().Top = v; }, [](const D* d) { return d->PosOption().Top; });
  p.Int(
      u"PosOption.Left", [](D* d, int v) { d->PosOption().Left = v; }, [](const D* d) { return d->PosOption().Left; });
  p.Int(
      u"HelpContext", [](D* d, int v) { d->HelpContext = v; }, [](const D* d) { return d->HelpContext; });
  p.Event(u"OnAdjustPos", &D::OnAdjustPos);
  // poDesigned is the file's default of the position, so the centred dialog is always written.
  p.Defaults({{u"Title", TPropValue::OfText(String())},
              {u"Msg", TPropValue::OfText(String())},
              {u"SystemName", TPropValue::OfText(String())},
              {u"ErrorCode", TPropValue::OfInt(0)},
              {u"DefaultButton", TPropValue::OfIdent(u"dbkYes")},
              {u"Buttons", TPropValue::OfSet({u"dbkYes"})},
              {u"IconType", TPropValue::OfIdent(u"mtCustom")},
              {u"Color", TPropValue::OfIdent(u"clBtnFace")},
              {u"PosOption.Position", TPropValue::OfIdent(u"poDesigned")},
              {u"PosOption.ScreenCenter", PropBool(true)},
              {u"PosOption.Top", TPropValue::OfInt(0)},
              {u"PosOption.Left", TPropValue::OfInt(0)},
              {u"HelpContext", TPropValue::OfInt(0)}});
  // Reading the buttons makes their first kind the default unless the file names another.
  p.Stored(u"DefaultButton", [](const D* d) {
    // With No and Cancel, a default of No is left out because loading restores it, while Cancel is
    // written.
    TssMDialogBtnKinds buttons = d->Buttons();
    if (!HasKind(buttons, d->DefaultButton)) return false;
    for (int k = 0; k < kMDialogBtnKindCount; ++k)
      if (HasKind(buttons, static_cast<TssMDialogBtnKind>(k))) return k != static_cast<int>(d->DefaultButton);
    return false;
  });
  // Top and Left are written only for a dialog that is not centred, as they have no effect
  // otherwise.
  auto placed = [](const D* d) { return !d->PosOption().ScreenCenter(); };
  p.Stored(u"PosOption.Top", placed);
  p.Stored(u"PosOption.Left", placed);
  RegisterClass(D::StaticClass(), [](TComponent* o) { return new D(o); });
  return true;
}();

}  // namespace

TssMessageDialog::TssMessageDialog(TComponent* AOwner)
    : TComponent(AOwner), FOwner(AOwner ? AOwner : static_cast<TComponent*>(&Application())) {
  (void)kRegistered;
}

// Only while loading does the default follow the set: it moves to the lowest ordinal present if
// the current one is missing, so Cancel and Retry with a default of Yes give Cancel. Set from
// code, the default stays, and the form's fallback deals with a missing button.
void TssMessageDialog::SetButtons(TssMDialogBtnKinds Value) {
  FButtons = Value;
  if (!(ComponentState() & csLoading)) return;
  if (Value == 0) {
    DefaultButton = K::dbkYes;
  } else if (!HasKind(Value, DefaultButton)) {
    for (int k = 0; k < kMDialogBtnKindCount; ++k)
      if (HasKind(Value, static_cast<K>(k))) {
        DefaultButton = static_cast<K>(k);
        break;
      }
  }
}

TBitmap* TssMessageDialog::GetIconHandle(TMsgDlgType IconType) {
  switch (IconType) {
    case TMsgDlgType::mtWarning: return LoadSystemIcon(IDI_EXCLAMATION);
    case TMsgDlgType::mtError: return LoadSystemIcon(IDI_HAND);
    case TMsgDlgType::mtInformation: return LoadSystemIcon(IDI_ASTERISK);
    case TMsgDlgType::mtConfirmation: return LoadSystemIcon(IDI_QUESTION);
    default: return nullptr;
  }
}

TssMDialogModalResult TssMessageDialog::Execute() {
  std::unique_ptr<TfmMDialog> form = CreateDialogForm();
  FModalResult = static_cast<R>(form->ShowModal());
  return FModalResult;
}

// First climbs from the owner to the nearest form and keeps the result in FOwner for later calls.
// When there is none, FOwner ends as null and the main form decides the look. The caller owns the
// returned form, which is not yet shown.
std::unique_ptr<TfmMDialog> TssMessageDialog::CreateDialogForm() {
  while (FOwner && !IsClassNameOf(FOwner, u"TForm")) FOwner = FOwner->Owner();
  auto made = std::make_unique<TfmMDialog>(FOwner);
  TfmMDialog& form = *made;
  form.SetCaption(Title.empty() ? Application().Title : Title);
  form.SetHelpContext(HelpContext);
  form.SetMsg(Msg);

  String sub;
  if (!SystemName.empty()) sub = u"[" + SystemName + u"]";
  // A system ABC with code 7 gives the bracketed name followed by the code text and 0007; zero and
  // negative codes are left out.
  if (ErrorCode > 0) sub += kErrorCodeText + Format(u"%4.4d", {ErrorCode});
  form.SetSubMsg(sub);
  form.ErrorCode = ErrorCode > 0 ? ErrorCode : 0;

  TssMDialogBtnKinds buttons = FButtons;
  // Help does not close the dialog, so a set that is empty or holds only Help gets Yes added to
  // give it an answer.
  if (buttons == 0 || buttons == BtnKinds({K::dbkHelp})) buttons |= BtnKinds({K::dbkYes});
  form.SetButtons(buttons);

  form.Position = FPos.Position();
  // Left and Top count only for poDesigned; for a form of the suite AdjustPos then scales them and
  // adds the owner's corner.
  if (form.Position == TPosition::poDesigned) form.SetBounds(FPos.Left, FPos.Top, form.Width(), form.Height());
  form.SetDefaultButton(DefaultButton);
  form.SetIconType(IconType);
  form.SetDialogColor(Color);
  form.AdjustPos();
  // The handler runs after the layout, so it sees the final size, and the position it leaves in
  // top and left is applied.
  if (OnAdjustPos) {
    int top = form.Top(), left = form.Left();
    OnAdjustPos(top, left, form.Height(), form.Width());
    form.SetBounds(left, top, form.Width(), form.Height());
  }
  return made;
}

}  // namespace wz
