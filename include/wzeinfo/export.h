#pragma once
// Symbols a host sees: the exported functions and the type information of the public classes.
#define WZ_EXPORT __attribute__((visibility("default")))
// Inline code that each module compiles for itself and never shares with another module.
#define WZ_LOCAL __attribute__((visibility("hidden")))
