#pragma once
// Moving one column between a query field and its place in an interface record, by the field map.
#include <cstdint>

#include "platform/rtl/string.h"
#include "records/staff/staff_field_map.h"

namespace wz {

class TField;

// Writes the field's value into the record at def.Offset (the record was zero-filled before).
void FieldToRecord(const TRecFieldDef& def, int kind, TDbDataType dt, const TField& field, uint8_t* rec);

// What FieldToRecord writes for a NULL column, for a reader that found no row.
void FieldToRecordNull(const TRecFieldDef& def, uint8_t* rec);

// The record's value at def.Offset.
int32_t RecordInt(const TRecFieldDef& def, const uint8_t* rec);
int16_t RecordSmallInt(const TRecFieldDef& def, const uint8_t* rec);
int64_t RecordCurrRaw(const TRecFieldDef& def, const uint8_t* rec);
// The text up to its terminator, never beyond the field's capacity.
String RecordText(const TRecFieldDef& def, const uint8_t* rec);

}  // namespace wz
