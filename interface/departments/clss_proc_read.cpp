// Department reads: new IDs and codes, lookups, the deletion check, counts, lists and records.
#include <cstring>
#include "records/base/kdn_list_records.h"

#include "dbaccess/field_values.h"
#include "foundation/calendar/date_object.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_proc.h"
#include "interface/departments/clss_rows.h"
#include "interface/link/kdn_files.h"
#include "interface/link/link_system.h"
#include "platform/rtl/format.h"
#include "records/base/record_fields.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

using namespace WZInfo_Func;

// One above the highest ID in the whole table. There is no EXTRACTNO condition, so an ID held only
// by a non-current row is not given out again. An empty table gives 1. Nothing is reserved: two
// calls with no insert between them return the same number.
int32_t TDMWZInfo_ClssProc::GetNewClssid() {
  auto q = OpenQuery(FDBpath, {Format(u"SELECT MAX(%s) MAXCLSSID FROM %s", u"ID", u"BUKA")});
  return FirstInt(*q, u"MAXCLSSID", 0) + 1;
}

// Gives the highest current code plus one while that stays within the limit, and otherwise the
// first gap counted from 0. Codes 0, 1, 3 and 999 give 2: the walk matches 0 and 1, then meets 3
// where it expects 2.
int32_t TDMWZInfo_ClssProc::GetNewClsscd() {
  const int32_t company = DMWZInfo_Main->NowKanyoCD();
  int32_t limit = 999;
  // With the link in use and a code kind of 1 or more, the highest code this method gives out is
  // 998 instead of 999.
  if (TDMWZInfo_ETC::IsUseLink(company, WZ) && TDMWZInfo_ETC::GetCodeKind(company, DB_CLSS) >= 1) limit = 998;
  {
    auto q = OpenQuery(
        FDBpath, {Format(u"SELECT MAX(%s) MAXCLSSCD FROM %s WHERE %s=%d", u"CD", u"BUKA", u"EXTRACTNO", MaxLong)});
    const int32_t max = FirstInt(*q, u"MAXCLSSCD", 0);
    if (max < limit) return max + 1;
  }
  auto q = OpenQuery(
      FDBpath, {Format(u"SELECT %s FROM %s WHERE %s=%d ORDER BY %s", u"CD", u"BUKA", u"EXTRACTNO", MaxLong, u"CD")});
  int32_t i = 0;
  // The walk compares each row with a running counter, so it depends on the ascending order set in
  // the query.
  for (q->First(); !q->Eof() && i <= limit; q->Next()) {
    if (GetFieldInt(q->FieldByName(u"CD")) != i) return i;
    ++i;
  }
  return limit;
}

// Without a renumbering the first row found wins. Between ClssCodeToIDChkStart and
// ClssCodeToIDChkEnd, FIDList remembers the IDs handed out: if departments 4 and 9 share a code
// and come in that order, the first call gives 4, the second 9 and the third returns false. In
// that last case ID still holds 9, so callers must test the result and not ID.
bool TDMWZInfo_ClssProc::ClssCodeToID(int32_t ACode, int32_t& ID) {
  ID = 0;
  auto q = OpenQuery(FDBpath, {Format(u"SELECT %s FROM %s WHERE %s=%d AND %s=%d", u"ID", u"BUKA", u"CD", ACode,
                                      u"EXTRACTNO", MaxLong)});
  for (q->First(); !q->Eof(); q->Next()) {
    ID = q->FieldByName(u"ID")->AsInteger();
    if (!FIDList) return true;
    const String key = Format(u"%d", ID);
    if (FIDList->IndexOf(key) < 0) {
      FIDList->Add(key);
      return true;
    }
  }
  return false;
}

// Starting again replaces the list, so IDs handed out earlier become available once more.
void TDMWZInfo_ClssProc::ClssCodeToIDChkStart() { FIDList = std::make_unique<TStringList>(); }
void TDMWZInfo_ClssProc::ClssCodeToIDChkEnd() { FIDList.reset(); }

