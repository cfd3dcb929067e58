# Writes the schema scripts into a C++ source: one entry per file, the database kind taken from the
# folder name, in name order within each kind.
set(body "")
set(count 0)
foreach(path IN LISTS SCRIPTS)
  get_filename_component(name ${path} NAME)
  get_filename_component(dir ${path} DIRECTORY)
  get_filename_component(kind ${dir} NAME)
  file(READ ${path} text)
  string(FIND "${text}" ")wzsql\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} contains the raw-string delimiter")
  endif()
  string(APPEND body "  {\"${kind}\", \"${name}\", R\"wzsql(${text})wzsql\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
set(content "// Generated from outside/wz2dbupd/scripts; do not edit.
#include \"outside/wz2dbupd/src/embedded_scripts.h\"

namespace wz::dbupd {
namespace {
const TEmbeddedScript kScripts[] = {
${body}};
}  // namespace

std::span<const TEmbeddedScript> EmbeddedScripts() { return {kScripts, ${count}}; }
}  // namespace wz::dbupd
")
# Rewrite only on change, so that an unchanged script set does not rebuild the updater.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUT} "${content}")
