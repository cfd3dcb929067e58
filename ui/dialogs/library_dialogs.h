#pragma once

namespace wz {

// The dialogs the layers below the user interface show, registered with them at library start-up,
// with the link system's program information; released at unload.
void RegisterLibraryDialogs();
void UnregisterLibraryDialogs();

}  // namespace wz
