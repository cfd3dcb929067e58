// A base form of the program zoomed from its design width of 800 to 1024: an edit, labels, a page
// control with a two-line tab and a coloured page, a one-pixel line and a panel at the bottom.
#include "tools/uishow/pages.h"
#include "ui/controls/ss_edit.h"
#include "ui/controls/ss_label.h"
#include "ui/forms/main_form_base.h"
#include "ui/forms/page_control.h"

namespace wz {

namespace {

class TBand : public TCustomControl {
  WZ_CLASS(TBand, TCustomControl)
public:
  TBand(TComponent* owner, TColor colour) : TCustomControl(owner) { SetColor(colour); }
};

class TZoomSample : public TssDlgFmBase {
  WZ_CLASS(TZoomSample, TssDlgFmBase)
public:
  explicit TZoomSample(TComponent* owner) : TssDlgFmBase(owner) {
    SetCaption(u"社員情報（1024 に拡大）");
    SetBounds(0, 0, 640, 400);
    auto* label = new TssLabel(this);
    label->SetParent(this);
    label->SetBounds(16, 16, 80, 18);
    label->SetCaption(u"社員番号");
    auto* edit = new TssEdit(this);
    edit->SetParent(this);
    edit->SetBounds(100, 12, 160, 22);
    edit->SetText(u"000123");
    auto* pages = new TssPageControl(this);
    pages->SetParent(this);
    pages->SetBounds(16, 48, 600, 220);
    for (const char16_t* caption : {u"基本", u"家族\r\n扶養", u"住所"}) {
      auto* sheet = new TssTabSheet(this);
      sheet->SetPageControl(pages);
      sheet->SetCaption(caption);
    }
    pages->SetActivePage(pages->Pages(1));
    pages->SetColor(static_cast<TColor>(0x00E0F0FF));
    auto* note = new TssLabel(this);
    note->SetParent(pages->Pages(1));
    note->SetBounds(12, 12, 300, 18);
    note->SetCaption(u"扶養家族の人数：２人");
    auto* line = new TBand(this, clBtnShadow);
    line->SetParent(this);
    line->SetBounds(16, 284, 600, 1);
    auto* bottom = new TBand(this, static_cast<TColor>(0x00C0C0C0));
    bottom->SetParent(this);
    bottom->SetHeight(40);
    bottom->SetAlign(TAlign::alBottom);
    AfterConstruction();
    ChangeSize(1024);
  }
};

}  // namespace

std::unique_ptr<TForm> MakeZoomPage() { return std::make_unique<TZoomSample>(nullptr); }

}  // namespace wz
