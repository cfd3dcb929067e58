#pragma once
// The master tables' list items as they cross the interface: municipalities, departments, pay
// systems, job kinds and grades, qualifications, banks and branches, the company's paying
// accounts, establishments, the accounting product's journal departments and paid-leave grant
// patterns. Integers are -2147483648 when the column is NULL; texts are zero-terminated UTF-16 cut
// to the field; alignment gaps and the characters after a terminator are zero.
#include <cstddef>
#include <cstdint>

namespace wz {

struct TWZ_TOWN_Rec {
  int32_t ID;
  int32_t CD;  // local-government code
  char16_t Name[21];
  char16_t PrefectureName[9];
};

struct TWZ_SHIKAKU_Rec {
  int32_t ID;
  int32_t CD;
  char16_t Name[21];
  int32_t Point;
};

// DATASET and DATASIZE describe the bank's transfer data file; CRLFDIV, EOFDIV and TEGATANODIV are
// its yes/no settings (0 no, 1 yes). The writer replaces BEGINNO and EXTRACTNO.
struct TWZ_BANK_Rec {
  int32_t ID;
  int32_t BEGINNO;
  int32_t EXTRACTNO;
  int32_t CD;  // bank code
  char16_t KANJI[21];
  char16_t KANA[16];
  char16_t DATASET[14];
  int32_t DATASIZE;
  int16_t CRLFDIV;
  int16_t EOFDIV;
  int16_t TEGATANODIV;
};

// A branch is keyed by BranchID alone; the writer replaces BeginNo and ExtractNo.
struct TWZ_BANKBRANCH_Rec {
  int32_t BankID;
  int32_t BranchID;
  int32_t BeginNo;
  int32_t ExtractNo;
  int32_t BranchCD;  // branch code
  char16_t Kanji[21];
  char16_t Kana[16];
};

// Departments, establishments and the journal departments.
struct TWZ_SEC_Rec {
  int32_t ID;
  int32_t CD;
  char16_t Name[25];
};
using TWZ_JIGYOSHO_Rec = TWZ_SEC_Rec;
using TWZ_GQSWKSEC_Rec = TWZ_SEC_Rec;

// Salary and bonus pay systems.
struct TWZ_SASYS_Rec {
  int32_t ID;
  int32_t CD;
  char16_t Name[15];
};
using TWZ_BOSYS_Rec = TWZ_SASYS_Rec;

// Job kinds and job grades.
struct TWZ_SHOKUSHU_Rec {
  int32_t ID;
  int32_t CD;
  char16_t Name[21];
};
using TWZ_SHOKUKAI_Rec = TWZ_SHOKUSHU_Rec;

// One paying account of the company with its bank's and branch's names.
struct TWZ_MOTOBANK_Rec {
  int32_t ID;
  int32_t LNO;  // line number of the account
  char16_t BankName[21];
  char16_t BranchName[21];
  int16_t Deposit;  // deposit kind 0 to 3
  char16_t AccountNo[9];
};

struct TWZ_YUKYUGIVEPATTERN_Rec {
  int32_t ID;
  int32_t CD;
  char16_t Name[71];
};

#define WZ_AT(R, F, O) static_assert(offsetof(R, F) == O, #R "::" #F)
static_assert(sizeof(TWZ_TOWN_Rec) == 68);
WZ_AT(TWZ_TOWN_Rec, CD, 4);
WZ_AT(TWZ_TOWN_Rec, Name, 8);
WZ_AT(TWZ_TOWN_Rec, PrefectureName, 50);
static_assert(sizeof(TWZ_SHIKAKU_Rec) == 56);
WZ_AT(TWZ_SHIKAKU_Rec, Name, 8);
WZ_AT(TWZ_SHIKAKU_Rec, Point, 52);
static_assert(sizeof(TWZ_BANK_Rec) == 132);
WZ_AT(TWZ_BANK_Rec, CD, 12);
WZ_AT(TWZ_BANK_Rec, KANJI, 16);
WZ_AT(TWZ_BANK_Rec, KANA, 58);
WZ_AT(TWZ_BANK_Rec, DATASET, 90);
WZ_AT(TWZ_BANK_Rec, DATASIZE, 120);
WZ_AT(TWZ_BANK_Rec, CRLFDIV, 124);
WZ_AT(TWZ_BANK_Rec, EOFDIV, 126);
WZ_AT(TWZ_BANK_Rec, TEGATANODIV, 128);
static_assert(sizeof(TWZ_BANKBRANCH_Rec) == 96);
WZ_AT(TWZ_BANKBRANCH_Rec, BranchCD, 16);
WZ_AT(TWZ_BANKBRANCH_Rec, Kanji, 20);
WZ_AT(TWZ_BANKBRANCH_Rec, Kana, 62);
static_assert(sizeof(TWZ_SEC_Rec) == 60);
WZ_AT(TWZ_SEC_Rec, Name, 8);
static_assert(sizeof(TWZ_SASYS_Rec) == 40);
WZ_AT(TWZ_SASYS_Rec, Name, 8);
static_assert(sizeof(TWZ_SHOKUSHU_Rec) == 52);
WZ_AT(TWZ_SHOKUSHU_Rec, Name, 8);
static_assert(sizeof(TWZ_MOTOBANK_Rec) == 112);
WZ_AT(TWZ_MOTOBANK_Rec, LNO, 4);
WZ_AT(TWZ_MOTOBANK_Rec, BankName, 8);
WZ_AT(TWZ_MOTOBANK_Rec, BranchName, 50);
WZ_AT(TWZ_MOTOBANK_Rec, Deposit, 92);
WZ_AT(TWZ_MOTOBANK_Rec, AccountNo, 94);
static_assert(sizeof(TWZ_YUKYUGIVEPATTERN_Rec) == 152);
WZ_AT(TWZ_YUKYUGIVEPATTERN_Rec, Name, 8);
#undef WZ_AT

}  // namespace wz
