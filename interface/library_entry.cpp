// Library load and unload. Exported functions are added beside this unit.
#include "wzeinfo/export.h"
