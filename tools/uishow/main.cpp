// uishow [picture.png]: draws the sample form and writes its picture (uishow.png by default), so
// that a person can look at what the window layer draws. On a display the form shows on screen
// for a moment first, and closes itself.
#include <cstdio>
#include <string>

#include "platform/vcl/application.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_backend.h"
#include "tools/uishow/sample_form.h"
#include "wzeinfo/exception.h"

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "uishow.png";
  try {
    wz::TSampleForm form(nullptr);
    if (wz::WindowBackend().OnScreen()) {
      wz::TTimer timer(nullptr);
      timer.SetInterval(1500);
      timer.OnTimer = [&](wz::TObject*) { form.ModalResult = wz::mrOk; };
      form.ShowModal();
    } else {
      form.Show();
      wz::Application().ProcessMessages();
    }
    wz::TBitmap* image = form.WindowImage();
    if (!image || !image->SaveToPng(path)) {
      std::fprintf(stderr, "uishow: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %d x %d\n", path.c_str(), image->Width(), image->Height());
    return 0;
  } catch (const wz::Exception& e) {
    std::fprintf(stderr, "uishow: %s\n", e.what());
    return 1;
  }
}