// Code 0 can be a real code, since GetNewClsscd fills a gap at 0; only the return value tells that
// the department was not found.
bool TDMWZInfo_ClssProc::ClssIDToCode(int32_t ID, int32_t& ACode) {
  ACode = 0;
  auto q = OpenQuery(
      FDBpath, {Format(u"SELECT %s FROM %s WHERE %s=%d AND %s =%d", u"CD", u"BUKA", u"ID", ID, u"EXTRACTNO", MaxLong)});
  if (q->IsEmpty()) return false;
  q->First();
  ACode = GetFieldInt(q->FieldByName(u"CD"));
  return true;
}

// Looks for members in two steps: first the current STKIHON rows, then, only if there are none,
// STIDOU. The second query has no EXTRACTNO condition, so one STIDOU row naming the department is
// enough to refuse the deletion.
bool TDMWZInfo_ClssProc::CanDeleteClss(int32_t ID, char16_t* ErrMsg) {
  CopyTextOut(ErrMsg, kCanDeleteMsgCapacity, u"");
  int32_t count = 0;
  {
    auto q = NewQuery(FDBpath, {Format(u"SELECT COUNT(DISTINCT %s) CNT FROM %s WHERE %s = :ExtractNo and %s = :ID",
                                       u"MEMNO", u"STKIHON", u"EXTRACTNO", u"BUKAID")});
    q->ParamByName(u"ExtractNo").SetAsInteger(MaxLong);
    q->ParamByName(u"ID").SetAsInteger(ID);
    q->Open();
    count = FirstInt(*q, u"CNT", 0);
  }
  if (count <= 0) {
    auto q = NewQuery(
        FDBpath, {Format(u"SELECT COUNT(DISTINCT %s) CNT FROM %s WHERE %s = :ID", u"MEMID", u"STIDOU", u"BUKAID")});
    q->ParamByName(u"ID").SetAsInteger(ID);
    q->Open();
    count = FirstInt(*q, u"CNT", 0);
  }
  if (count == 0) return true;
  // The text has 18 units and its terminator makes 19, exactly kCanDeleteMsgCapacity. A longer
  // text needs a larger constant and larger buffers at the callers.
  CopyTextOut(ErrMsg, kCanDeleteMsgCapacity, u"所属社員がいるため、削除できません。");
  return false;
}

// Rebuilds FUpdateLst from the company's SECT_UPDATE section. The entry ID12=1 adds "12"; ID12=0,
// ID=1 and IDx=1 are passed over. The list is cleared first, so for WZ_CLSS_ALL it ends up empty.
void TDMWZInfo_ClssProc::LoadUpdateList(TWZ_ClssAP AP) {
  FUpdateLst.Clear();
  if (AP == WZ_CLSS_ALL) return;
  TStringList lines;
  ReadKdnDbIniSection(DMWZInfo_Main->NowKanyoCD(), u"SECT_UPDATE", lines);
  for (int i = 0; i < lines.Count(); ++i) {
    const String key = lines.Names(i);
    if (lines.ValueFromIndex(i) != u"1" || key.size() < 3 || (key[0] != u'I' && key[0] != u'i') ||
        (key[1] != u'D' && key[1] != u'd'))
      continue;
    const String digits = key.substr(2);
    // Only digits may pass, because AddUpdateFilter joins these strings directly into the SQL
    // text.
    bool allDigits = true;
    for (char16_t c : digits) allDigits = allDigits && c >= u'0' && c <= u'9';
    if (allDigits) FUpdateLst.Add(digits);
  }
}

