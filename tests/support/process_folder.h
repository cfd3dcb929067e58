#pragma once
#include <string>

namespace wz::test {

// The folder of this test process, below the temporary folder. The embedded engine reads its lock
// and configuration folders once per process, at its first attach, and keeps using them; so they lie
// here, set for the whole process (and the children it starts) before any test attaches, and every
// test's suite root is a folder below. A test that removes its own root then leaves the engine
// everything it still uses. Folders the host set (FIREBIRD_LOCK, FIREBIRD) are kept. Made at the
// first call; removed when the process that made it ends (never by a forked child).
const std::string& ProcessFolder();

// A new empty folder below the process folder, for one test's suite root.
std::string NewSuiteRootFolder();

// In a child that takes another user: this process's engine folders are private to its user, so
// the child's data layer makes its own below its suite root, as an ordinary user's program does.
void LeaveProcessEngineFolders();

}  // namespace wz::test
