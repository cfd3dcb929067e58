/*
 * Finds the export headers and turns their text into names and parameter lists by regular
 * expressions, without compiling them. A test takes a path from the header list, parses it, then
 * asks each declaration for its pointer arguments.
 */
#include "interface/export_declarations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace wz::test {

// Positions count from 0 over all parameters, not over the pointers alone: (int32_t a, const
// char16_t* b) yields b at position 1.
std::vector<ExportDeclaration::Pointer> ExportDeclaration::Pointers() const {
  std::vector<Pointer> out;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string& type = parameters[i].type;
    if (type.find('*') == std::string::npos) continue;
    // Two stars after char16_t mark an output buffer: "char16_t** s" matches, "const char16_t* s"
    // does not.
    const bool textOut = std::regex_search(type, std::regex(R"(char16_t\s*\*\s*\*)"));
    out.push_back({name, parameters[i].name, int(i), textOut});
  }
  return out;
}

std::vector<std::string> ExportHeaders() {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(WZ_SOURCE_DIR) + "/include/wzeinfo")) {
    const std::string file = entry.path().filename().string();
    // The suffix is 10 characters long, so a longer name has a family before it.
    if (file.size() > 10 && file.ends_with("_exports.h")) out.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting keeps the list the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// The name must end in the suffix, as the subtraction relies on it: 15 characters less 10 leave
// "staff".
std::string HeaderFamily(const std::string& header) {
  const std::string file = std::filesystem::path(header).filename().string();
  return file.substr(0, file.size() - std::string("_exports.h").size());
}

// A header that cannot be opened reads as empty text and yields no declarations.
std::vector<ExportDeclaration> ParseExportHeader(const std::string& header) {
  std::ifstream in(header);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Comments go first, because a comma, parenthesis or semicolon in one would upset the matching
  // below.
  text = std::regex_replace(text, std::regex("//[^\n]*"), "");
  std::vector<ExportDeclaration> out;
  // "WZ_EXPORT <result> NAME(<parameters>);", over lines.
  const std::regex declaration(R"(WZ_EXPORT\s+[^;(]*?\b(\w+)\s*\(([^)]*)\)\s*;)");
  // The last word is the name and whatever precedes it the type; the leading blanks also take up a
  // line break after a comma.
  const std::regex parameter(R"(^\s*(.*?)\s*\b(\w+)\s*$)");
  for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
    ExportDeclaration d;
    d.name = (*it)[1];
    const std::string list = (*it)[2];
    size_t start = 0;
    // The last piece ends at the list's size, and stepping past it ends the loop: in a list of 20
    // characters with a comma at 9, start goes 0, 10, 21.
    while (start <= list.size()) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      const std::string one = list.substr(start, comma - start);
      std::smatch m;
      // An empty list matches nothing, and a lone "void" has an empty type, so both give no
      // parameters.
      if (std::regex_match(one, m, parameter) && !(m[1].str().empty() && m[2] == "void"))
        d.parameters.push_back({m[1], m[2]});
      start = comma + 1;
    }
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace wz::test
