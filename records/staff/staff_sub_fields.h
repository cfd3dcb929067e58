/*
 * Describes, as compile-time tables, how each sub-record column is stored: its offset in the
 * record, the conversion, the text capacity, the code kind, the default code and the allowed
 * codes. FieldToRecord and its companions work from one entry at a time, so a table carries no
 * logic of its own. Position is the only link between an entry and its column, so the order here
 * must change together with the item table. The helper macros are undefined again at the end.
 */
#pragma once
// Where each column of the sub-record tables lands in its interface record, indexed like the item
// tables; the defaults are the readers'.
#include <array>
#include <cstddef>

#include "records/codes/record_codes.h"
#include "records/staff/staff_field_map.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

// The values follow the member order of TRecFieldDef. The record field must be four bytes wide,
// since that is what gets copied. The default of 0 is not used for numbers: a missing row writes
// NoValueInt.
#define WZ_NUM(R, F) \
  { offsetof(R, F), fcNumber, 0, ckNone, 0, 0xFF }
// Also four bytes, but a missing row writes 0 instead of NoValueInt.
#define WZ_DATE(R, F) \
  { offsetof(R, F), fcDate, 0, ckNone, 0, 0xFF }
// The capacity leaves out the terminator: a field of 21 characters gets 20, and FieldToRecord then
// copies 21. It is stored in one byte, so a field may have at most 256 characters.
#define WZ_TEXT(R, F) \
  { offsetof(R, F), fcText, static_cast<uint8_t>(std::size(R{}.F) - 1), ckNone, 0, 0xFF }
// K picks the translation between the stored code and the record code, D is the record code
// written when there is no row. The record field must be an int16_t. A column that needs its own
// set of allowed codes is written out in full instead, as HandicapDiv is below.
#define WZ_CODE(R, F, K, D) \
  { offsetof(R, F), fcCode, 0, K, D, 0xFF }
// The record field must hold the raw eight-byte value; a missing row writes NoValueCurrRaw.
#define WZ_AMOUNT(R, F) \
  { offsetof(R, F), fcAmount, 0, ckNone, 0, 0xFF }

