#include "ui/dialogs/wzi_msg_box.h"

#include <algorithm>

#include "platform/rtl/format.h"
#include "platform/vcl/application.h"
#include "ui/dialogs/exe_info.h"
#include "ui/dialogs/markup_text.h"
#include "ui/dialogs/ss_msg_dlg.h"

namespace wz {

namespace {

String GetSystemLabel() {
  if (GetExeKind() != 3) return String();
  const int32_t sub = GetExeSubKind();
  return sub == 3 || sub == 4 ? u"[はるか給与]" : u"[WZ]";
}

}  // namespace

TfmiMsgBox::TfmiMsgBox(TComponent* AOwner) : TfmiWzWinBase(AOwner, TDeferCreate{}) {
  SetName(u"fmiMsgBox");
  SetCaption(u"fmiMsgBox");
  SetBorderIcons(0);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetClientWidth(776);
  imgI = new TssImage(this);
  imgI->SetName(u"imgI");
  imgI->SetParent(this);
  imgI->SetBounds(0, 40, 33, 81);
  imgI->SetAutoSize(true);
  img = new TssImage(this);
  img->SetName(u"img");
  img->SetParent(this);
  img->SetBounds(32, 8, 721, 329);
  lblSystemMsg = new TssLabel(this);
  lblSystemMsg->SetName(u"lblSystemMsg");
  lblSystemMsg->SetParent(this);
  lblSystemMsg->ShowAccelChar = false;
  lblSystemMsg->SetBounds(616, 408, 32, 16);
  lblSystemMsg->SetAutoSize(true);
  lblSystemMsg->SetCaption(u"[WZ]");
  btnDammy = new TssButton(this);
  btnDammy->SetName(u"btnDammy");
  btnDammy->SetParent(this);
  btnDammy->SetBounds(8, 376, 100, 25);
  btnDammy->SetCaption(u"btnDammy");
  btnDammy->SetVisible(false);
  mbarGuide->SetTabOrder(1);
  AfterConstruction();
}

TfmiMsgBox::~TfmiMsgBox() { ClearButtons(); }

String TfmiMsgBox::Msg() const { return FlstMsg.Text(); }
void TfmiMsgBox::SetMsg(const String& Value) {
  FlstMsg.SetText(Value);
  FReportText = Value;
}

void TfmiMsgBox::SetMsgLst(const TStringList& Value) {
  FlstMsg.Assign(Value);
  FReportText.clear();
  for (int i = 0; i < FlstMsg.Count(); ++i) FReportText += (i ? u"\r" : u"") + FlstMsg[i];
}

void TfmiMsgBox::SetTitle(const String& Value) {
  FTitle = Value;
  SetCaption(Value);
}

void TfmiMsgBox::SetIconType(TMsgDlgType Value) {
  if (Value == FIconType) return;
  FIconType = Value;
  imgI->Picture().Clear();
  if (TBitmap* icon = TssMessageDialog::GetIconHandle(Value)) {
    imgI->SetTransparent(true);
    imgI->Picture().Assign(*icon);
  }
}

void TfmiMsgBox::ClearButtons() {
  for (TssButton* b : FlstBtn) delete b;
  FlstBtn.clear();
}

void TfmiMsgBox::SetBtn(std::initializer_list<String> Captions, int DefaultPos) {
  SetBtn(std::vector<String>(Captions), DefaultPos);
}

void TfmiMsgBox::SetBtn(const std::vector<String>& Captions, int DefaultPos) {
  ClearButtons();
  for (const String& caption : Captions) {
    auto* b = new TssButton(this);
    b->SetParent(this);
    b->SetCaption(caption);
    b->SetTabStop(true);
    FlstBtn.push_back(b);
  }
  FDefaultPos = DefaultPos;
}

void TfmiMsgBox::Refresh() {
  ClearButtons();
  FlstMsg.Clear();
  FReportText.clear();
  CloseProcess = -1;
  FDefaultPos = -1;
  FTitle.clear();
  BGColor = clInfoBk;
  FIconType = TMsgDlgType::mtCustom;
  ErrCode = -1;
  SetColor(clBtnFace);
}

void TfmiMsgBox::DoShow() {
  TfmiWzWinBase::DoShow();
  if (FDefaultPos >= 0 && FDefaultPos < static_cast<int>(FlstBtn.size())) SetActiveControlOnLoad(FlstBtn[FDefaultPos]);
}

void TfmiMsgBox::BeforeShowDialog() {
  PrepareSystemLabel();
  ArrangeBox();
}

void TfmiMsgBox::PrepareSystemLabel() {
  if (FIconType != TMsgDlgType::mtError) {
    lblSystemMsg->SetCaption(GetSystemLabel());
  } else if (ErrCode <= 0) {
    lblSystemMsg->SetCaption(String());
  } else {
    lblSystemMsg->SetCaption(GetSystemLabel() + u"エラーコード：" + Format(u"%.4d", {ErrCode}));
    if (GetExeKind() == 3) {
      SetColor(clYellow);
      BGColor = clYellow;
    }
  }
}

void TfmiMsgBox::ArrangeBox() {
  const int a = ScaleByFormWidth(20), c = ScaleByFormWidth(10), nw = NowFormWidth();
  DrawMarkupLines(img, &FlstMsg, BGColor, &Font(), 10);

  // The longest caption by characters (the first of equal length), measured in the state the
  // drawing left the picture's font in.
  String longest;
  for (TssButton* b : FlstBtn)
    if (b->Caption().size() > longest.size()) longest = b->Caption();
  const int bw = std::max(img->Canvas().TextWidth(longest) + a, btnDammy->Width());
  for (TssButton* b : FlstBtn) b->SetBounds(b->Left(), b->Top(), bw, nw > 1024 ? btnDammy->Height() : b->Height());
  const int n = static_cast<int>(FlstBtn.size());
  const int rowWidth = n * (bw + a);

  int formWidth = std::max(rowWidth, img->Width()) + 2 * a;
  img->SetLeft((formWidth - img->Width()) / 2);
  if (FIconType == TMsgDlgType::mtCustom || imgI->Picture().Empty()) {
    imgI->SetVisible(false);
  } else {
    formWidth += imgI->Width() + a / 2;
    imgI->SetLeft(2 * a / 3);
    int top = img->Top() + c;
    if (FlstMsg.Count() > 1 && FlstMsg[0].empty() && nw > 1024) top += lblDammy->Height() / 9;
    imgI->SetTop(top);
    img->SetLeft(imgI->Left() + imgI->Width() + (nw <= 1024 ? a / 3 : 0));
    imgI->SetVisible(true);
  }
  SetClientWidth(formWidth);

  const int x0 = (formWidth - rowWidth) / 2;
  for (int i = 0; i < n; ++i) {
    TssButton* b = FlstBtn[i];
    b->SetBounds(x0 + i * (bw + a), img->Top() + img->Height(), b->Width(), b->Height());
    b->OnClick = [this](TObject* Sender) { BoxButtonClick(Sender); };
  }
  if (n == 0) return;
  const int bottom = FlstBtn[0]->Top() + FlstBtn[0]->Height();
  if (GetExeKind() == 3) {
    lblSystemMsg->SetVisible(true);
    if (FIconType == TMsgDlgType::mtError && ErrCode > 0) {
      lblSystemMsg->SetTop(bottom + 4);
      SetClientHeight(bottom + a + 4);
    } else {
      const int sub = GetExeSubKind();
      lblSystemMsg->SetTop(sub == 3 || sub == 4 ? bottom + 4 : FlstBtn[0]->Top() + FlstBtn[0]->Height() / 2);
      SetClientHeight(bottom + a);
    }
    if (ClientWidth() < lblSystemMsg->Width() + a) SetClientWidth(lblSystemMsg->Width() + a);
    lblSystemMsg->SetLeft(formWidth - lblSystemMsg->Width() - 10);
  } else {
    lblSystemMsg->SetVisible(false);
    SetClientHeight(bottom + a);
  }
}

void TfmiMsgBox::BoxButtonClick(TObject* Sender) {
  Close();
  auto it = std::find(FlstBtn.begin(), FlstBtn.end(), Sender);
  CloseProcess = it == FlstBtn.end() ? -1 : static_cast<int>(it - FlstBtn.begin());
}

void TfmiMsgBox::CompleteDialogReport(TDialogReport& Report) const {
  // The message is a picture: the report carries its text as given, and the error code.
  Report.Text = FReportText;
  if (ErrCode > 0) Report.ErrorCode = ErrCode;
}

int ShowLibraryMsgBox(const String& Title, const String& Msg, const std::vector<String>& Buttons, int DefaultPos,
                      TMsgDlgType Icon, int ErrCode) {
  TForm base(&Application());
  base.Font().SetSize(12);
  DialogBaseForm = &base;
  struct Reset {
    ~Reset() { DialogBaseForm = nullptr; }
  } reset;
  TfmiMsgBox box(&base);
  box.SetMsg(Msg);
  box.SetTitle(Title);
  box.BGColor = clBtnFace;
  box.SetBtn(Buttons, DefaultPos);
  box.SetIconType(Icon);
  box.ErrCode = ErrCode;
  box.SetPosition(TPosition::poScreenCenter);
  box.Execute();
  return box.CloseProcess;
}

}  // namespace wz
