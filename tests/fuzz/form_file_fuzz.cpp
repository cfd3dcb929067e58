// Form files: the text read into a form as the form resource of a module hands it over (UTF-8
// decoded), finished (references, Loaded, scaling), written back and the written text read again.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/resources.h"
#include "wzeinfo/errors.h"

namespace {

using namespace wz;

// A finished form, or nothing when the reader refused the text.
std::unique_ptr<TForm> ReadForm(const String& text) {
  auto form = std::make_unique<TForm>(nullptr);
  try {
    TFormReader reader(form.get());
    reader.Read(text);
    reader.Finish();
  } catch (const Exception&) {
    return nullptr;
  }
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    ::setenv("WZ_UI", "headless", 1);
    fuzz::EnsureSuiteRoot();
    return true;
  }();
  (void)ready;
  TResourceModule module;
  module.Add(RT_RCDATA, u"TFMFUZZ", std::string(reinterpret_cast<const char*>(data), size));
  if (auto form = ReadForm(*module.FindText(RT_RCDATA, u"TFMFUZZ"))) {
    try {
      const String written = WriteComponent(form.get());
      form.reset();
      ReadForm(written);
    } catch (const Exception&) {}
  }
  Application().ProcessMessages();
  return 0;
}
