/*
 * Pairs an enumeration with a constexpr array for each of five tables, so that a column's name and
 * data type can be found by its enumerator. Each of the five carries ID, MEMID, BEGINNO and
 * EXTRACTNO, and four of them also LNO. The arrays are plain compile-time data with no code of
 * their own. Rows and enumerators are matched by position, and that order is kept by hand, so a
 * change to one list means the same change to the other.
 */
#pragma once
// Column lists of the employee's sub-record tables, in SELECT order, like the employee table's.
#include <array>
#include <cstdint>

#include "records/staff/staff_item_defs.h"

namespace wz {

// The enumeration is a template parameter, so rows of different tables are different types and
// cannot be mixed in one array.
template <class Kind>
struct TStfSubItem_Rec {
  // Equals the row's index in its array; a row put elsewhere would make a lookup by enumerator
  // return another column.
  Kind kind;
  // Points to a string literal, which lives for the whole program, so copies of a row need no
  // ownership.
  const char16_t* Name;
  TDbDataType DataType;
};

// Numbered from 0 to 44. Inserting a name in the middle shifts all the later ones, for example
// sfidNAME from 5 to 6, so the new row must go in at the same place below.
enum TStfFamilyItemDiv : uint8_t {
  sfidID, sfidMEMID, sfidLNO, sfidBEGINNO, sfidEXTRACTNO, sfidNAME, sfidRELATION, sfidBIRTHDAY,
  sfidFUYOUDIV, sfidKISOFUYOUDIV, sfidDOUKYOOLDDIV, sfidDOUKYODIV, sfidOLDDIV, sfidHANDICAPDIV,
  sfidHOKENDIV, sfidDEADDATE, sfidOUTPUTDIV, sfidSAMEADDRESS, sfidADDRESS1, sfidADDRESS2, sfidJOB,
  sfidSYOTOKUMITUMORI, sfidIDOUMD, sfidHOKASYOTOKUNAME, sfidHOKASYOTOKURELATION, sfidHOKASYOTOKUADRESS,
  sfidJYUSUPNAME, sfidJYUSUPADDRESS, sfidSHAHODIV, sfidPNOGUID, sfidISHIKYOJU, sfidHIKYOJUSEIKEI,
  sfidKANA, sfidADDRESSNO, sfidADDRESSKANA1, sfidADDRESSKANA2, sfidNAMEFD, sfidKANAFD, sfidNENKINNO,
  sfidNENKINKIGOUNO, sfidFOREIGNERDIV, sfidSEX, sfidKISOFUYOUDIV2018, sfidIsSeirekiBirthday,
  sfidFuyouJidou,
};
using TStfFamilyItem_Rec = TStfSubItem_Rec<TStfFamilyItemDiv>;

// With fewer than 45 rows this would still compile, and the last elements would have kind 0
// (sfidID) and a null Name. Enumerator and column name may differ: sfidISHIKYOJU, 30, stands for
// IS_NONRESIDENT.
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

// Shares its first five positions with the family list; its own columns start at 5 with LSID.
enum TStfCapacityItemDiv : uint8_t {
  scidID, scidMEMID, scidLNO, scidBEGINNO, scidEXTRACTNO, scidLSID, scidGETLSD, scidLICENCENO,
};
using TStfCapacityItem_Rec = TStfSubItem_Rec<TStfCapacityItemDiv>;

// GETLSD is the only date among the eight; LSID is a number, while LICENCENO is text.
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

// Its own columns start at 5 with IDOUDATE, and scidJIGYOSHONAME's counterpart here,
// swidJIGYOSHONAME, closes the list at 10.
enum TStfWorkHistoryItemDiv : uint8_t {
  swidID, swidMEMID, swidLNO, swidBEGINNO, swidEXTRACTNO, swidIDOUDATE, swidBUKANAME, swidTYPENAME,
  swidPOSITIONNAME, swidNOTE, swidJIGYOSHONAME,
};
using TStfWorkHistoryItem_Rec = TStfSubItem_Rec<TStfWorkHistoryItemDiv>;

// Apart from the five leading integers and the date IDOUDATE, the columns are text.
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

// LNO is absent, so from BEGINNO on the positions differ from the other lists: 2 here, 3 there. An
// index taken from another table's enumeration would pick the wrong column.
enum TStfPayWayItemDiv : uint8_t {
  spwID, spwMEMID, spwBEGINNO, spwEXTRACTNO, spwYUSENNO, spwSUPWAY, spwSUPDIV, spwSUPSUM, spwBANKID,
  spwBRANCHID, spwDEPOSITITEM, spwACCOUNTNO, spwPERSONALCD, spwBONUSDIV,
};
using TStfPayWayItem_Rec = TStfSubItem_Rec<TStfPayWayItemDiv>;

// YUSENNO is the one ddtSmallint; BANKID and BRANCHID are integers, while ACCOUNTNO is text.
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

// Nine values, 0 to 8, with the five leading columns placed as in the family list.
enum TStfTukinItemDiv : uint8_t {
  stkID, stkMEMID, stkLNO, stkBEGINNO, stkEXTRACTNO, stkTRANSPORT, stkSECSTART, stkSECEND, stkKINGAKU,
};
using TStfTukinItem_Rec = TStfSubItem_Rec<TStfTukinItemDiv>;

// TRANSPORT, SECSTART and SECEND are text, and KINGAKU is an integer.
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

}  // namespace wz