// Needs a query whose text already has a WHERE clause, and a list loaded by LoadUpdateList. IDs 3
// and 7 add "AND ( ID=3 OR ID=7 )". With an empty list no condition is added and the query covers
// all current departments.
void TDMWZInfo_ClssProc::AddUpdateFilter(TwzQuery& q, TWZ_ClssAP AP) const {
  if (AP != WZ_CLSS_UPDATE || FUpdateLst.Count() == 0) return;
  q.SQL().Add(u" AND ( ");
  for (int i = 0; i + 1 < FUpdateLst.Count(); ++i) q.SQL().Add(u" ID=" + FUpdateLst[i] + u" OR ");
  // The last ID is added outside the loop so that no OR is left before the bracket; the check at
  // the top guarantees that there is one.
  q.SQL().Add(u" ID=" + FUpdateLst[FUpdateLst.Count() - 1] + u" ) ");
}

int32_t TDMWZInfo_ClssProc::GetCountClss(TWZ_ClssAP AP) {
  // Must come before AddUpdateFilter, which reads the list. GetClssList does the same, so both
  // select the same rows for the same AP as long as the data do not change.
  LoadUpdateList(AP);
  auto q = NewQuery(FDBpath, {Format(u"SELECT COUNT(*) CNT FROM %s WHERE %s=%d", u"BUKA", u"EXTRACTNO", MaxLong)});
  AddUpdateFilter(*q, AP);
  q->Open();
  return FirstInt(*q, u"CNT", 0);
}

void TDMWZInfo_ClssProc::ListRows(TWZ_ClssAP AP, TKDN_List& AList, bool waitPos) {
  auto q = NewQuery(FDBpath, {Format(u"SELECT * FROM %s WHERE %s=%d", u"BUKA", u"EXTRACTNO", MaxLong)});
  AddUpdateFilter(*q, AP);
  // Has to follow the filter, whose AND still belongs to the WHERE clause.
  q->SQL().Add(u"ORDER BY CD");
  q->Open();
  TWZ_CLSS_Rec rec;
  for (q->First(); !q->Eof(); q->Next()) {
    ReadClssRow(*q, rec);
    AddRecord(AList, rec);
    if (waitPos) TDMWZInfo_ETC::IncWaitPos();
  }
}

void TDMWZInfo_ClssProc::GetClssList(TWZ_ClssAP AP, TKDN_List& AList) {
  LoadUpdateList(AP);
  ListRows(AP, AList, true);
}

// Leaves FUpdateLst as it is: with WZ_CLSS_ALL the filter returns before looking at the list.
void TDMWZInfo_ClssProc::GetClssList_NoWaitPos(TKDN_List& AList) { ListRows(WZ_CLSS_ALL, AList, false); }

bool TDMWZInfo_ClssProc::GetClssRec(int32_t ID, TWZ_CLSS_Rec& ClssRec) {
  auto q = OpenQuery(FDBpath,
                     {Format(u"SELECT * FROM %s WHERE %s=%d AND %s=%d", u"BUKA", u"EXTRACTNO", MaxLong, u"ID", ID)});
  if (q->IsEmpty()) return false;
  q->First();
  ReadClssRow(*q, ClssRec);
  return true;
}

// Decodes the row, then fills what the department leaves open from the company defaults.
// GetKanyoInfo must therefore have run for this company, or the gaps are filled with zeros or
// older values.
void TDMWZInfo_ClssProc::ReadClssRow(TwzQuery& q, TWZ_CLSS_Rec& rec) {
  const TWZ_CLSS_Rec& k = FKanyoClssRec;
  DecodeClssRow(q, rec);
  // The overtime names are always the company's; only the percentage can be the department's own.
  for (int i = 0; i < 8; ++i) {
    std::memcpy(rec.TOVNAME[i], k.TOVNAME[i], sizeof rec.TOVNAME[i]);
    if (SameCurr(rec.TOVPER[i], kNoValueCurr)) rec.TOVPER[i] = k.TOVPER[i];
  }
  // Name and unit are replaced separately, so a department's own name can stand beside the
  // company's unit.
  for (int i = 0; i < 5; ++i) {
    if (rec.KAINAME[i][0] == u'\0') std::memcpy(rec.KAINAME[i], k.KAINAME[i], sizeof rec.KAINAME[i]);
    if (SameCurr(rec.KAIUNIT[i], kNoValueCurr)) rec.KAIUNIT[i] = k.KAIUNIT[i];
  }
  // The two marks work in opposite senses: a nonzero SECCUSTOM takes over the company's labour
  // group, while a set KKENPOCUSTOM keeps the department's own health-insurance data.
  if (rec.SECCUSTOM != 0) CopyLabourGroup(k, rec);
  if (!rec.KKENPOCUSTOM) {
    CopyHealthIdentity(k, rec);
    CopyHealthRates(k, rec);
  } else {
    ReadSecRates(rec.WZ_ID, rec);
  }
  rec.WORK_WZ_UPDATE_FLG = 0;
}

