/*
 * Copies rows between a query and an array of TDBItems, so that a row can be kept, compared and
 * written back later. ReadDBItems builds one item per field and WriteDBItems returns them by
 * position, so both sides need the same field order. SlotOf picks the value slot in both
 * directions, which keeps reading and writing in step.
 */
#include "dbaccess/db_items.h"

#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

enum class Slot { None, Text, Int, Curr, Date };

Slot SlotOf(TFieldType t) {
  switch (t) {
    case ftString:
    case ftWideString: return Slot::Text;
    case ftSmallint:
    case ftInteger: return Slot::Int;
    case ftFloat:
    case ftCurrency: return Slot::Curr;
    case ftDate:
    case ftDateTime:
    case ftTimeStamp: return Slot::Date;
    // Types not listed are neither read nor written.
    default: return Slot::None;
  }
}

}  // namespace

bool TDBItems::IsSame(const TDBItems& source) const {
  // The name is compared with case, unlike in FindDBItems, and all three slots count whatever the
  // data type is.
  return FItemName == source.FItemName && FDataType == source.FDataType && FStrDt == source.FStrDt &&
         FNumDt.IsSameValue(source.FNumDt) && FDateDt.Compare(source.FDateDt) == 0;
}

void TDBItems::Assign(const TDBItems& source) {
  FItemName = source.FItemName;
  FDataType = source.FDataType;
  FStrDt = source.FStrDt;
  FNumDt.Assign(source.FNumDt);
  FDateDt.Assign(source.FDateDt);
}

std::unique_ptr<TDBItems> TDBItems::Clone() const {
  auto item = std::make_unique<TDBItems>();
  item->Assign(*this);
  return item;
}

// An empty text counts as null too, so a stored empty string and NULL look alike here.
bool TDBItems::IsNull() const { return FStrDt.empty() && FNumDt.IsNull() && FDateDt.IsEmpty(); }

// Name and type stay, so the item still fits its field.
void TDBItems::DtClear() {
  FStrDt.clear();
  FNumDt.Clear();
  FDateDt.Clear();
}

void ReadDBItems(TwzQuery& query, TssArray& items, bool append) {
  if (!append) items.Clear();
  for (int i = 0; i < query.FieldCount(); ++i) {
    TField* field = query.Fields()[i];
    auto item = std::make_unique<TDBItems>();
    item->SetItemName(field->FieldName());
    item->SetDataType(field->DataType());
    // At the end of the result the items still carry names and types, so an empty result yields
    // its column list.
    if (!query.Eof()) {
      switch (SlotOf(field->DataType())) {
        case Slot::Text: item->SetStrDt(field->AsString()); break;
        case Slot::Int: FieldIntToNum(item->NumDt(), field); break;
        case Slot::Curr: FieldCurrToNum(item->NumDt(), field); break;
        case Slot::Date: FieldToDate(item->DateDt(), field); break;
        case Slot::None: break;
      }
    }
    // Until here the unique_ptr frees the item if a conversion throws; from now on only the array
    // holds it.
    items.Add(item.release());
  }
}

void WriteDBItems(TwzQuery& query, TssArray& items) {
  for (int i = 0; i < query.FieldCount(); ++i) {
    TField* field = query.Fields()[i];
    // The cast is unchecked: items needs at least FieldCount entries, all of them TDBItems. Since
    // counting starts at 0, a row appended behind another cannot be written back from the same
    // array.
    auto* item = static_cast<TDBItems*>(items.GetObject(i));
    switch (SlotOf(item->DataType())) {
      case Slot::Text: field->SetAsString(item->StrDt()); break;
      case Slot::Int: NumToFieldInt(field, item->NumDt()); break;
      case Slot::Curr: NumToFieldCurr(field, item->NumDt()); break;
      case Slot::Date: DateToField(field, item->DateDt()); break;
      case Slot::None: break;
    }
  }
}

TDBItems* FindDBItems(TssArray& items, const String& name) {
  String wanted = LowerCase(name);
  for (int i = 0; i < items.Count(); ++i) {
    auto* item = static_cast<TDBItems*>(items.GetObject(i));
    if (LowerCase(item->ItemName()) == wanted) return item;
  }
  return nullptr;
}

}  // namespace wz
