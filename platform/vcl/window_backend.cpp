#include "platform/vcl/window_backend.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/vcl/window_site.h"

namespace wz {

namespace {

// No display: forms paint into their images, and the UI driver's script is the user.
class THeadlessBackend final : public TWindowBackend {
public:
  bool OnScreen() const override { return false; }
  void Pump() override {}
  void WaitForInput() override {}
  void WindowPainted(HWND) override {}
  bool GetClipboardText(String&) override { return false; }
  bool SetClipboardText(const String&) override { return false; }
  void ImeModeChanged(HWND) override {}
  void Beep() override {}
  void CursorChanged(const char*) override {}
  uintptr_t NativeWindow(HWND) override { return 0; }
};

// The folder of the module that holds this code: the library, or a program linked with the
// layers (whose name dladdr may give without its folder).
std::string ModuleFolder() {
  Dl_info info{};
  std::string self;
  if (::dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) != 0 && info.dli_fname && info.dli_fname[0] == '/')
    self = info.dli_fname;
  if (self.empty()) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    self.assign(buf, static_cast<size_t>(n));
  }
  return self.substr(0, self.rfind('/') + 1);
}

// The plug-in by its absolute path only; it stays loaded for the life of the process, since the
// toolkit it brings can't be unloaded.
TWindowBackend* LoadOnScreenBackend() {
  const char* ui = std::getenv("WZ_UI");
  if (ui && std::string(ui) == "headless") return nullptr;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  std::string folder = ModuleFolder();
  if (folder.empty()) return nullptr;
  std::string path = folder + kWindowBackendLibrary;
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  auto create = reinterpret_cast<TWindowBackendCreate>(::dlsym(library, kWindowBackendEntry));
  return create ? create(&LayerWindowSite(), kWindowBackendVersion) : nullptr;
}

}  // namespace

TWindowBackend& WindowBackend() {
  // Never destroyed: the display's windows may outlive every other object of the layer.
  static TWindowBackend* backend = [] {
    TWindowBackend* b = LoadOnScreenBackend();
    return b ? b : new THeadlessBackend();
  }();
  return *backend;
}

}  // namespace wz
