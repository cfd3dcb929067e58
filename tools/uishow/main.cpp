// uishow [page] [picture.png]: draws a sample form and writes its picture (uishow.png by default),
// so that a person can look at what the controls draw. Without a page, or with a picture name as
// the only argument, it draws the first page. On a display the form shows on screen for a moment
// first, and closes itself.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_manager.h"
#include "tools/uishow/pages.h"
#include "wzeinfo/exception.h"

namespace {

struct Page {
  const char* Name;
  const char* What;
  std::unique_ptr<wz::TForm> (*Make)();
};

// One line per page; the first is the default.
const Page kPages[] = {
    {"sample", "the window layer's controls", wz::MakeSamplePage},
    {"edits", "the in-house edits: input modes, number formats, the focus colour", wz::MakeEditsPage},
    {"zoom", "a base form designed at 800 pixels, zoomed to 1024", wz::MakeZoomPage},
    {"controls", "the in-house label, buttons, panels, radio buttons and group box", wz::MakeControlsPage},
    {"grids", "the in-house string grid: attributes, own lines, multi-line cells", wz::MakeGridsPage},
    {"dbgrid", "the data grid over a table of a database file: record numbers, line pens", wz::MakeDbGridPage},
    {"picklist", "the data grid's editor with its pick list dropped down", wz::MakePickListPage},
    {"msgdlg", "the in-house message dialog on a form of the suite, zoomed to 1024", wz::MakeMsgDlgPage},
    {"link", "a link-system screen: zoom from KDN.INI, hair lines, tab colour, large caption", wz::MakeLinkPage},
    {"scroll", "a form smaller than its controls: scroll bars, the view scrolled to a focused edit",
     wz::MakeScrollPage},
    {"tabs", "page and tab controls under a custom style: tab-space colour, vertical captions", wz::MakeTabsPage},
};

const Page* FindPage(std::string_view name) {
  for (const Page& p : kPages)
    if (name == p.Name) return &p;
  return nullptr;
}

// The windows the page shows over its form (a dropped-down list, say) drawn into the form's
// picture where they lie, the lowest first.
void DrawWindowsAbove(wz::TForm& Form, wz::TBitmap& Picture) {
  wz::TWindowManager& wm = wz::TWindowManager::Instance();
  std::vector<wz::HWND> windows = wm.TopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    auto* w = dynamic_cast<wz::TWinControl*>(wm.Find(*it));
    if (!w || w == &Form || !w->Visible()) continue;
    if (wz::TBitmap* image = w->WindowImage())
      Picture.Canvas().Draw(w->Left() - Form.Left(), w->Top() - Form.Top(), *image);
  }
}

int Usage() {
  std::fprintf(stderr, "usage: uishow [page] [picture.png]\npages:\n");
  for (const Page& p : kPages) std::fprintf(stderr, "  %-10s %s\n", p.Name, p.What);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const Page* page = &kPages[0];
  std::string path = "uishow.png";
  int next = 1;
  if (argc > next && !std::string_view(argv[next]).ends_with(".png")) {
    page = FindPage(argv[next++]);
    if (!page) return Usage();
  }
  if (argc > next) path = argv[next++];
  if (argc > next) return Usage();
  try {
    std::unique_ptr<wz::TForm> form = page->Make();
    if (wz::WindowBackend().OnScreen()) {
      wz::TTimer timer(nullptr);
      timer.SetInterval(1500);
      timer.OnTimer = [&](wz::TObject*) { form->ModalResult = wz::mrOk; };
      form->ShowModal();
    } else {
      form->Show();
      wz::Application().ProcessMessages();
    }
    wz::TBitmap* image = form->WindowImage();
    if (image) DrawWindowsAbove(*form, *image);
    if (!image || !image->SaveToPng(path)) {
      std::fprintf(stderr, "uishow: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s (%s): %d x %d\n", path.c_str(), page->Name, image->Width(), image->Height());
    return 0;
  } catch (const wz::Exception& e) {
    std::fprintf(stderr, "uishow: %s\n", e.what());
    return 1;
  }
}
