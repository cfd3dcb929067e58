#pragma once

namespace wz {

// Registers the published properties of the base forms (once), so that form files set them and
// the zoom engine and the edits find the markers by name.
void RegisterFormProperties();

}  // namespace wz
