#pragma once
#include <string>

namespace wz {

// The embedded engine's settings are the whole process's: the engine reads them from the
// environment once, at its first attach, and never again. PrepareEmbeddedEngine makes them, once
// per process, before that attach; every attach of the data layer calls it first.
//
// Lock folder: FIREBIRD_LOCK when the host set it, else "<suite root>/firebird/lock" (mode 0700),
// so that every process of one suite meets the others' locks there and none needs the machine's
// shared folder, which may belong to another user.
void PrepareEmbeddedEngine();

// The lock folder the engine uses in this process (after PrepareEmbeddedEngine).
std::string EmbeddedEngineLockFolder();

}  // namespace wz
