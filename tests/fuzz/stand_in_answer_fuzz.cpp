// The answer file through which a test tells the stand-ins of outside programs and libraries what
// to answer (the link system's reserved codes and code kinds among them), over any contents.
#include <cstdlib>

#include "fuzz_support.h"
#include "outside/support/answer_file.h"
#include "platform/win/path_mapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::WriteInput(u"C:\\KDN\\KDNINFO.DLL.answer.ini", data, size);
  const standin::AnswerFile answers(PathMapper::ToHost(u"C:\\KDN\\KDNINFO.DLL.answer.ini"));
  answers.ExitCode();
  answers.Value("CodeKind", "Clss", "0");
  for (const char* section : {"ReserveClss", "ReserveStaff", ""})
    for (const auto& [key, value] : answers.Section(section)) {
      std::atoi(key.c_str());
      std::atoi(value.c_str());
    }
  return 0;
}
