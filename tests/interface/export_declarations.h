#pragma once
// The exported functions as the public headers declare them, read from the headers' text, so that
// a test over every export follows the headers without a list of its own.
#include <string>
#include <vector>

namespace wz::test {

struct ExportDeclaration {
  std::string name;
  struct Parameter {
    std::string type;  // as written, e.g. "const wz::TKDN_List*"
    std::string name;
  };
  std::vector<Parameter> parameters;

  struct Pointer {
    std::string exportName;
    std::string name;
    int position;
    bool textOut;  // the address of the host's pointer to its buffer
    std::string Position() const { return std::to_string(position); }
    std::string Key() const { return exportName + " " + Position(); }
  };
  std::vector<Pointer> Pointers() const;
};

// The host paths of the public export headers (include/wzeinfo/*_exports.h), sorted.
std::vector<std::string> ExportHeaders();
// "staff" for ".../staff_exports.h".
std::string HeaderFamily(const std::string& header);
// Every WZ_EXPORT function declaration of the header.
std::vector<ExportDeclaration> ParseExportHeader(const std::string& header);

}  // namespace wz::test
