#pragma once

namespace wz {

// What loading the library does for the link system's screens: their form resources and the
// caption of the button Escape presses, the owner lookup object (TObj_FormControl). The date
// format the screens rely on, separator "/" and short date "yyyy/mm/dd", is the library's
// formatter's own and needs no setting here. Unloading frees the lookup object.
void LoadLinkUnits();
void UnloadLinkUnits();

}  // namespace wz
