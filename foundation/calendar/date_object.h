#pragma once
// The date object itself is public (include/wzeinfo/ss_date.h); the holiday tables it reads stay here.
#include "foundation/calendar/holiday.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"
#include "wzeinfo/ss_date.h"
