#pragma once

namespace wz {

// Registers the layer's own classes with their published properties (for the form reader and
// property lookups by name). Runs once; the form reader calls it.
void RegisterStandardClasses();

// Parts of it, kept beside their classes.
void RegisterPanelClasses();
void RegisterGroupBoxClasses();
void RegisterRadioButtonClasses();
void RegisterImageClasses();

}  // namespace wz