// Defaults belong to the column, not to the code kind: SameAddress and IsHikyoju are both
// ckFlag12, yet the first falls back to 0 and the second to 1. HandicapDiv alone narrows its
// codes, to the ordinals 0 to 3. When a column is added, the array size must grow with it: too
// many entries fail to compile, but too few pass and leave default entries at the end.
inline constexpr std::array<TRecFieldDef, 45> StfFamilyRecFields = {{
    WZ_NUM(TWZ_StfFamily_Rec, ID),
    WZ_NUM(TWZ_StfFamily_Rec, MemID),
    WZ_NUM(TWZ_StfFamily_Rec, LNo),
    WZ_NUM(TWZ_StfFamily_Rec, BeginNo),
    WZ_NUM(TWZ_StfFamily_Rec, ExtractNo),
    WZ_TEXT(TWZ_StfFamily_Rec, Name),
    WZ_TEXT(TWZ_StfFamily_Rec, Relation),
    WZ_DATE(TWZ_StfFamily_Rec, Birthday),
    WZ_CODE(TWZ_StfFamily_Rec, FuyouDiv, ckFamilyFuyouDiv, 7),
    WZ_CODE(TWZ_StfFamily_Rec, KisoFuyouDiv, ckKisoFuyouDiv, 5),
    WZ_CODE(TWZ_StfFamily_Rec, DoukyoOldDiv, ckFlag12, 1),
    WZ_CODE(TWZ_StfFamily_Rec, DoukyoDiv, ckFlag19, 1),
    WZ_CODE(TWZ_StfFamily_Rec, OldDiv, ckFamilyOldDiv, 2),
    {offsetof(TWZ_StfFamily_Rec, HandicapDiv), fcCode, 0, ckHandicapDiv, 3, OrdinalRange(0, 3)},
    WZ_CODE(TWZ_StfFamily_Rec, HokenDiv, ckFlag19, 1),
    WZ_DATE(TWZ_StfFamily_Rec, DeadDate),
    WZ_CODE(TWZ_StfFamily_Rec, OutputDiv, ckOutputDiv, 3),
    WZ_CODE(TWZ_StfFamily_Rec, SameAddress, ckFlag12, 0),
    WZ_TEXT(TWZ_StfFamily_Rec, Address1),
    WZ_TEXT(TWZ_StfFamily_Rec, Address2),
    WZ_TEXT(TWZ_StfFamily_Rec, Job),
    WZ_NUM(TWZ_StfFamily_Rec, SyotokuMitumori),
    WZ_TEXT(TWZ_StfFamily_Rec, IdouMD),
    WZ_TEXT(TWZ_StfFamily_Rec, HokaSyotokuName),
    WZ_TEXT(TWZ_StfFamily_Rec, HokaSyotokuRelation),
    WZ_TEXT(TWZ_StfFamily_Rec, HokaSyotokuAdress),
    WZ_TEXT(TWZ_StfFamily_Rec, JyuSupName),
    WZ_TEXT(TWZ_StfFamily_Rec, JyuSupAddress),
    WZ_CODE(TWZ_StfFamily_Rec, ShahoDiv, ckShahoDiv, 0),
    WZ_TEXT(TWZ_StfFamily_Rec, PNOGUID),
    WZ_CODE(TWZ_StfFamily_Rec, IsHikyoju, ckFlag12, 1),
    WZ_NUM(TWZ_StfFamily_Rec, HikyojuSeikei),
    WZ_TEXT(TWZ_StfFamily_Rec, Kana),
    WZ_TEXT(TWZ_StfFamily_Rec, AddressNo),
    WZ_TEXT(TWZ_StfFamily_Rec, AddressKana1),
    WZ_TEXT(TWZ_StfFamily_Rec, AddressKana2),
    WZ_TEXT(TWZ_StfFamily_Rec, NameFD),
    WZ_TEXT(TWZ_StfFamily_Rec, KanaFD),
    WZ_TEXT(TWZ_StfFamily_Rec, NenkinNo),
    WZ_TEXT(TWZ_StfFamily_Rec, NenkinKigouNo),
    WZ_CODE(TWZ_StfFamily_Rec, ForeignerDiv, ckFamilyForeignerDiv, 3),
    WZ_CODE(TWZ_StfFamily_Rec, Sex, ckSex, 2),
    WZ_CODE(TWZ_StfFamily_Rec, KisoFuyouDiv2018, ckKisoFuyouDiv2018, 5),
    WZ_CODE(TWZ_StfFamily_Rec, IsSeirekiBirthday, ckFlag12, 1),
    WZ_CODE(TWZ_StfFamily_Rec, FuyouJidou, ckFlag12, 1),
}};

// LsID is a plain number, so without a row it holds NoValueInt, while the date GetLsD holds 0; a
// test for a missing value has to differ between the two.
inline constexpr std::array<TRecFieldDef, 8> StfCapacityRecFields = {{
    WZ_NUM(TWZ_StfCapacity_Rec, ID),
    WZ_NUM(TWZ_StfCapacity_Rec, MemID),
    WZ_NUM(TWZ_StfCapacity_Rec, LNo),
    WZ_NUM(TWZ_StfCapacity_Rec, BeginNo),
    WZ_NUM(TWZ_StfCapacity_Rec, ExtractNo),
    WZ_NUM(TWZ_StfCapacity_Rec, LsID),
    WZ_DATE(TWZ_StfCapacity_Rec, GetLsD),
    WZ_TEXT(TWZ_StfCapacity_Rec, LicenceNo),
}};

// Department, type, position and office are kept here as texts, so an entry does not depend on a
// lookup by id. The transfer records in StfIdouRecFields hold ids instead.
inline constexpr std::array<TRecFieldDef, 11> StfWorkHistoryRecFields = {{
    WZ_NUM(TWZ_StfWorkHistory_Rec, ID),
    WZ_NUM(TWZ_StfWorkHistory_Rec, MemID),
    WZ_NUM(TWZ_StfWorkHistory_Rec, LNo),
    WZ_NUM(TWZ_StfWorkHistory_Rec, BeginNo),
    WZ_NUM(TWZ_StfWorkHistory_Rec, ExtractNo),
    WZ_DATE(TWZ_StfWorkHistory_Rec, IdouDate),
    WZ_TEXT(TWZ_StfWorkHistory_Rec, BukaName),
    WZ_TEXT(TWZ_StfWorkHistory_Rec, TypeName),
    WZ_TEXT(TWZ_StfWorkHistory_Rec, PositionName),
    WZ_TEXT(TWZ_StfWorkHistory_Rec, Note),
    WZ_TEXT(TWZ_StfWorkHistory_Rec, JigyoshoName),
}};

