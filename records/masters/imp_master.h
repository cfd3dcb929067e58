#pragma once
// Writers of the four masters the hosts may change (towns, banks, branches, qualifications), by the
// history rule: a key no row has gets the next free key, a current row that began before the
// renew number is closed and written anew, any other current row is changed in place. Every
// Execute on an existing key writes; nothing is compared with the stored row.
#include <cstddef>
#include <cstdint>

#include "records/staff/staff_sub_rows.h"
#include "wzeinfo/master_records.h"

namespace wz {

class TImpMaster : public TImpStfSubBase {
public:
  // KeyName is the key column (its value the row's key); the columns hold BEGINNO and EXTRACTNO.
  TImpMaster(String vDBName, String Table, String KeyName, const TSubColumns& Cols, std::size_t RowSize);

protected:
  // Writes the row by the history rule; its key, BEGINNO and EXTRACTNO are set on the way.
  void WriteByHistoryRule(uint8_t* row);
};

class TImpTown : public TImpMaster {
public:
  explicit TImpTown(String vDBName);
  // The host's ID names the row; a new row gets its own ID. True.
  bool Execute(TWZ_TOWN_Rec& Rec);
};

class TImpBank : public TImpMaster {
public:
  explicit TImpBank(String vDBName);
  // BEGINNO and EXTRACTNO of Rec are replaced; the settings other than 0 and 1 are stored as 1
  // (CRLFDIV, EOFDIV) or 0 (TEGATANODIV). True.
  bool Execute(TWZ_BANK_Rec& Rec);
};

class TImpBankBranch : public TImpMaster {
public:
  explicit TImpBankBranch(String vDBName);
  // Keyed by BranchID alone (new ones are numbered over every bank); BankID is written as given.
  bool Execute(TWZ_BANKBRANCH_Rec& Rec);
};

class TImpShikaku : public TImpMaster {
public:
  explicit TImpShikaku(String vDBName);
  bool Execute(TWZ_SHIKAKU_Rec& Rec);
};

}  // namespace wz
