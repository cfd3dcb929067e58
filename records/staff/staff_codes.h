#pragma once
// Coded columns of the employee tables: stored code to record code and back, by converter family.
#include <cstdint>

#include "platform/rtl/string.h"
#include "records/codes/record_codes.h"
#include "records/staff/staff_field_map.h"

namespace wz {

class TField;

// The record code of the field's stored code; Default (an ordinal) when NULL or unknown.
int16_t CodeFieldToRecCode(TRecCodeKind kind, const TField& field, int Default, TOrdinalSet allowed);

// The stored code of a record code: the record code turned into its value (Default when it is
// none of the enumeration's or not allowed), then that value's character.
String RecCodeToStoredCode(TRecCodeKind kind, int16_t code, int Default, TOrdinalSet allowed);

// The one integer-coded column (CHOUSHUUKIND): the stored number of a record code.
int16_t ChoushuuKindRecCodeToValue(int16_t code, int Default);

}  // namespace wz
