#pragma once
// What the sub-record readers and writers share: the columns of a table with their record fields,
// the reader's SELECT and row copy, and the writer of one record in insert, update or delete mode.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "records/base/imp_item_base.h"
#include "records/staff/staff_field_map.h"

namespace wz {

class TEditSql;
class TKDN_List;
class TStringList;
class TwzQuery;

struct TSubColumn {
  const char16_t* Name;
  TDbDataType DataType;
  TRecFieldDef Field;
};
using TSubColumns = std::vector<TSubColumn>;

template <class Items, class Fields>
TSubColumns SubColumns(const Items& items, const Fields& fields) {
  static_assert(std::size(Items{}) == std::size(Fields{}));
  TSubColumns cols;
  for (std::size_t i = 0; i < items.size(); ++i) cols.push_back({items[i].Name, items[i].DataType, fields[i]});
  return cols;
}

// "Select", a line "column," per column ("column" plus LastSep after the last), "from", TableLine.
void AddSubSelect(TStringList& sql, const TSubColumns& cols, const String& TableLine, const String& LastSep = u"");

// Item i of the host's list into a record of RecSize bytes: a list made for another size is neither
// read nor written past either end.
void CopyItem(const TKDN_List& lst, int32_t i, void* rec, std::size_t RecSize);

// Opens qry and adds one record of RecSize bytes per row to lst, which keeps what it held.
void ReadSubRows(TwzQuery& qry, const TSubColumns& cols, std::size_t RecSize, TKDN_List& lst);

enum class TSubWriteMode { Insert, Update, Delete };

// A writer of one table whose records the readers make: columns are written from the record
// fields the reader fills from them.
class TImpStfSubBase : public TImpItemBase {
public:
  TImpStfSubBase(String vDBName, String Table, TSubColumns cols, std::size_t RecSize);
  ~TImpStfSubBase() override;

protected:
  // Keys: every key column's value from the record, and EXTRACTNO = 2147483647 on history tables.
  void WriteRow(const uint8_t* rec, TSubWriteMode mode, const std::vector<std::size_t>& keys, bool current);
  void AddColumn(TEditSql& edit, std::size_t item, const uint8_t* rec, bool asKey);
  std::size_t IndexOf(const char16_t* column) const;
  int32_t IntAt(const uint8_t* rec, std::size_t item) const;
  void SetIntAt(uint8_t* rec, std::size_t item, int32_t value) const;

  TSubColumns FCols;
  std::size_t FRecSize;
  std::unique_ptr<TWzNum> FNum;
  std::unique_ptr<TssDate> FDate;
};

// The writers of history tables keyed by ID (pay ways, family, commuting, qualifications, work
// history): the history rule per item, in list order, with one renew number.
class TImpStfHistoryList : public TImpStfSubBase {
public:
  using TImpStfSubBase::TImpStfSubBase;
  // Writes every item; the host's items are not changed. False.
  bool Execute(TKDN_List& lst);
  // Removes every item whose ID is a key from the present state. False.
  bool Delete(TKDN_List& lst);

protected:
  void WriteItem(uint8_t* rec, TSubWriteMode mode);
  // Runs after every insert of a current row.
  virtual void AfterInsert(const uint8_t*) {}
  // A row that began in this generation: removed, or (family) kept and closed with the item's values.
  // The item goes back into the host's list afterwards.
  virtual void DeleteCurrentRow(uint8_t* item);
};

}  // namespace wz
