/*
 * Cuts a script into statements in one left-to-right pass: text outside comments gathers in a
 * buffer, and a ';' or the end of the script moves the trimmed buffer to the result. Quoted
 * stretches are copied whole, so comment marks and semicolons inside them stay plain text.
 */
#include "outside/wz2dbupd/src/sql_script.h"

#include <cctype>

namespace wz::dbupd {
namespace {

bool IsBlank(const std::string& s) {
  for (unsigned char c : s) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::vector<std::string> SplitSqlStatements(std::string_view script) {
  std::vector<std::string> result;
  std::string current;
  auto finish = [&] {
    if (!IsBlank(current)) result.push_back(Trimmed(current));
    current.clear();
  };
  size_t i = 0;
  const size_t n = script.size();
  while (i < n) {
    char c = script[i];
    if (c == '\'' || c == '"') {
      // A doubled quote inside the literal is part of it.
      size_t j = i + 1;
      while (j < n) {
        if (script[j] == c) {
          if (j + 1 < n && script[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // An unclosed quote takes the rest of the script; otherwise the closing quote is copied too.
      size_t end = j < n ? j + 1 : n;
      current.append(script.substr(i, end - i));
      i = end;
    } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      size_t j = script.find('\n', i);
      // Stops at the newline, not after it: the next round copies it and so keeps the words around
      // the comment apart.
      i = j == std::string_view::npos ? n : j;
    } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
      size_t j = script.find("*/", i + 2);
      i = j == std::string_view::npos ? n : j + 2;
      current.push_back(' ');
    } else if (c == ';') {
      finish();
      ++i;
    } else {
      current.push_back(c);
      ++i;
    }
  }
  finish();
  return result;
}

}  // namespace wz::dbupd
