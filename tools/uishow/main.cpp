// uishow [picture.png]: draws the sample form headless and writes its picture (uishow.png by
// default), so that a person can look at what the window layer draws.
#include <cstdio>
#include <string>

#include "platform/vcl/application.h"
#include "tools/uishow/sample_form.h"
#include "wzeinfo/exception.h"

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "uishow.png";
  try {
    wz::TSampleForm form(nullptr);
    form.Show();
    wz::Application().ProcessMessages();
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
