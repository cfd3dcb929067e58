/*
 * Ties database column names to byte offsets in the master records, so that general readers and
 * writers can move a row without knowing its struct. Each accessor builds its table on the first
 * call as a function-local static and returns a reference, which readers may keep because the
 * table lives as long as the process. Offsets follow the structs through offsetof, but text
 * capacities are written by hand and must be changed together with the fields.
 */
#include "records/masters/master_columns.h"

#include <cstddef>

#include "wzeinfo/master_records.h"

namespace wz {

namespace {

constexpr TSubColumn Num(const char16_t* name, std::size_t offset) {
  return {name, ddtInt, {static_cast<uint16_t>(offset), fcNumber, 0, ckNone, 0, 0xFF}};
}

// The capacity leaves out the terminator: the 21 characters of TTownRow::Name are given as 20.
constexpr TSubColumn Text(const char16_t* name, std::size_t offset, uint8_t capacity) {
  return {name, ddtChar, {static_cast<uint16_t>(offset), fcText, capacity, ckNone, 0, 0xFF}};
}

// def is what a value outside the kind's codes turns into, 1 for CRLFDIV and 0 for TEGATANODIV.
constexpr TSubColumn Code(const char16_t* name, std::size_t offset, TRecCodeKind kind, uint8_t def) {
  return {name, ddtChar, {static_cast<uint16_t>(offset), fcCode, 0, kind, def, 0xFF}};
}

// ID, CD and NAME of a record whose name holds `capacity` characters.
template <class Rec>
TSubColumns IdCdName(uint8_t capacity) {
  return {Num(u"ID", offsetof(Rec, ID)), Num(u"CD", offsetof(Rec, CD)), Text(u"NAME", offsetof(Rec, Name), capacity)};
}

}  // namespace

const TSubColumns& TownColumns() {
  static const TSubColumns cols = IdCdName<TWZ_TOWN_Rec>(20);
  return cols;
}

const TSubColumns& SecColumns() {
  static const TSubColumns cols = IdCdName<TWZ_SEC_Rec>(24);
  return cols;
}

// The offsets are those of TWZ_SASYS_Rec, so another record read through this table must lay out
// ID, CD and Name alike.
const TSubColumns& PaySysColumns() {
  static const TSubColumns cols = IdCdName<TWZ_SASYS_Rec>(14);
  return cols;
}

const TSubColumns& JobColumns() {
  static const TSubColumns cols = IdCdName<TWZ_SHOKUSHU_Rec>(20);
  return cols;
}

const TSubColumns& ShikakuColumns() {
  // The lambda appends POINT before the static is initialised, so no caller sees the table without
  // it.
  static const TSubColumns cols = [] {
    TSubColumns c = IdCdName<TWZ_SHIKAKU_Rec>(20);
    c.push_back(Num(u"POINT", offsetof(TWZ_SHIKAKU_Rec, Point)));
    return c;
  }();
  return cols;
}

const TSubColumns& MotoBankColumns() {
  using R = TWZ_MOTOBANK_Rec;
  static const TSubColumns cols = {
      Num(u"ID", offsetof(R, ID)),
      Num(u"LNO", offsetof(R, LNO)),
      Text(u"BankName", offsetof(R, BankName), 20),
      Text(u"BranchName", offsetof(R, BranchName), 20),
      Code(u"Deposit", offsetof(R, Deposit), ckDepositItem, 0),
      Text(u"AccountNo", offsetof(R, AccountNo), 8),
  };
  return cols;
}

const TSubColumns& YukyuGivePatternColumns() {
  using R = TWZ_YUKYUGIVEPATTERN_Rec;
  static const TSubColumns cols = {
      Num(u"YUKYUPATTERNID", offsetof(R, ID)),
      Num(u"YUKYUPATTERNCD", offsetof(R, CD)),
      Text(u"YUKYUPATTERNNAME", offsetof(R, Name), 70),
  };
  return cols;
}

// BEGINNO and EXTRACTNO are listed because TImpMaster finds them here by name to stamp the row.
const TSubColumns& BankColumns() {
  using R = TWZ_BANK_Rec;
  static const TSubColumns cols = {
      Num(u"ID", offsetof(R, ID)),
      Num(u"BEGINNO", offsetof(R, BEGINNO)),
      Num(u"EXTRACTNO", offsetof(R, EXTRACTNO)),
      Num(u"CD", offsetof(R, CD)),
      Text(u"KANJI", offsetof(R, KANJI), 20),
      Text(u"KANA", offsetof(R, KANA), 15),
      Text(u"DATASET", offsetof(R, DATASET), 13),
      Num(u"DATASIZE", offsetof(R, DATASIZE)),
      Code(u"CRLFDIV", offsetof(R, CRLFDIV), ckFlag12, 1),
      Code(u"EOFDIV", offsetof(R, EOFDIV), ckFlag12, 1),
      Code(u"TEGATANODIV", offsetof(R, TEGATANODIV), ckFlag12, 0),
  };
  return cols;
}

const TSubColumns& BankBranchColumns() {
  using R = TWZ_BANKBRANCH_Rec;
  static const TSubColumns cols = {
      Num(u"BANKID", offsetof(R, BankID)),     Num(u"BRANCHID", offsetof(R, BranchID)),
      Num(u"BEGINNO", offsetof(R, BeginNo)),   Num(u"EXTRACTNO", offsetof(R, ExtractNo)),
      Num(u"BRANCHCD", offsetof(R, BranchCD)), Text(u"KANJI", offsetof(R, Kanji), 20),
      Text(u"KANA", offsetof(R, Kana), 15),
  };
  return cols;
}

const TSubColumns& TownRowColumns() {
  using R = TTownRow;
  static const TSubColumns cols = {
      Num(u"ID", offsetof(R, ID)), Num(u"BEGINNO", offsetof(R, BeginNo)), Num(u"EXTRACTNO", offsetof(R, ExtractNo)),
      Num(u"CD", offsetof(R, CD)), Text(u"NAME", offsetof(R, Name), 20),
  };
  return cols;
}

// The listing order is not the struct's: CD comes fourth here but lies at offset 4. Name fills
// bytes 16 to 57, and alignment puts Point at 60.
const TSubColumns& ShikakuRowColumns() {
  using R = TShikakuRow;
  static const TSubColumns cols = {
      Num(u"ID", offsetof(R, ID)), Num(u"BEGINNO", offsetof(R, BeginNo)), Num(u"EXTRACTNO", offsetof(R, ExtractNo)),
      Num(u"CD", offsetof(R, CD)), Text(u"NAME", offsetof(R, Name), 20),  Num(u"POINT", offsetof(R, Point)),
  };
  return cols;
}

}  // namespace wz
