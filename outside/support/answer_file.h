#pragma once
// The settings file through which a test tells a stand-in of an outside program or library what to
// answer: UTF-8 lines "[Section]" and "key=value"; sections and keys match exactly, the first wins.
#include <string>
#include <utility>
#include <vector>

namespace wz::standin {

class AnswerFile {
public:
  explicit AnswerFile(const std::string& hostPath);  // a missing file has no values
  std::string Value(const std::string& section, const std::string& key, const std::string& fallback) const;
  int ExitCode() const;
  // The key/value pairs of one section in file order.
  std::vector<std::pair<std::string, std::string>> Section(const std::string& name) const;

private:
  struct Entry {
    std::string Section, Key, Value;
  };
  std::vector<Entry> FEntries;
};

}  // namespace wz::standin
