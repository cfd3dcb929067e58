#pragma once
#include <string>

namespace wz::outside {

// Host path of the file name in the folder of the shared object that holds anchor (pass the
// address of one of the library's own functions); empty when that folder cannot be found.
std::string BesideLibrary(const void* anchor, const char* name);

}  // namespace wz::outside
