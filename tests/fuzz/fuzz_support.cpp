/*
 * Gives the harnesses a temporary suite root, input files inside it and a way to abort. The root
 * is made once per process, and its path, kept in one static string, marks it as made. WriteInput
 * makes the root itself, so a harness needs EnsureSuiteRoot first only when it uses suite paths
 * earlier.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/path_mapper.h"

namespace wz::fuzz {
namespace {

std::string& RootFolder() {
  static std::string root;
  return root;
}

void RemoveRoot() {
  std::error_code ec;
  if (!RootFolder().empty()) std::filesystem::remove_all(RootFolder(), ec);
}

}  // namespace

void EnsureSuiteRoot() {
  if (!RootFolder().empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/wzfuzz-XXXXXX";
  if (!::mkdtemp(templ.data())) Stuck("mkdtemp");
  RootFolder() = templ;
  // Registered after the static string was built, so it runs before that string is destroyed.
  std::atexit(RemoveRoot);
  PathMapper::SetSuiteRoot(templ);
  PathMapper::SetCurrentFolder(u"C:\\");
}

void WriteInput(const String& windowsPath, const uint8_t* data, size_t size) {
  EnsureSuiteRoot();
  std::filesystem::path host = PathMapper::ToHost(windowsPath);
  // The error is dropped here because a missing folder shows up as a failed stream below.
  std::error_code ec;
  std::filesystem::create_directories(host.parent_path(), ec);
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) Stuck("writing the input file");
}

String AsUtf16(const uint8_t* data, size_t size) {
  String s;
  s.reserve(size / 2);
  // Bytes 41 30 give 0x3041; testing i + 1 leaves out an unpaired last byte.
  for (size_t i = 0; i + 1 < size; i += 2) s.push_back(Char(data[i] | data[i + 1] << 8));
  return s;
}

void Stuck(const char* where) {
  std::fprintf(stderr, "fuzz harness stuck: %s\n", where);
  std::abort();
}

}  // namespace wz::fuzz
