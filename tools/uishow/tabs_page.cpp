// The page and tab controls under a custom style (the one style the window layer has): the free
// strip beside the tabs in the tab-space colour, two-line and vertical captions on right tabs, and
// a tab control in a colour of its own on a coloured panel.
#include "platform/vcl/style_service.h"
#include "tools/uishow/pages.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/forms/page_control.h"

namespace wz {

namespace {

TssPageControl* PlacePages(TWinControl* Parent, int Left, int Top, std::initializer_list<const char16_t*> Captions) {
  auto* pages = Place<TssPageControl>(Parent, Left, Top, 300, 200);
  for (const char16_t* caption : Captions) {
    auto* sheet = new TssTabSheet(Parent);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    Place<TssLabel>(sheet, 16, 16, 200, 20, String(u"頁：") + caption)->Transparent = true;
  }
  pages->SetActivePage(pages->Pages(0));
  return pages;
}

}  // namespace

std::unique_ptr<TForm> MakeTabsPage() {
  TStyleManager::TEST_InstallTestStyle();
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"ページ・タブ");
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  form->Font().SetSize(9);
  form->SetClientSize(640, 330);

  TssPageControl* spaced = PlacePages(form.get(), 12, 12, {u"基本", u"家族", u"住所"});
  spaced->SetUseTabSpaceColor(true);
  spaced->SetTabSpaceColor(static_cast<TColor>(0x0000A0E0));

  TssPageControl* vertical = PlacePages(form.get(), 324, 12, {u"基本≦", u"家族\r\n扶養", u"Addr"});
  vertical->SetTabPosition(TTabPosition::tpRight);
  vertical->SetVerticalTabs(true);
  vertical->SetUseTabSpaceColor(true);
  vertical->SetTabSpaceColor(static_cast<TColor>(0x00A0E000));

  TssPanel* panel = Place<TssPanel>(form.get(), 12, 224, 612, 94);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetColor(static_cast<TColor>(0x00C0F0F0));
  panel->SetStyleElements(seFont | seBorder);
  TssTabControl* tabs = Place<TssTabControl>(panel, 8, 8, 400, 78);
  tabs->SetTabs({u"月給", u"日給", u"時間給"});
  tabs->SetColor(static_cast<TColor>(0x00FFE0C0));
  tabs->SetStyleElements(seFont | seBorder);
  return form;
}

}  // namespace wz
