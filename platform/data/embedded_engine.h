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
//
// Configuration: FIREBIRD (the engine's configuration folder) when the host set it, else
// "<suite root>/firebird/config", whose "firebird.conf" runs the engine in the mode that lets
// several processes share a database file (SuperClassic), with the engine's messages and
// character sets linked from its installation. A process in the engine's default mode cannot open
// a file that such a process holds (and the other way round): it gets the engine's error.
void PrepareEmbeddedEngine();

// The lock and configuration folders the engine uses in this process (after PrepareEmbeddedEngine).
std::string EmbeddedEngineLockFolder();
std::string EmbeddedEngineConfigFolder();

// The settings the data layer gives its own engine instance.
const char* EmbeddedEngineSettings();

}  // namespace wz