// BONUSDIV's default is the reader's bonus division, set per call.
inline constexpr std::array<TRecFieldDef, 14> StfPayWayRecFields = {{
    WZ_NUM(TWZ_StfPayWay_Rec, ID),
    WZ_NUM(TWZ_StfPayWay_Rec, MemID),
    WZ_NUM(TWZ_StfPayWay_Rec, BeginNo),
    WZ_NUM(TWZ_StfPayWay_Rec, ExtractNo),
    WZ_NUM(TWZ_StfPayWay_Rec, YusenNo),
    WZ_CODE(TWZ_StfPayWay_Rec, SupWay, ckPayWay, 3),
    WZ_CODE(TWZ_StfPayWay_Rec, SupDiv, ckSupDiv, 3),
    WZ_NUM(TWZ_StfPayWay_Rec, SupSum),
    WZ_NUM(TWZ_StfPayWay_Rec, BankID),
    WZ_NUM(TWZ_StfPayWay_Rec, BranchID),
    WZ_CODE(TWZ_StfPayWay_Rec, DepositItem, ckDepositItem, 3),
    WZ_TEXT(TWZ_StfPayWay_Rec, AccountNo),
    WZ_TEXT(TWZ_StfPayWay_Rec, PersonalCD),
    WZ_CODE(TWZ_StfPayWay_Rec, BonusDiv, ckBonusDiv, 0),
}};

// Kingaku goes through the four-byte number conversion, not the amount conversion, so it has to be
// read with RecordInt and not with RecordCurrRaw.
inline constexpr std::array<TRecFieldDef, 9> StfTukinRecFields = {{
    WZ_NUM(TWZ_StfTukin_Rec, ID),
    WZ_NUM(TWZ_StfTukin_Rec, MemID),
    WZ_NUM(TWZ_StfTukin_Rec, LNo),
    WZ_NUM(TWZ_StfTukin_Rec, BeginNo),
    WZ_NUM(TWZ_StfTukin_Rec, ExtractNo),
    WZ_TEXT(TWZ_StfTukin_Rec, Transport),
    WZ_TEXT(TWZ_StfTukin_Rec, SecStart),
    WZ_TEXT(TWZ_StfTukin_Rec, SecEnd),
    WZ_NUM(TWZ_StfTukin_Rec, Kingaku),
}};

// There is no ID, LNo, BeginNo or ExtractNo here, so the employee stands at index 0 and not at
// index 1 as in the tables above. All entries are four bytes wide.
inline constexpr std::array<TRecFieldDef, 6> StfIdouRecFields = {{
    WZ_NUM(TWz_StfIdouItem_Rec, MemId),
    WZ_DATE(TWz_StfIdouItem_Rec, IdouDate),
    WZ_NUM(TWz_StfIdouItem_Rec, SecID),
    WZ_NUM(TWz_StfIdouItem_Rec, WorkKindID),
    WZ_NUM(TWz_StfIdouItem_Rec, WorkRankID),
    WZ_NUM(TWz_StfIdouItem_Rec, JigyoshoID),
}};

// Everything after MemID is text, telephone numbers included, so leading zeros survive. Without a
// row each text is empty.
inline constexpr std::array<TRecFieldDef, 15> StfRenrakuRecFields = {{
    WZ_NUM(TWZ_StfRenraku_Rec, MemID),
    WZ_TEXT(TWZ_StfRenraku_Rec, KinkyuAddressNo),
    WZ_TEXT(TWZ_StfRenraku_Rec, KinkyuAddress1),
    WZ_TEXT(TWZ_StfRenraku_Rec, KinkyuAddress2),
    WZ_TEXT(TWZ_StfRenraku_Rec, KinkyuKeitaiTel1),
    WZ_TEXT(TWZ_StfRenraku_Rec, KinkyuKeitaiTel2),
    WZ_TEXT(TWZ_StfRenraku_Rec, KinkyuKeitaiTel3),
    WZ_TEXT(TWZ_StfRenraku_Rec, HosyoAddressNo),
    WZ_TEXT(TWZ_StfRenraku_Rec, HosyoAddress1),
    WZ_TEXT(TWZ_StfRenraku_Rec, HosyoAddress2),
    WZ_TEXT(TWZ_StfRenraku_Rec, HosyoKeitaiTel1),
    WZ_TEXT(TWZ_StfRenraku_Rec, HosyoKeitaiTel2),
    WZ_TEXT(TWZ_StfRenraku_Rec, HosyoKeitaiTel3),
    WZ_TEXT(TWZ_StfRenraku_Rec, Syoubatu1),
    WZ_TEXT(TWZ_StfRenraku_Rec, Syoubatu2),
}};

