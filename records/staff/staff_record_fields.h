#pragma once
// Moving one column between a query field and its place in an interface record, by the field map.
#include <cstdint>
#include <string_view>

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
// Text of a fixed field up to its terminator.
template <std::size_t N>
String FieldText(const char16_t (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != u'\0') ++n;
  return String(field, n);
}
// Text into a fixed field: at most N - 1 characters, then the terminator; the rest stays as it was.
template <std::size_t N>
void TextToField(std::u16string_view text, char16_t (&field)[N]) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(field, n);
  field[n] = u'\0';
}

}  // namespace wz
