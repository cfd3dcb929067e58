/*
 * Reads the whole settings file once, in the constructor, into a flat list of entries in file
 * order. Later lookups scan that list and do not touch the file again, so a changed file needs a
 * new object.
 */
#include "outside/support/answer_file.h"

#include <cstdlib>
#include <fstream>

namespace wz::standin {
namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

AnswerFile::AnswerFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::string line, section;
  while (std::getline(in, line)) {
    line = Trim(line);
    // Without this a first line "[Answer]" behind the mark would not begin with "[", and its
    // section would be lost.
    if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF) line.erase(0, 3);  // byte-order mark
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
    FEntries.push_back({section, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
  }
}

std::string AnswerFile::Value(const std::string& section, const std::string& key, const std::string& fallback) const {
  for (const Entry& e : FEntries)
    if (e.Section == section && e.Key == key) return e.Value;
  return fallback;
}

// Text that does not start with a number counts as 0.
int AnswerFile::ExitCode() const { return std::atoi(Value("Answer", "ExitCode", "0").c_str()); }

std::vector<std::pair<std::string, std::string>> AnswerFile::Section(const std::string& name) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Entry& e : FEntries)
    if (e.Section == name) out.emplace_back(e.Key, e.Value);
  return out;
}

}  // namespace wz::standin