// YukyuTPerDay is an amount and must be read with RecordCurrRaw; RecordInt would take only half of
// its eight bytes.
inline constexpr std::array<TRecFieldDef, 2> StfCalInfRecFields = {{
    WZ_NUM(TWZ_StfCalInf_Rec, MemId),
    WZ_AMOUNT(TWZ_StfCalInf_Rec, YukyuTPerDay),
}};

// Without a row RelTime falls back to 1 and ItemAttribute to 0, while PropoUnit gets
// NoValueCurrRaw.
inline constexpr std::array<TRecFieldDef, 6> ExpStfSKomokuRecFields = {{
    WZ_NUM(TWZ_StfSKomoku_Rec, ID),
    WZ_NUM(TWZ_StfSKomoku_Rec, ItemNo),
    WZ_TEXT(TWZ_StfSKomoku_Rec, PItemName),
    WZ_CODE(TWZ_StfSKomoku_Rec, ItemAttribute, ckItemAttribute, 0),
    WZ_AMOUNT(TWZ_StfSKomoku_Rec, PropoUnit),
    WZ_CODE(TWZ_StfSKomoku_Rec, RelTime, ckFlag12, 1),
}};

// ITEMDIV: "#" and NULL both read as 4.
inline constexpr std::array<TRecFieldDef, 5> ExpStfStKomokuRecFields = {{
    WZ_NUM(TWZ_StfStKomoku_Rec, MemID),
    WZ_NUM(TWZ_StfStKomoku_Rec, ItemID),
    WZ_NUM(TWZ_StfStKomoku_Rec, ItemNo),
    {offsetof(TWZ_StfStKomoku_Rec, ItemDiv), fcCode, 0, ckPayDiv, 4, OrdinalRange(0, 4)},
    WZ_AMOUNT(TWZ_StfStKomoku_Rec, ItemValue),
}};

// Differs from ExpStfSKomokuRecFields in having ItemKind at index 1, where ItemNo stands there,
// and an additional ItemOrder at the end, so the two tables cannot share column indexes.
inline constexpr std::array<TRecFieldDef, 7> ExpStfSKomokuUchiRecFields = {{
    WZ_NUM(TWZ_StfSKomokuUchi_Rec, ID),
    WZ_CODE(TWZ_StfSKomokuUchi_Rec, ItemKind, ckItemKind, 0),
    WZ_TEXT(TWZ_StfSKomokuUchi_Rec, PItemName),
    WZ_CODE(TWZ_StfSKomokuUchi_Rec, ItemAttribute, ckItemAttribute, 0),
    WZ_AMOUNT(TWZ_StfSKomokuUchi_Rec, PropoUnit),
    WZ_CODE(TWZ_StfSKomokuUchi_Rec, RelTime, ckFlag12, 1),
    WZ_NUM(TWZ_StfSKomokuUchi_Rec, ItemOrder),
}};

// ItemDiv has the same default 4 and range 0 to 4 as in ExpStfStKomokuRecFields, and the two
// should stay alike. It sits at index 2 here and at index 3 there, because this record has no
// ItemNo.
inline constexpr std::array<TRecFieldDef, 4> ExpStfStKomokuUchiRecFields = {{
    WZ_NUM(TWZ_StfStKomokuUchi_Rec, MemID),
    WZ_NUM(TWZ_StfStKomokuUchi_Rec, UchiwakeID),
    {offsetof(TWZ_StfStKomokuUchi_Rec, ItemDiv), fcCode, 0, ckPayDiv, 4, OrdinalRange(0, 4)},
    WZ_AMOUNT(TWZ_StfStKomokuUchi_Rec, ItemValue),
}};

#undef WZ_NUM
#undef WZ_AMOUNT
#undef WZ_DATE
#undef WZ_TEXT
#undef WZ_CODE

}  // namespace wz
