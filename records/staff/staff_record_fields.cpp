/*
 * Converts one column at a time between a query field and the raw bytes of an interface record,
 * steered by a TRecFieldDef. The conversion kind decides how many bytes are written: four for
 * numbers and dates, eight for amounts, two for codes. Readers call FieldToRecord, or
 * FieldToRecordNull when there is no row; the Record functions fetch the values back and trust the
 * caller to pick the one that fits the kind.
 */
#include "records/staff/staff_record_fields.h"

#include <cstring>

#include "records/base/exp_item_base.h"
#include "records/staff/staff_codes.h"

namespace wz {

void FieldToRecord(const TRecFieldDef& def, int kind, TDbDataType dt, const TField& field, uint8_t* rec) {
  uint8_t* at = rec + def.Offset;
  switch (def.Conv) {
    case fcNumber:
    case fcDate: {
      int32_t v = 0;
      // A date column is read as ddtDate whatever type the caller passes in dt.
      TExpItemBase::DB2Rec(kind, def.Conv == fcDate ? ddtDate : dt, field, v);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case fcAmount: {
      int64_t v = 0;
      TExpItemBase::DB2RecRaw(kind, dt, field, v);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case fcText: {
      // Zeroed: the characters after the terminator are part of the record.
      char16_t buffer[256] = {};
      TExpItemBase::DB2RecText(kind, dt, field, buffer, def.Capacity);
      // One more than the capacity, for the terminator. A capacity of 255 fills the buffer
      // exactly.
      std::memcpy(at, buffer, (def.Capacity + 1u) * sizeof(char16_t));
      return;
    }
    case fcCode: {
      const int16_t v = CodeFieldToRecCode(def.Code, field, def.Default, def.Allowed);
      std::memcpy(at, &v, sizeof v);
      return;
    }
  }
}

void FieldToRecordNull(const TRecFieldDef& def, uint8_t* rec) {
  uint8_t* at = rec + def.Offset;
  switch (def.Conv) {
    case fcNumber: std::memcpy(at, &NoValueInt, sizeof NoValueInt); return;
    case fcDate:
    // For text only the first character is cleared; the rest relies on the zero-filled record.
    case fcText: std::memset(at, 0, def.Conv == fcDate ? sizeof(int32_t) : sizeof(char16_t)); return;
    case fcAmount: std::memcpy(at, &NoValueCurrRaw, sizeof NoValueCurrRaw); return;
    case fcCode: {
      const int16_t v = def.Default;
      std::memcpy(at, &v, sizeof v);
      return;
    }
  }
}

// Copied bytewise because rec is a byte pointer without a promised alignment.
int32_t RecordInt(const TRecFieldDef& def, const uint8_t* rec) {
  int32_t v;
  std::memcpy(&v, rec + def.Offset, sizeof v);
  return v;
}

int16_t RecordSmallInt(const TRecFieldDef& def, const uint8_t* rec) {
  int16_t v;
  std::memcpy(&v, rec + def.Offset, sizeof v);
  return v;
}

int64_t RecordCurrRaw(const TRecFieldDef& def, const uint8_t* rec) {
  int64_t v;
  std::memcpy(&v, rec + def.Offset, sizeof v);
  return v;
}

String RecordText(const TRecFieldDef& def, const uint8_t* rec) {
  String s;
  // Text that fills the whole capacity ends by the count, without needing a terminator.
  for (std::size_t i = 0; i < def.Capacity; ++i) {
    char16_t c;
    std::memcpy(&c, rec + def.Offset + i * sizeof c, sizeof c);
    if (c == u'\0') break;
    s.push_back(c);
  }
  return s;
}

}  // namespace wz
