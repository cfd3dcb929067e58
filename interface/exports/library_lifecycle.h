#pragma once
// Start-up and shut-down of the library's singletons, in one fixed order.

namespace wz {

// Builds the singletons (the department object, the opener, the company-state object with the
// installed edition's system kind, the link-system object last). Counted: only the first call
// builds and only the matching last Unload frees, in reverse order.
void LibraryLoad();
void LibraryUnload();

}  // namespace wz