// Fills a new and an old set of health-insurance rates around the enforcement date now in force.
// Suppose SECOLDRT has dates in March 2020, 2021 and 2022 and the date in force is March 2021. If
// IsNewNowRate is false, the new set comes from 2022 and the old one from 2021. If it is true, the
// new set comes from the BUKA row and the old one from 2022, the newest date in SECOLDRT.
void TDMWZInfo_ClssProc::ReadSecRates(int32_t ID, TWZ_CLSS_Rec& rec) {
  TssDate* now = DMWZInfo_Main->ShahoSekouDateNow();
  const bool newNow = DMWZInfo_Main->IsNewNowRate();
  // The helpers cover a query without rows: rates become kNoValueCurr, the prefecture kNoInt and
  // the date 0, so a missing set can be told from a stored one.
  auto curr = [](TwzQuery& q, const char16_t* name) {
    return q.IsEmpty() ? kNoValueCurr : ToRecCurr(GetFieldCurr(q.FieldByName(name)));
  };
  auto integer = [](TwzQuery& q, const char16_t* name) {
    return q.IsEmpty() ? kNoInt : GetFieldInt(q.FieldByName(name));
  };
  auto ymd = [](TwzQuery& q, const char16_t* name) { return q.IsEmpty() ? 0 : GetFieldYMD(q.FieldByName(name)); };

  // New rates: from the first enforcement date after the one in force, or, when that is the
  // newest, from the department row itself.
  {
    const String table = newNow ? u"BUKA" : u"SECOLDRT";
    auto q = std::make_unique<TwzQuery>();
    q->SetDatabaseName(FDBpath);
    TStringList& sql = q->SQL();
    sql.Add(u"select");
    if (!newNow) sql.Add(Format(u"%s.%s NewKKenpoSekouDt,", table, u"SEKOUDATE"));
    sql.Add(Format(u"%s.%s NewKKenpoTodofuCD,", table, u"KKENPOTODOFUCD"));
    sql.Add(Format(u"%s.%s NewKKenpoCoPer,", table, u"KKENPOCOPER"));
    sql.Add(Format(u"%s.%s NewKKenpoJyuPer,", table, u"KKENPOJYUPER"));
    sql.Add(Format(u"%s.%s NewKKenpoTokCoPer,", table, u"KKENPOTOKCOPER"));
    sql.Add(Format(u"%s.%s NewKKenpoTokJyuPer", table, u"KKENPOTOKJYUPER"));
    sql.Add(u"from");
    sql.Add(Format(u"%s", table));
    sql.Add(u"where");
    if (newNow) {
      sql.Add(Format(u"%s.%s = %d AND ", u"BUKA", u"ID", ID));
      sql.Add(Format(u"%s.%s = %d", u"BUKA", u"EXTRACTNO", MaxLong));
    } else {
      sql.Add(Format(u"%s.%s = %d AND ", u"SECOLDRT", u"SECID", ID));
      // The inner select takes the date over all departments. If this department has no row on
      // that date, the result is empty and the helpers supply their marks.
      sql.Add(Format(u"%s.%s = (select Min(%s) from %s where %s > :NowSekouDate)", u"SECOLDRT", u"SEKOUDATE",
                     u"SEKOUDATE", u"SECOLDRT", u"SEKOUDATE"));
      q->ParamByName(u"NowSekouDate").SetAsDateTime(now->DateTime());
    }
    q->Prepare();
    q->Open();
    q->First();
    // The BUKA query selects no date column, so in that case the date comes from the company-state
    // object.
    rec.KKENPOSEKOUDATE =
        newNow ? DateToYMD(DMWZInfo_Main->ToShahoSekouDateNow(now)->DateTime()) : ymd(*q, u"NewKKenpoSekouDt");
    rec.KKENPOTODOFUCD = integer(*q, u"NewKKenpoTodofuCD");
    rec.SECKKENPOCOPER = curr(*q, u"NewKKenpoCoPer");
    rec.SECKKENPOJYUPER = curr(*q, u"NewKKenpoJyuPer");
    rec.SECKKENPOTOKCOPER = curr(*q, u"NewKKenpoTokCoPer");
    rec.SECKKENPOTOKJYUPER = curr(*q, u"NewKKenpoTokJyuPer");
  }
  // Old rates: the newest enforcement date up to the one in force.
  auto q = std::make_unique<TwzQuery>();
  q->SetDatabaseName(FDBpath);
  TStringList& sql = q->SQL();
  sql.Add(u"select");
  sql.Add(Format(u"%s.%s OldKKenpoSekouDt,", u"SECOLDRT", u"SEKOUDATE"));
  sql.Add(Format(u"%s.%s OldKKenpoTodofuCD,", u"SECOLDRT", u"KKENPOTODOFUCD"));
  sql.Add(Format(u"%s.%s OldKKenpoCoPer,", u"SECOLDRT", u"KKENPOCOPER"));
  sql.Add(Format(u"%s.%s OldKKenpoJyuPer,", u"SECOLDRT", u"KKENPOJYUPER"));
  sql.Add(Format(u"%s.%s OldKKenpoTokCoPer,", u"SECOLDRT", u"KKENPOTOKCOPER"));
  sql.Add(Format(u"%s.%s OldKKenpoTokJyuPer", u"SECOLDRT", u"KKENPOTOKJYUPER"));
  sql.Add(u"from");
  sql.Add(Format(u"%s", u"SECOLDRT"));
  sql.Add(u"where");
  sql.Add(Format(u"%s.%s = %d AND ", u"SECOLDRT", u"SECID", ID));
  // The new set asks for dates after the one in force and this one for dates up to it, so a row
  // dated exactly on that day counts as old and is not read twice.
  if (!newNow) {
    sql.Add(Format(u"%s.%s = (select Max(%s) from %s where %s <= :NowSekouDate)", u"SECOLDRT", u"SEKOUDATE",
                   u"SEKOUDATE", u"SECOLDRT", u"SEKOUDATE"));
    q->ParamByName(u"NowSekouDate").SetAsDateTime(now->DateTime());
  } else {
    // No limit by date is needed here: the new rates were read from BUKA, so the newest SECOLDRT
    // date supplies the old set.
    sql.Add(Format(u"%s.%s = (select Max(%s) from %s)", u"SECOLDRT", u"SEKOUDATE", u"SEKOUDATE", u"SECOLDRT"));
  }
  q->Prepare();
  q->Open();
  q->First();
  rec.OLDKKENPOSEKOUDATE = ymd(*q, u"OldKKenpoSekouDt");
  rec.OLDKKENPOTODOFUCD = integer(*q, u"OldKKenpoTodofuCD");
  rec.OLDSECKKENPOCOPER = curr(*q, u"OldKKenpoCoPer");
  rec.OLDSECKKENPOJYUPER = curr(*q, u"OldKKenpoJyuPer");
  rec.OLDSECKKENPOTOKCOPER = curr(*q, u"OldKKenpoTokCoPer");
  rec.OLDSECKKENPOTOKJYUPER = curr(*q, u"OldKKenpoTokJyuPer");
}

}  // namespace wz
