#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/component.h"
#include "platform/vcl/form_writer.h"

namespace wz::test {

// The names of the properties that the form writer writes for the component in its part of its
// owner's form file: its own lines, not those of the components written inside it.
inline std::vector<std::string> WrittenProperties(const TComponent* Component) {
  const TComponent* root = Component->Owner() ? Component->Owner() : Component;
  std::string text = ToUtf8(WriteComponent(root));
  std::string name = ToUtf8(Component->Name());
  std::vector<std::string> names;
  size_t depth = std::string::npos;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    at = end + 1;
    size_t indent = line.find_first_not_of(' ');
    std::string body = line.substr(indent);
    if (depth == std::string::npos) {
      bool header = body.rfind("object ", 0) == 0 || body.rfind("inherited ", 0) == 0;
      if (header && (Component == root || body.find(" " + name + ": ") != std::string::npos)) depth = indent;
      continue;
    }
    if (indent == depth) break;  // its end
    if (indent == depth + 2 && body.find(" = ") != std::string::npos) names.push_back(body.substr(0, body.find(" = ")));
  }
  return names;
}

// Expects each name of `written` among the component's written properties and none of
// `notWritten`; `what` names the case in a failure.
inline void ExpectWrittenProperties(const TComponent* Component, const std::vector<std::string>& written,
                                    const std::vector<std::string>& notWritten, const std::string& what) {
  std::vector<std::string> names = WrittenProperties(Component);
  auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  for (const std::string& name : written) EXPECT_TRUE(has(name)) << what << ": " << name << " is written";
  for (const std::string& name : notWritten) EXPECT_FALSE(has(name)) << what << ": " << name << " is not";
}

}  // namespace wz::test
