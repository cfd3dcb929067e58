#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/popup_menu_window.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {

// A form with an edit that has the focus and a context menu of four items: copy (Ctrl+C), a
// separator, select all (Ctrl+A), and a grayed delete (Del).
class PopupMenuTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = ShownForm();
    form->SetBounds(100, 100, 400, 300);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 200, 24);
    edit->SetText(u"abc");
    menu = new TPopupMenu(form.get());
    Add(u"コピー(&C)", ShortCut('C', ssCtrl));
    Add(u"-", scNone);
    Add(u"すべて選択(&A)", ShortCut('A', ssCtrl));
    Add(u"削除(&D)", ShortCut(VK_DELETE, 0))->Enabled = false;
    menu->OnPopup = [this](TObject*) { ++popups; };
    edit->SetPopupMenu(menu);
    form->Show();
    edit->SetFocus();
    edit->SetSelStart(1);
  }
  // A row of the menu in its window's picture (inside the frame), and the pixels of a colour in
  // a rectangle of that picture.
  static TRect RowInPicture(TPopupMenuWindow* menu, int i) {
    TRect r = menu->Entries().at(i).Control->BoundsRect();
    r.Offset(3, 3);
    return r;
  }
  static int InkOf(TPopupMenuWindow* menu, const TRect& r, TColor color) {
    TCanvas& c = menu->WindowImage()->Canvas();
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += ColorToRGB(c.Pixel(x, y)) == ColorToRGB(color);
    return n;
  }

  void TearDown() override {
    EXPECT_TRUE(!stepper || !stepper->Enabled()) << "the menu closed before every step ran";
    VclTest::TearDown();
  }
  // An item that records its clicks, at the end of the menu or of the parent item.
  TMenuItem* Add(const String& caption, TShortCut shortCut = scNone, TMenuItem* parent = nullptr) {
    auto* item = new TMenuItem(form.get());
    item->Caption = caption;
    item->ShortCut = shortCut;
    item->OnClick = [this, caption](TObject*) { clicked.push_back(caption); };
    (parent ? parent : menu->Items())->Add(item);
    return item;
  }
  // Any menu window that is shown, and the tracked one.
  static TWinControl* MenuWindow() { return TWindowManager::Instance().Find(FindWindow(u"#32768", nullptr)); }
  static TPopupMenuWindow* Tracked() {
    TWindowManager& wm = TWindowManager::Instance();
    return dynamic_cast<TPopupMenuWindow*>(wm.Find(wm.MenuWindow()));
  }

  // Runs the steps one after another, one each Interval of the tick clock, while the loop that
  // tracks a menu idles: the user's hands between what the menu does on its own.
  void RunSteps(std::vector<std::function<void()>> steps, uint32_t interval = 100) {
    stepper = std::make_unique<TTimer>(nullptr);
    stepper->SetInterval(interval);
    stepper->OnTimer = [this, steps = std::move(steps), next = size_t{0}](TObject*) mutable {
      if (next + 1 >= steps.size()) stepper->SetEnabled(false);
      if (next < steps.size()) steps[next++]();
    };
  }

  std::unique_ptr<TForm> form;
  TEdit* edit = nullptr;
  TPopupMenu* menu = nullptr;
  int popups = 0;
  std::vector<String> clicked;
  std::unique_ptr<TTimer> stepper;
};

}  // namespace wz
