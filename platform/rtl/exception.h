#pragma once
#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"
