#pragma once
// The suite a host runs in, laid out as the suite's installer lays it out: the program folder with
// the library (and its SONAME link), the schema updater, the vault and the insurance entry programs;
// every folder of an installation; the folders library, the link system and the resource library
// where the library loads them; the installed-program list, the era table and the edition.
#include <memory>
#include <string>

#include "foundation/io/shared_memory.h"
#include "platform/rtl/string.h"

namespace wzsuite {

inline constexpr const char16_t* kProgramFolder = u"C:\\VOR\\WZ2W";

class SuiteSetup {
public:
  // hostRoot: an empty or new folder that becomes the suite root. Without withLibrary the program
  // folder gets no copy of the library and the schema updater: the suite of an installed library.
  explicit SuiteSetup(const std::string& hostRoot, bool withLibrary = true);
  ~SuiteSetup();

  // Host paths of the program folder and of the library and updater copies in it.
  std::string ProgramFolder() const;
  std::string LibraryCopy() const;
  std::string UpdaterCopy() const;

  // A built file: the one of that name beside this program when there is one (the stand-ins'
  // install component puts them all in one folder), else the build's own.
  static std::string BuiltFile(const std::string& buildPath);

private:
  void Install(const std::string& hostSource, const wz::String& windowsPath);
  void Write(const wz::String& windowsPath, const std::string& bytes);

  std::unique_ptr<wz::TssSharedMemory> FEdition;
};

}  // namespace wzsuite
