/*
 * Describes database columns at compile time: for each table an enumeration numbers the columns,
 * and a constexpr array holds the name and data type of each column at the same position. The
 * SubColumns template in staff_sub_rows.h joins such an array to a table of record fields index by
 * index, and the joined list drives the SELECT text, the copying of rows and the writer's
 * statements. Position is the only link between the parts, so an enumerator, its row and its
 * record field have to move together. The asserts at the end check the row order of each array at
 * compile time.
 */
#pragma once
// Column lists of the employee's sub-record tables, in SELECT order, like the employee table's.
#include <array>
#include <cstdint>

#include "records/staff/staff_item_defs.h"

namespace wz {

// One layout serves all the tables, yet each enumeration makes its own type, so a row tagged with
// another table's enumerator does not compile.
template <class Kind>
struct TStfSubItem_Rec {
  // Repeats the row's own index, which gives the asserts at the end something to check the order
  // against.
  Kind kind;
  // Goes unchanged into the SELECT text and into FieldByName once SubColumns has taken it over, so
  // it must be the database's spelling. The enumerator may differ: sfidPNOGUID reads
  // GUID_PERSONNO.
  const char16_t* Name;
  // ReadSubRows hands this to FieldToRecord together with the record field, so it has to suit both
  // the column and that field.
  TDbDataType DataType;
};

// Values count up from 0 without gaps: sfidNAME is 5, and StfFamilyItems[sfidNAME] is the NAME
// row. The enumeration is unscoped, so the prefix is what keeps ID, MEMID and the like from
// clashing with the other tables in the namespace.
enum TStfFamilyItemDiv : uint8_t {
  sfidID,
  sfidMEMID,
  sfidLNO,
  // TImpStfHistoryList::Execute puts the renew number here before it inserts or updates a row.
  sfidBEGINNO,
  // 2147483647 marks the current row; WriteRow adds that value as a key when it is asked for
  // current rows.
  sfidEXTRACTNO,
  sfidNAME,
  sfidRELATION,
  sfidBIRTHDAY,
  sfidFUYOUDIV,
  sfidKISOFUYOUDIV,
  sfidDOUKYOOLDDIV,
  sfidDOUKYODIV,
  sfidOLDDIV,
  sfidHANDICAPDIV,
  sfidHOKENDIV,
  sfidDEADDATE,
  sfidOUTPUTDIV,
  sfidSAMEADDRESS,
  sfidADDRESS1,
  sfidADDRESS2,
  sfidJOB,
  sfidSYOTOKUMITUMORI,
  sfidIDOUMD,
  sfidHOKASYOTOKUNAME,
  sfidHOKASYOTOKURELATION,
  sfidHOKASYOTOKUADRESS,
  sfidJYUSUPNAME,
  sfidJYUSUPADDRESS,
  sfidSHAHODIV,
  sfidPNOGUID,
  sfidISHIKYOJU,
  sfidHIKYOJUSEIKEI,
  sfidKANA,
  sfidADDRESSNO,
  sfidADDRESSKANA1,
  sfidADDRESSKANA2,
  sfidNAMEFD,
  sfidKANAFD,
  sfidNENKINNO,
  sfidNENKINKIGOUNO,
  sfidFOREIGNERDIV,
  sfidSEX,
  // A separate column from KISOFUYOUDIV, at index 42 rather than 9.
  sfidKISOFUYOUDIV2018,
  sfidIsSeirekiBirthday,
  // The last value is 44, which makes 45 rows. A further column needs an enumerator, a row and a
  // larger array size, plus an entry in the matching field table, because SubColumns requires
  // equal sizes.
  sfidFuyouJidou,
};
using TStfFamilyItem_Rec = TStfSubItem_Rec<TStfFamilyItemDiv>;

// The size is written out by hand: a 46th row does not compile, while a missing one leaves a
// trailing element with kind 0 and a null Name.
inline constexpr std::array<TStfFamilyItem_Rec, 45> StfFamilyItems = {{
    {sfidID, u"ID", ddtInt},
    {sfidMEMID, u"MEMID", ddtInt},
    {sfidLNO, u"LNO", ddtInt},
    {sfidBEGINNO, u"BEGINNO", ddtInt},
    {sfidEXTRACTNO, u"EXTRACTNO", ddtInt},
    {sfidNAME, u"NAME", ddtChar},
    {sfidRELATION, u"RELATION", ddtChar},
    {sfidBIRTHDAY, u"BIRTHDAY", ddtDate},
    {sfidFUYOUDIV, u"FUYOUDIV", ddtChar},
    {sfidKISOFUYOUDIV, u"KISOFUYOUDIV", ddtChar},
    {sfidDOUKYOOLDDIV, u"DOUKYOOLDDIV", ddtChar},
    {sfidDOUKYODIV, u"DOUKYODIV", ddtChar},
    {sfidOLDDIV, u"OLDDIV", ddtChar},
    {sfidHANDICAPDIV, u"HANDICAPDIV", ddtChar},
    {sfidHOKENDIV, u"HOKENDIV", ddtChar},
    {sfidDEADDATE, u"DEADDATE", ddtDate},
    {sfidOUTPUTDIV, u"OUTPUTDID", ddtChar},
    {sfidSAMEADDRESS, u"SAMEADDRESS", ddtChar},
    {sfidADDRESS1, u"ADDRESS1", ddtChar},
    {sfidADDRESS2, u"ADDRESS2", ddtChar},
    {sfidJOB, u"JOB", ddtChar},
    {sfidSYOTOKUMITUMORI, u"SYOTOKUMITUMORI", ddtInt},
    {sfidIDOUMD, u"IDOUMD", ddtChar},
    {sfidHOKASYOTOKUNAME, u"HOKASYOTOKUNAME", ddtChar},
    {sfidHOKASYOTOKURELATION, u"HOKASYOTOKURELATION", ddtChar},
    {sfidHOKASYOTOKUADRESS, u"HOKASYOTOKUADRESS", ddtChar},
    {sfidJYUSUPNAME, u"JYUSUPNAME", ddtChar},
    {sfidJYUSUPADDRESS, u"JYUSUPADDRESS", ddtChar},
    {sfidSHAHODIV, u"SHAHODIV", ddtChar},
    {sfidPNOGUID, u"GUID_PERSONNO", ddtChar},
    {sfidISHIKYOJU, u"IS_NONRESIDENT", ddtChar},
    {sfidHIKYOJUSEIKEI, u"NONRESIDENT_REMITMONEY", ddtInt},
    {sfidKANA, u"KANA", ddtChar},
    {sfidADDRESSNO, u"ADDRESSNO", ddtChar},
    {sfidADDRESSKANA1, u"ADDRESSKANA1", ddtChar},
    {sfidADDRESSKANA2, u"ADDRESSKANA2", ddtChar},
    {sfidNAMEFD, u"NAMEFD", ddtChar},
    {sfidKANAFD, u"KANAFD", ddtChar},
    {sfidNENKINNO, u"NENKINNO", ddtChar},
    {sfidNENKINKIGOUNO, u"NENKINKIGOUNO", ddtChar},
    {sfidFOREIGNERDIV, u"FOREIGNERDIV", ddtChar},
    {sfidSEX, u"SEX", ddtChar},
    {sfidKISOFUYOUDIV2018, u"KISOFUYOUDIV2018", ddtChar},
    {sfidIsSeirekiBirthday, u"IS_SEIREKIBIRTHDAY", ddtChar},
    {sfidFuyouJidou, u"IS_FUYOUJIDOU", ddtChar},
}};

// The first five columns match the family table's, so BEGINNO and EXTRACTNO are at 3 and 4 here
// too.
enum TStfCapacityItemDiv : uint8_t {
  scidID,
  scidMEMID,
  scidLNO,
  scidBEGINNO,
  scidEXTRACTNO,
  scidLSID,
  scidGETLSD,
  scidLICENCENO,
};
using TStfCapacityItem_Rec = TStfSubItem_Rec<TStfCapacityItemDiv>;

// LICENCENO is text, so code that uses it must not assume digits.
inline constexpr std::array<TStfCapacityItem_Rec, 8> StfCapacityItems = {{
    {scidID, u"ID", ddtInt},
    {scidMEMID, u"MEMID", ddtInt},
    {scidLNO, u"LNO", ddtInt},
    {scidBEGINNO, u"BEGINNO", ddtInt},
    {scidEXTRACTNO, u"EXTRACTNO", ddtInt},
    {scidLSID, u"LSID", ddtInt},
    {scidGETLSD, u"GETLSD", ddtDate},
    {scidLICENCENO, u"LICENCENO", ddtChar},
}};

// Department, type, position and office are kept here as text (BUKANAME to JIGYOSHONAME), whereas
// StfIdouItems holds an integer ID for each of the four.
enum TStfWorkHistoryItemDiv : uint8_t {
  swidID,
  swidMEMID,
  swidLNO,
  swidBEGINNO,
  swidEXTRACTNO,
  swidIDOUDATE,
  swidBUKANAME,
  swidTYPENAME,
  swidPOSITIONNAME,
  swidNOTE,
  swidJIGYOSHONAME,
};
using TStfWorkHistoryItem_Rec = TStfSubItem_Rec<TStfWorkHistoryItemDiv>;

inline constexpr std::array<TStfWorkHistoryItem_Rec, 11> StfWorkHistoryItems = {{
    {swidID, u"ID", ddtInt},
    {swidMEMID, u"MEMID", ddtInt},
    {swidLNO, u"LNO", ddtInt},
    {swidBEGINNO, u"BEGINNO", ddtInt},
    {swidEXTRACTNO, u"EXTRACTNO", ddtInt},
    {swidIDOUDATE, u"IDOUDATE", ddtDate},
    {swidBUKANAME, u"BUKANAME", ddtChar},
    {swidTYPENAME, u"TYPENAME", ddtChar},
    {swidPOSITIONNAME, u"POSITIONNAME", ddtChar},
    {swidNOTE, u"NOTE", ddtChar},
    {swidJIGYOSHONAME, u"JIGYOSHONAME", ddtChar},
}};

// There is no LNO, so BEGINNO is 2 and EXTRACTNO is 3, one less than in the family table. Code
// shared by the history tables must therefore find them by name, as TImpStfSubBase::IndexOf does.
enum TStfPayWayItemDiv : uint8_t {
  spwID,
  spwMEMID,
  spwBEGINNO,
  spwEXTRACTNO,
  spwYUSENNO,
  spwSUPWAY,
  spwSUPDIV,
  spwSUPSUM,
  spwBANKID,
  spwBRANCHID,
  spwDEPOSITITEM,
  spwACCOUNTNO,
  spwPERSONALCD,
  spwBONUSDIV,
};
using TStfPayWayItem_Rec = TStfSubItem_Rec<TStfPayWayItemDiv>;

inline constexpr std::array<TStfPayWayItem_Rec, 14> StfPayWayItems = {{
    {spwID, u"ID", ddtInt},
    {spwMEMID, u"MEMID", ddtInt},
    {spwBEGINNO, u"BEGINNO", ddtInt},
    {spwEXTRACTNO, u"EXTRACTNO", ddtInt},
    {spwYUSENNO, u"YUSENNO", ddtSmallint},
    {spwSUPWAY, u"SUPWAY", ddtChar},
    {spwSUPDIV, u"SUPDIV", ddtChar},
    {spwSUPSUM, u"SUPSUM", ddtInt},
    {spwBANKID, u"BANKID", ddtInt},
    {spwBRANCHID, u"BRANCHID", ddtInt},
    {spwDEPOSITITEM, u"DEPOSITITEM", ddtChar},
    {spwACCOUNTNO, u"ACCOUNTNO", ddtChar},
    {spwPERSONALCD, u"PERSONALCD", ddtChar},
    {spwBONUSDIV, u"BONUSDIV", ddtChar},
}};

// Opens with the same five columns as the family table, so ID, BEGINNO and EXTRACTNO are at 0, 3
// and 4.
enum TStfTukinItemDiv : uint8_t {
  stkID,
  stkMEMID,
  stkLNO,
  stkBEGINNO,
  stkEXTRACTNO,
  stkTRANSPORT,
  stkSECSTART,
  stkSECEND,
  stkKINGAKU,
};
using TStfTukinItem_Rec = TStfSubItem_Rec<TStfTukinItemDiv>;

// KINGAKU is read as a whole number, unlike the ddtNumeric ITEMVALUE of the salary lists below.
inline constexpr std::array<TStfTukinItem_Rec, 9> StfTukinItems = {{
    {stkID, u"ID", ddtInt},
    {stkMEMID, u"MEMID", ddtInt},
    {stkLNO, u"LNO", ddtInt},
    {stkBEGINNO, u"BEGINNO", ddtInt},
    {stkEXTRACTNO, u"EXTRACTNO", ddtInt},
    {stkTRANSPORT, u"TRANSPORT", ddtChar},
    {stkSECSTART, u"SECSTART", ddtChar},
    {stkSECEND, u"SECEND", ddtChar},
    {stkKINGAKU, u"KINGAKU", ddtInt},
}};

// ---- tables without history ----

enum TStfIdouItemDiv : uint8_t { siMEMID, siIDOUDATE, siBUKAID, siTYPEID, siPOSITIONID, siJIGYOSHOID };
using TStfIdouItem_Rec = TStfSubItem_Rec<TStfIdouItemDiv>;

// Without ID, BEGINNO and EXTRACTNO this table cannot go through TImpStfHistoryList, whose
// IndexOf(u"ID") would throw EListError.
inline constexpr std::array<TStfIdouItem_Rec, 6> StfIdouItems = {{
    {siMEMID, u"MEMID", ddtInt},
    {siIDOUDATE, u"IDOUDATE", ddtDate},
    {siBUKAID, u"BUKAID", ddtInt},
    {siTYPEID, u"TYPEID", ddtInt},
    {siPOSITIONID, u"POSITIONID", ddtInt},
    {siJIGYOSHOID, u"JIGYOSHOID", ddtInt},
}};

// MEMID is the only number; the 14 columns after it are text.
enum TStfRenrakuItemDiv : uint8_t {
  sridMEMID,
  sridKINKYUADDRESSNO,
  sridKINKYUADDRESS1,
  sridKINKYUADDRESS2,
  sridKINKYUKEITAITEL1,
  sridKINKYUKEITAITEL2,
  sridKINKYUKEITAITEL3,
  // The HOSYO group repeats the six KINKYU columns in the same order, so each is 6 further on:
  // KINKYUADDRESSNO is 1 and HOSYOADDRESSNO is 7.
  sridHOSYOADDRESSNO,
  sridHOSYOADDRESS1,
  sridHOSYOADDRESS2,
  sridHOSYOKEITAITEL1,
  sridHOSYOKEITAITEL2,
  sridHOSYOKEITAITEL3,
  sridSYOUBATU1,
  sridSYOUBATU2,
};
using TStfRenrakuItem_Rec = TStfSubItem_Rec<TStfRenrakuItemDiv>;

inline constexpr std::array<TStfRenrakuItem_Rec, 15> StfRenrakuItems = {{
    {sridMEMID, u"MEMID", ddtInt},
    {sridKINKYUADDRESSNO, u"KINKYUADDRESSNO", ddtChar},
    {sridKINKYUADDRESS1, u"KINKYUADDRESS1", ddtChar},
    {sridKINKYUADDRESS2, u"KINKYUADDRESS2", ddtChar},
    {sridKINKYUKEITAITEL1, u"KINKYUKEITAITEL1", ddtChar},
    {sridKINKYUKEITAITEL2, u"KINKYUKEITAITEL2", ddtChar},
    {sridKINKYUKEITAITEL3, u"KINKYUKEITAITEL3", ddtChar},
    {sridHOSYOADDRESSNO, u"HOSYOADDRESSNO", ddtChar},
    {sridHOSYOADDRESS1, u"HOSYOADDRESS1", ddtChar},
    {sridHOSYOADDRESS2, u"HOSYOADDRESS2", ddtChar},
    {sridHOSYOKEITAITEL1, u"HOSYOKEITAITEL1", ddtChar},
    {sridHOSYOKEITAITEL2, u"HOSYOKEITAITEL2", ddtChar},
    {sridHOSYOKEITAITEL3, u"HOSYOKEITAITEL3", ddtChar},
    {sridSYOUBATU1, u"SYOUBATU1", ddtChar},
    {sridSYOUBATU2, u"SYOUBATU2", ddtChar},
}};

// The calendar row's items are StfCalInfItems of the employee tables.

// ---- salary items and breakdowns as the readers see them ----

enum TExpStfSKomokuItemDiv : uint8_t { ssdITEMID, ssdITEMNO, ssdPITEMNAME, ssdITEMATTRIBUTE, ssdPROPRUNIT, ssdRELTIME };
using TExpStfSKomokuItem_Rec = TStfSubItem_Rec<TExpStfSKomokuItemDiv>;

// ssdITEMID reads the column ID, while stdITEMID in ExpStfStKomokuItems reads ITEMID, so SQL added
// by hand must use each list's own spelling.
inline constexpr std::array<TExpStfSKomokuItem_Rec, 6> ExpStfSKomokuItems = {{
    {ssdITEMID, u"ID", ddtInt},
    {ssdITEMNO, u"ITEMNO", ddtInt},
    {ssdPITEMNAME, u"PITEMNAME", ddtChar},
    {ssdITEMATTRIBUTE, u"ITEMATTRIBUTE", ddtSmallint},
    {ssdPROPRUNIT, u"PROPOUNIT", ddtNumeric},
    {ssdRELTIME, u"RELTIME", ddtChar},
}};

// ITEMNO comes before ITEMDIV, which puts ITEMVALUE at 4; the breakdown list further down has no
// ITEMNO.
enum TExpStfStKomokuItemDiv : uint8_t { stdMEMID, stdITEMID, stdITEMNO, stdITEMDIV, stdITEMVALUE };
using TExpStfStKomokuItem_Rec = TStfSubItem_Rec<TExpStfStKomokuItemDiv>;

inline constexpr std::array<TExpStfStKomokuItem_Rec, 5> ExpStfStKomokuItems = {{
    {stdMEMID, u"MEMID", ddtInt},
    {stdITEMID, u"ITEMID", ddtInt},
    {stdITEMNO, u"ITEMNO", ddtInt},
    {stdITEMDIV, u"ITEMDIV", ddtChar},
    {stdITEMVALUE, u"ITEMVALUE", ddtNumeric},
}};

enum TExpStfSKomokuUchiItemDiv : uint8_t {
  ssudITEMID,
  // Index 1 is the integer ITEMNO in the plain item list but a text column here, so positions
  // cannot be carried from one list to the other.
  ssudITEMKIND,
  ssudPITEMNAME,
  ssudITEMATTRIBUTE,
  ssudPROPRUNIT,
  ssudRELTIME,
  // Reads ITEMORDER, a column the plain item list does not select.
  ssudOrder,
};
using TExpStfSKomokuUchiItem_Rec = TStfSubItem_Rec<TExpStfSKomokuUchiItemDiv>;

inline constexpr std::array<TExpStfSKomokuUchiItem_Rec, 7> ExpStfSKomokuUchiItems = {{
    {ssudITEMID, u"ID", ddtInt},
    {ssudITEMKIND, u"ITEMKIND", ddtChar},
    {ssudPITEMNAME, u"PITEMNAME", ddtChar},
    {ssudITEMATTRIBUTE, u"ITEMATTRIBUTE", ddtSmallint},
    {ssudPROPRUNIT, u"PROPOUNIT", ddtNumeric},
    {ssudRELTIME, u"RELTIME", ddtChar},
    {ssudOrder, u"ITEMORDER", ddtInt},
}};

// Having no ITEMNO, this list has ITEMDIV at 2 and ITEMVALUE at 3, against 3 and 4 in
// TExpStfStKomokuItemDiv.
enum TExpStfStKomokuUchiItemDiv : uint8_t { studMEMID, studITEMID, studITEMDIV, studITEMVALUE };
using TExpStfStKomokuUchiItem_Rec = TStfSubItem_Rec<TExpStfStKomokuUchiItemDiv>;

// studITEMID reads UCHIWAKEID: the Name string decides what is selected, not the enumerator.
inline constexpr std::array<TExpStfStKomokuUchiItem_Rec, 4> ExpStfStKomokuUchiItems = {{
    {studMEMID, u"MEMID", ddtInt},
    {studITEMID, u"UCHIWAKEID", ddtInt},
    {studITEMDIV, u"ITEMDIV", ddtChar},
    {studITEMVALUE, u"ITEMVALUE", ddtNumeric},
}};

// Every table is indexed by its enumeration.
static_assert(staff_item_defs_detail::KindsInOrder(StfFamilyItems));
// The check is given only the table, so an enumerator appended to the enumeration needs its row
// and array size added by hand.
static_assert(staff_item_defs_detail::KindsInOrder(StfCapacityItems));
static_assert(staff_item_defs_detail::KindsInOrder(StfWorkHistoryItems));
static_assert(staff_item_defs_detail::KindsInOrder(StfPayWayItems));
static_assert(staff_item_defs_detail::KindsInOrder(StfTukinItems));
static_assert(staff_item_defs_detail::KindsInOrder(StfIdouItems));
static_assert(staff_item_defs_detail::KindsInOrder(StfRenrakuItems));
static_assert(staff_item_defs_detail::KindsInOrder(ExpStfSKomokuItems));
static_assert(staff_item_defs_detail::KindsInOrder(ExpStfStKomokuItems));
static_assert(staff_item_defs_detail::KindsInOrder(ExpStfSKomokuUchiItems));
// A new table needs a line of its own here, since the checks are listed one by one.
static_assert(staff_item_defs_detail::KindsInOrder(ExpStfStKomokuUchiItems));

}  // namespace wz
