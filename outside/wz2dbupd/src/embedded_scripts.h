#pragma once
// The schema scripts compiled into the updater.

#include <span>
#include <string_view>
#include <vector>

namespace wz::dbupd {

// One script file: the folder it came from ("common", "company", "sample"), its file name and text.
struct TEmbeddedScript {
  const char* Kind;
  const char* Name;
  const char* Text;
};

std::span<const TEmbeddedScript> EmbeddedScripts();

// The scripts of one database kind in file-name order, which is the order they are applied in.
std::vector<const TEmbeddedScript*> ScriptsOfKind(std::string_view kind);

}  // namespace wz::dbupd
