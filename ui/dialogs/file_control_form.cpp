/*
 * Builds a small progress form in code and ties its animation to the form's visibility. The
 * constructor makes the label and the animation and hooks the events; the two setters then adapt
 * the form, the caption fixing the heights and the copy switch picking the clip and centring it.
 */
#include "ui/dialogs/file_control_form.h"

#include "ui/controls/ss_animate.h"

namespace wz {

TfmFileControl::TfmFileControl(TComponent* AOwner) : TForm(AOwner) {
  SetName(u"fmFileControl");
  SetBorderIcons(0);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  FormStyle = TFormStyle::fsStayOnTop;
  Scaled = false;
  PixelsPerInch = 96;
  Font().SetName(u"ＭＳ Ｐゴシック");
  Font().SetHeight(-15);
  Font().SetCharset(128);  // SHIFTJIS_CHARSET
  Font().SetColor(clWindowText);
  SetBounds(182, 112, Width(), Height());
  SetClientSize(325, 108);

  lblCaption = new TssLabel(this);
  lblCaption->SetName(u"lblCaption");
  lblCaption->SetParent(this);
  lblCaption->SetAutoSize(false);
  lblCaption->SetBounds(0, 10, 325, 15);
  lblCaption->Alignment = TAlignment::taCenter;
  lblCaption->Transparent = true;

  ani = new TssAnimate(this);
  ani->SetName(u"ani");
  ani->SetParent(this);
  ani->SetBounds(11, 35, 304, 60);
  ani->SetStopFrame(24);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShowHide(Sender); };
  // The layer tells OnHide while the form still counts as visible.
  OnHide = [this](TObject*) { ani->SetActive(false); };
  // The handlers must be assigned before this call, which raises OnCreate and so selects the copy
  // clip.
  AfterConstruction();
}

void TfmFileControl::FormCreate(TObject*) {
  bIsCopy = true;
  ani->SetCommonAVI(TCommonAVI::aviCopyFiles);
}

void TfmFileControl::FormShowHide(TObject*) { ani->SetActive(Visible()); }

void TfmFileControl::SetisCopy(bool Value) {
  ani->SetCommonAVI(Value ? TCommonAVI::aviCopyFiles : TCommonAVI::aviDeleteFile);
  bIsCopy = Value;
  // Centred after the clip is chosen, so that the current width counts: 304 in a client width of
  // 325 gives a left edge of 10.
  ani->SetBounds((ClientWidth() - ani->Width()) / 2, ani->Top(), ani->Width(), ani->Height());
}

void TfmFileControl::SetCaptionStr(const String& Value) {
  FCaptionStr = Value;
  lblCaption->SetCaption(Value);
  // At the constructed sizes a text puts the clip at 30 and makes the client 15 + 60 + 30 = 105
  // high; without text they are 10 and 80.
  if (!Value.empty()) {
    ani->SetBounds(ani->Left(), lblCaption->Top() + 20, ani->Width(), ani->Height());
    SetClientHeight(lblCaption->Height() + ani->Height() + 30);
  } else {
    ani->SetBounds(ani->Left(), 10, ani->Width(), ani->Height());
    SetClientHeight(ani->Height() + 20);
  }
}

}  // namespace wz
