#pragma once
// Symbols a host sees: the exported functions and the type information of the public classes.
#define WZ_EXPORT __attribute__((visibility("default")))
