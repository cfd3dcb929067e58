#pragma once
// Base of the writers that keep history by pay generation: the renew number, new keys, the
// existence and history tests and the history step (close the current row, optionally copy it).
#include <cstdint>
#include <memory>

#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"

namespace wz {

class TStringList;
class TwzQuery;
class TWzNum;
class TssDate;

class TImpItemBase {
public:
  explicit TImpItemBase(String vDBName);
  virtual ~TImpItemBase();
  TImpItemBase(const TImpItemBase&) = delete;
  TImpItemBase& operator=(const TImpItemBase&) = delete;

  const String& DBName() const { return FDBName; }
  void SetDBName(const String& v) { FDBName = v; }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& v) { FTableName = v; }
  const String& MemIDName() const { return FMemIDName; }
  void SetMemIDName(const String& v) { FMemIDName = v; }
  const String& BonusName() const { return FBonusName; }
  void SetBonusName(const String& v) { FBonusName = v; }
  const String& IDName() const { return FIDName; }
  void SetIDName(const String& v) { FIDName = v; }
  const String& BeginName() const { return FBeginName; }
  void SetBeginName(const String& v) { FBeginName = v; }
  const String& ExtractName() const { return FExtractName; }
  void SetExtractName(const String& v) { FExtractName = v; }

  // Largest closed pay generation (1 when none), read once per writer.
  int32_t RenewNo();
  // The next free key of the table, closed rows included.
  int32_t GetNewID();

  // No row of any generation has the key.
  bool IsNewID(int32_t ID);
  bool IsNewID(int32_t MemID, int16_t BonusDiv, int32_t ID);
  bool IsNewID(int32_t MemID, int32_t ID);

  // The current row of the key began before the renew number.
  bool NeedHistory(int32_t ID);
  bool NeedHistory(int32_t MemID, int16_t BonusDiv, int32_t ID);
  bool NeedHistory(int32_t MemID, int32_t ID);

  // The history step when NeedHistory holds (True); CopyRow appends a copy of the closed row.
  bool MakeHistory(int32_t ID, bool CopyRow);
  bool MakeHistory(int32_t MemID, int16_t BonusDiv, bool CopyRow, int32_t ID);
  bool MakeHistory(int32_t MemID, int32_t ID, bool CopyRow);

  // BonusDiv and MemID are MaxLong when the key has no such column.
  void CloseCurrentRow(const TStringList& Select, int32_t ID, int32_t BonusDiv, int32_t MemID, bool CopyRow);

  // Record values into the scratch holders; the no-value markers and date 0 leave them cleared.
  static void SetNumValue(int32_t Value, TWzNum& Num);
  static void SetNumValue(TWzNum& Num, Currency Value);
  static void SetDateValue(int32_t YMD, TssDate& Date);

protected:
  String StoredBonusDiv(int16_t BonusDiv) const;

  String FTableName;
  String FMemIDName;
  String FBonusName;
  String FIDName;
  String FBeginName;
  String FExtractName;
  std::unique_ptr<TwzQuery> FQryExistID;
  std::unique_ptr<TwzQuery> FQryNeedHist;
  String FDBName;
  int32_t FRenewNo = -1;

private:
  int32_t CountOf(std::unique_ptr<TwzQuery>& qry, const String& sql, int32_t MemID, const String* BonusDiv, int32_t ID,
                  bool history);
};

}  // namespace wz
