/*
 * Reports the Windows-form names of the program and of the shared object holding this code. A name
 * that was set wins; otherwise the host is asked again on each call, and nothing it reports is
 * stored.
 */
#include "platform/win/module_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <mutex>

#include "platform/win/path_mapper.h"

namespace wz {
namespace {

struct ModuleNames {
  std::mutex lock;
  String program, library;
};

ModuleNames& Names() {
  static ModuleNames names;
  return names;
}

String ReportedProgram() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return String();
  // readlink writes no terminator, so the length comes from its result.
  return PathMapper::FromHost(std::string(buf, size_t(n)));
}

String ReportedLibrary() {
  Dl_info info{};
  // The function's own address tells dladdr which loaded object contains this code.
  if (::dladdr(reinterpret_cast<void*>(&ReportedLibrary), &info) == 0 || !info.dli_fname) return ReportedProgram();
  std::string name = info.dli_fname;
  if (name.empty() || name[0] != '/') return ReportedProgram();
  return PathMapper::FromHost(name);
}

}  // namespace

String GetProgramFileName() {
  {
    std::lock_guard<std::mutex> g(Names().lock);
    if (!Names().program.empty()) return Names().program;
  }
  return ReportedProgram();
}

void SetProgramFileName(const String& fileName) {
  std::lock_guard<std::mutex> g(Names().lock);
  // Normalize may take the mapper's lock while the names lock is held, so the mapper must not call
  // back into here under its own lock.
  Names().program = fileName.empty() ? String() : PathMapper::Normalize(fileName);
}

String GetLibraryFileName() {
  {
    std::lock_guard<std::mutex> g(Names().lock);
    if (!Names().library.empty()) return Names().library;
  }
  return ReportedLibrary();
}

void SetLibraryFileName(const String& fileName) {
  std::lock_guard<std::mutex> g(Names().lock);
  Names().library = fileName.empty() ? String() : PathMapper::Normalize(fileName);
}

}  // namespace wz
