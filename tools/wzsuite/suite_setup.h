#pragma once
// The suite a host runs in: the program folder with the library and the schema updater, the
// suite's folder and link libraries, the installed-program list, the era table and the edition.
#include <memory>
#include <string>

#include "foundation/io/shared_memory.h"
#include "platform/rtl/string.h"

namespace wzsuite {

inline constexpr const char16_t* kProgramFolder = u"C:\\VOR\\WZ2W";

class SuiteSetup {
public:
  // hostRoot: an empty or new folder that becomes the suite root.
  explicit SuiteSetup(const std::string& hostRoot);
  ~SuiteSetup();

  // Host paths of the program folder and of the library and updater copies in it.
  std::string ProgramFolder() const;
  std::string LibraryCopy() const;
  std::string UpdaterCopy() const;

private:
  void Install(const std::string& hostSource, const wz::String& windowsPath);
  void Write(const wz::String& windowsPath, const std::string& bytes);

  std::unique_ptr<wz::TssSharedMemory> FEdition;
};

}  // namespace wzsuite
