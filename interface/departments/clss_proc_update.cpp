// Department updates: the payroll side's code and name update, the link system's full update with
// its change test, confirmation and calculation reset, and the delete.
#include <cstring>
#include <optional>

#include "dbaccess/call_notices.h"
#include "dbaccess/code_converters.h"
#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_msg_box.h"
#include "interface/departments/clss_proc.h"
#include "interface/departments/clss_reset_adjust_count.h"
#include "interface/departments/clss_rows.h"
#include "interface/link/kdn_files.h"
#include "interface/link/link_system.h"
#include "platform/rtl/format.h"
#include "platform/win/file_system.h"
#include "records/base/imp_item_base.h"
#include "records/base/record_fields.h"
#include "records/rates/shaho_rates.h"
#include "records/staff/staff_proc.h"

namespace wz {

using namespace WZInfo_Func;

namespace {

// The history step of BUKA at the company's renew number (not the writer base's own reading of it:
// the departments follow the number the company state took when the company was selected).
class TImpClssHistory : public TImpItemBase {
public:
  TImpClssHistory(const String& dbName, int32_t renewNo) : TImpItemBase(dbName) {
    SetTableName(u"BUKA");
    SetIDName(u"ID");
    SetBeginName(u"BEGINNO");
    SetExtractName(u"EXTRACTNO");
    // The base constructor has already run at this point, so this assignment is the one that
    // counts.
    FRenewNo = renewNo;
  }
};

// Lets 0 and 1 through and turns any other value into the default the caller names:
// FlagOrDefault(7, 1) gives 1, FlagOrDefault(7, 0) gives 0. The result therefore fits the uint8_t
// casts further down.
int32_t FlagOrDefault(int32_t value, int32_t def) { return value == 0 || value == 1 ? value : def; }

bool RateChanged(TWzCurrency newValue, TWzCurrency stored, TWzCurrency company) {
  if (SameCurr(stored, kNoValueCurr)) return !SameCurr(newValue, company);
  return !SameCurr(newValue, stored);
}

// A department that follows the company keeps NULL while its rate equals the company's.
void SetRateIfChanged(TwzQuery& q, const String& column, TWzCurrency company, TWzCurrency newValue) {
  TField* f = q.FieldByName(column);
  const TWzCurrency stored = ToRecCurr(GetFieldCurr(f));
  // The same rule as RateChanged; the two have to stay in step, or a difference that IsClssChanged
  // reports would not reach the row. A number already stored is replaced by the new number even
  // when that equals the company's.
  const bool write = SameCurr(stored, kNoValueCurr) ? !SameCurr(newValue, company) : !SameCurr(newValue, stored);
  if (write) SetFieldCurr(f, FromRecCurr(newValue));
}

// The entry is keyed by the department, for example ID12 for department 12. UpdateClssRec sets it
// to 0 on the payroll side, whether or not the row was written, and UpdateClssRecAll sets it to 1
// after a write.
void WriteUpdateFlag(int32_t ID, bool flag) {
  WriteKdnDbIni(DMWZInfo_Main->NowKanyoCD(), u"SECT_UPDATE", Format(u"ID%d", ID), flag ? u"1" : u"0");
}

template <size_t N>
bool TextDiffers(const char16_t (&a)[N], const char16_t (&b)[N]) {
  return StrField(a) != StrField(b);
}

// Fields of the labour- and employment-insurance group that identify the insurance relation.
bool LabourIdentityDiffers(const TWZ_CLSS_Rec& a, const TWZ_CLSS_Rec& b) {
  return TextDiffers(a.ROUHONOTODOUFU, b.ROUHONOTODOUFU) || TextDiffers(a.ROUHONOSYOSYO, b.ROUHONOSYOSYO) ||
         TextDiffers(a.ROUHONOKANKATU, b.ROUHONOKANKATU) || TextDiffers(a.ROUHONOKIKAN, b.ROUHONOKIKAN) ||
         TextDiffers(a.ROUHONOEDABAN, b.ROUHONOEDABAN) || TextDiffers(a.KOYOUHONO1, b.KOYOUHONO1) ||
         TextDiffers(a.KOYOUHONO2, b.KOYOUHONO2) || TextDiffers(a.KOYOUHONO3, b.KOYOUHONO3) ||
         a.HOKENDATE != b.HOKENDATE || a.KOYOUHOUSE200210 != b.KOYOUHOUSE200210 ||
         a.ROUSAIHOKENDATE != b.ROUSAIHOKENDATE || !SameCurr(a.ISHIWATAKYOPER, b.ISHIWATAKYOPER);
}

bool LabourPayDiffers(const TWZ_CLSS_Rec& a, const TWZ_CLSS_Rec& b) {
  // One difference is enough for IsClssChanged to set FReCount, which leads to the confirmation
  // and the reset. A difference in LabourIdentityDiffers only makes the row worth saving.
  return a.KOYOUHOENTDIV != b.KOYOUHOENTDIV || a.KOYOUHOCALCWAY != b.KOYOUHOCALCWAY ||
         a.KOYOUHOTASKDIV != b.KOYOUHOTASKDIV || a.KOYOUHOREST != b.KOYOUHOREST ||
         a.ROUSAIHOENTDIV != b.ROUSAIHOENTDIV || !SameCurr(a.ROUSAIHOPER, b.ROUSAIHOPER) ||
         !SameCurr(a.ROUSAIHONEWPER, b.ROUSAIHONEWPER) || !SameCurr(a.KOYOUHOPERALL, b.KOYOUHOPERALL) ||
         !SameCurr(a.KOYOUHOPERSTAFF, b.KOYOUHOPERSTAFF) || !SameCurr(a.GAISANHOKENRYO, b.GAISANHOKENRYO);
}

bool HealthIdentityDiffers(const TWZ_CLSS_Rec& a, const TWZ_CLSS_Rec& b) {
  return TextDiffers(a.KKENPOL, b.KKENPOL) || TextDiffers(a.KKENPOR, b.KKENPOR) || TextDiffers(a.KKENPONO, b.KKENPONO);
}

// The enforcement dates take no part.
bool HealthPayDiffers(const TWZ_CLSS_Rec& a, const TWZ_CLSS_Rec& b) {
  // KKENPOENTDIV is compared as zero or non-zero, so 1 against 2 is no difference. WriteClssRow
  // stores it the same way.
  return (a.KKENPOENTDIV != 0) != (b.KKENPOENTDIV != 0) || a.KKENPOTODOFUCD != b.KKENPOTODOFUCD ||
         !SameCurr(a.SECKKENPOCOPER, b.SECKKENPOCOPER) || !SameCurr(a.SECKKENPOJYUPER, b.SECKKENPOJYUPER) ||
         !SameCurr(a.SECKKENPOTOKCOPER, b.SECKKENPOTOKCOPER) || !SameCurr(a.SECKKENPOTOKJYUPER, b.SECKKENPOTOKJYUPER) ||
         a.OLDKKENPOTODOFUCD != b.OLDKKENPOTODOFUCD || !SameCurr(a.OLDSECKKENPOCOPER, b.OLDSECKKENPOCOPER) ||
         !SameCurr(a.OLDSECKKENPOJYUPER, b.OLDSECKKENPOJYUPER) ||
         !SameCurr(a.OLDSECKKENPOTOKCOPER, b.OLDSECKKENPOTOKCOPER) ||
         !SameCurr(a.OLDSECKKENPOTOKJYUPER, b.OLDSECKKENPOTOKJYUPER);
}

void SetText(TwzQuery& q, const String& column, const String& text) { q.FieldByName(column)->SetAsString(text); }

// What the confirmation of a pay-relevant change rests on: the department's current row and its
// health-insurance rate rows, as texts.
String ConfirmBasis(TwzQuery& row, int32_t ID) {
  String basis;
  auto add = [&](TwzQuery& q) {
    for (int i = 0; i < q.FieldCount(); ++i) {
      TField* f = q.Fields().Fields(i);
      // NULL gets a mark of its own so that it differs from an empty text, and the end mark after
      // each field keeps neighbours apart: AB, C and A, BC give different texts.
      basis += f->IsNull() ? String(u"\x01") : f->AsString();
      basis += u'\x02';
    }
    basis += u'\n';
  };
  add(row);
  // Without the fixed order the same rate rows could come back in another sequence and look like a
  // change, and the person would be asked again for nothing.
  auto rates = NewQuery(row.DatabaseName(), {u"SELECT * FROM SECOLDRT WHERE SECID = :secid ORDER BY SEKOUDATE"});
  rates->ParamByName(u"secid").SetAsInteger(ID);
  rates->Open();
  for (rates->First(); !rates->Eof(); rates->Next()) add(*rates);
  return basis;
}

}  // namespace

// ---- the change test ----

bool TDMWZInfo_ClssProc::IsClssChanged(const TWZ_CLSS_Rec& N, bool IsKihon, TwzQuery& row) {
  const TWZ_CLSS_Rec& K = FKanyoClssRec;
  TWZ_CLSS_Rec stored;
  DecodeClssRow(row, stored);

  // FReCount is the second result next to the return value: it tells whether the change affects
  // pay. Clearing it first keeps an earlier call's answer from showing through, and the payroll
  // side returns with it still false.
  FReCount = false;
  bool changed =
      stored.WZ_CD != N.WZ_CD || TextDiffers(stored.CLSS_NM, N.CLSS_NM) || TextDiffers(stored.CLSS_SNM, N.CLSS_SNM);
  if (IsKihon) return changed;

  for (int i = 0; i < 8; ++i) changed = changed || TextDiffers(stored.TOVNAME[i], N.TOVNAME[i]);
  for (int i = 0; i < 5; ++i) changed = changed || TextDiffers(stored.KAINAME[i], N.KAINAME[i]);

  // Effective values: a side that follows the company has the company's.
  const int32_t nSec = FlagOrDefault(N.SECCUSTOM, 1);
  // SECCUSTOM 0 means own settings and 1 the company's. Going from 1 to 0 compares the new values
  // with the company's, from 0 to 1 the stored ones with the company's, and 0 to 0 the new ones
  // with the stored. From 1 to 1 both pointers stay null and nothing is compared.
  const bool secChanged = stored.SECCUSTOM != nSec;
  const TWZ_CLSS_Rec* labourA = nullptr;
  const TWZ_CLSS_Rec* labourB = nullptr;
  if (secChanged && nSec == 0)
    labourA = &N, labourB = &K;
  else if (secChanged)
    labourA = &stored, labourB = &K;
  else if (nSec == 0)
    labourA = &N, labourB = &stored;
  // A switch of SECCUSTOM counts as a change, but by itself it calls for a recalculation only if
  // LabourPayDiffers finds a difference below. Taking own settings equal to the company's just
  // saves the row.
  changed = changed || secChanged || (labourA != nullptr && LabourIdentityDiffers(*labourA, *labourB));

  // This flag runs the other way from SECCUSTOM: non-zero means the department has its own health
  // insurance.
  const bool nCustom = N.KKENPOCUSTOM != 0;
  const bool kkChanged = (stored.KKENPOCUSTOM != 0) != nCustom;
  changed = changed || kkChanged;
  TWZ_CLSS_Rec S = stored;  // the stored office division with the stored rates
  const TWZ_CLSS_Rec* healthA = nullptr;
  const TWZ_CLSS_Rec* healthB = nullptr;
  if (kkChanged && nCustom) {
    changed = changed || HealthIdentityDiffers(N, K);
    healthA = &N, healthB = &K;
  } else if (kkChanged) {
    changed = changed || HealthIdentityDiffers(K, stored);
    // Health insurance goes back to the company's, so the stored rates are compared with the
    // company's. Those in N do not count, as they will not be saved.
    ReadSecRates(stored.WZ_ID, S);
    healthA = &S, healthB = &K;
  } else if (nCustom) {
    changed = changed || HealthIdentityDiffers(N, stored);
    ReadSecRates(stored.WZ_ID, S);
    healthA = &S, healthB = &N;
  }

  // Set ahead of the pay tests so that each early return below leaves with FReCount true. A test
  // added before the line that clears it again must be one that affects pay.
  FReCount = true;
  if (!SameCurr(stored.SYOTEIDAY, N.SYOTEIDAY) || !SameCurr(stored.SYOTEITIME, N.SYOTEITIME)) return true;
  for (int i = 0; i < 8; ++i)
    if (RateChanged(N.TOVPER[i], stored.TOVPER[i], K.TOVPER[i])) return true;
  for (int i = 0; i < 5; ++i)
    if (RateChanged(N.KAIUNIT[i], stored.KAIUNIT[i], K.KAIUNIT[i])) return true;
  if (labourA != nullptr && LabourPayDiffers(*labourA, *labourB)) return true;
  if (healthA != nullptr && HealthPayDiffers(*healthA, *healthB)) return true;
  FReCount = false;
  return changed;
}

// ---- writing one row ----

void TDMWZInfo_ClssProc::WriteClssRow(TwzQuery& q, const TWZ_CLSS_Rec& N, bool IsKihon, int32_t BeginNo,
                                      int32_t AdjustCount) {
  const TWZ_CLSS_Rec& K = FKanyoClssRec;
  auto field = [&](const String& name) { return q.FieldByName(name); };
  SetFieldInt(field(u"ID"), N.WZ_ID);
  SetFieldInt(field(u"CD"), N.WZ_CD);
  SetText(q, u"NAME", StrField(N.CLSS_NM));
  SetText(q, u"SHORTNAME", StrField(N.CLSS_SNM));
  field(u"LARGESTID")->SetAsInteger(0);
  field(u"BEGINNO")->SetAsInteger(BeginNo);
  // MaxLong in EXTRACTNO marks the current row; the queries for the department select by it, and a
  // closed row carries a renew number instead.
  field(u"EXTRACTNO")->SetAsInteger(MaxLong);
  // The payroll side updates only code and names; returning here leaves the pay and insurance
  // columns of an existing row as they are.
  if (IsKihon) return;

  field(u"ADJUSTCOUNT")->SetAsInteger(AdjustCount);
  SetFieldCurr(field(u"SYOTEIDAY"), FromRecCurr(N.SYOTEIDAY));
  SetFieldCurr(field(u"SYOTEITIME"), FromRecCurr(N.SYOTEITIME));
  for (int i = 0; i < 8; ++i) {
    SetText(q, TovColumn(u"TOVNAME", i), StrField(N.TOVNAME[i]));
    SetRateIfChanged(q, TovColumn(u"TOVPER", i), K.TOVPER[i], N.TOVPER[i]);
  }
  for (int i = 0; i < 5; ++i) {
    SetRateIfChanged(q, KaiColumn(u"KAIUNIT", i), K.KAIUNIT[i], N.KAIUNIT[i]);
    SetText(q, KaiColumn(u"KAINAME", i), StrField(N.KAINAME[i]));
  }

  // An invalid flag such as 7 becomes 1 here, and the non-zero test further down then takes the
  // company branch too, so the flag and the columns agree.
  SetText(q, u"SECCUSTOM", Flag12ToCode(static_cast<uint8_t>(FlagOrDefault(N.SECCUSTOM, 1))));
  // The position in this list pairs each column with its value in the texts array below, and
  // kRates is paired with values likewise, so entries must be added or moved in both. The column
  // is ROUHONOTODOFU while the record field is spelt ROUHONOTODOUFU.
  static const char16_t* const kNumberTexts[] = {u"ROUHONOTODOFU", u"ROUHONOSYOSYO", u"ROUHONOKANKATU", u"ROUHONOKIKAN",
                                                 u"ROUHONOEDABAN", u"KOYOUHONO1",    u"KOYOUHONO2",     u"KOYOUHONO3"};
  static const char16_t* const kRates[] = {u"ROUSAIHOPER",     u"ROUSAIHONEWPER", u"KOYOUHOPERALL",
                                           u"KOYOUHOPERSTAFF", u"GAISANHOKENRYO", u"ISHIWATAKYOPER"};
  if (N.SECCUSTOM != 0) {
    // The company's settings: the department's own are cleared.
    SetText(q, u"KOYOUHOENTDIV", u"2");
    for (const char16_t* c : kNumberTexts) SetText(q, c, u"");
    for (const char16_t* c : {u"HOKENDATE", u"KOYOUHOUSE200210", u"ROUSAIHOKENDATE"}) field(c)->Clear();
    SetText(q, u"KOYOUHOCALCWAY", u"1");
    SetText(q, u"KOYOUHOTASKDIV", u"1");
    SetText(q, u"KOYOUHOREST", u"6");
    SetText(q, u"ROUSAIHOENTDIV", u"2");
    for (const char16_t* c : kRates) field(c)->Clear();
  } else {
    SetText(q, u"KOYOUHOENTDIV", Flag12ToCode(static_cast<uint8_t>(FlagOrDefault(N.KOYOUHOENTDIV, 1))));
    const String texts[] = {StrField(N.ROUHONOTODOUFU), StrField(N.ROUHONOSYOSYO), StrField(N.ROUHONOKANKATU),
                            StrField(N.ROUHONOKIKAN),   StrField(N.ROUHONOEDABAN), StrField(N.KOYOUHONO1),
                            StrField(N.KOYOUHONO2),     StrField(N.KOYOUHONO3)};
    for (size_t i = 0; i < std::size(kNumberTexts); ++i) SetText(q, kNumberTexts[i], texts[i]);
    SetFieldYMD(field(u"HOKENDATE"), N.HOKENDATE);
    SetFieldYMD(field(u"KOYOUHOUSE200210"), N.KOYOUHOUSE200210);
    SetFieldYMD(field(u"ROUSAIHOKENDATE"), N.ROUSAIHOKENDATE);
    SetText(q, u"KOYOUHOCALCWAY", Flag12ToCode(static_cast<uint8_t>(FlagOrDefault(N.KOYOUHOCALCWAY, 0))));
    // The range is checked before the cast to uint8_t, since 256 would otherwise wrap to 0 and -1
    // to 255. Anything outside 0 to 2 is stored as 0.
    const int32_t task = N.KOYOUHOTASKDIV >= 0 && N.KOYOUHOTASKDIV <= 2 ? N.KOYOUHOTASKDIV : 0;
    SetText(q, u"KOYOUHOTASKDIV", JigyoDivToCode(static_cast<uint8_t>(task)));
    // A fraction kind outside the list is written as the kind a NULL column reads as.
    const int32_t rest = N.KOYOUHOREST >= 0 && N.KOYOUHOREST <= 5 ? N.KOYOUHOREST : 5;
    SetText(q, u"KOYOUHOREST", KoyouhoRestToCode(static_cast<uint8_t>(rest)));
    SetText(q, u"ROUSAIHOENTDIV", Flag12ToCode(static_cast<uint8_t>(FlagOrDefault(N.ROUSAIHOENTDIV, 1))));
    const TWzCurrency values[] = {N.ROUSAIHOPER,     N.ROUSAIHONEWPER, N.KOYOUHOPERALL,
                                  N.KOYOUHOPERSTAFF, N.GAISANHOKENRYO, N.ISHIWATAKYOPER};
    for (size_t i = 0; i < std::size(kRates); ++i) SetFieldCurr(field(kRates[i]), FromRecCurr(values[i]));
  }

  if (N.KKENPOCUSTOM != 0) {
    SetText(q, u"KKENPOCUSTOM", u"1");
    SetText(q, u"KKENPOENTDIV", N.KKENPOENTDIV != 0 ? u"1" : u"2");
    SetText(q, u"KKENPOL", StrField(N.KKENPOL));
    SetText(q, u"KKENPOR", StrField(N.KKENPOR));
    SetText(q, u"KKENPONO", StrField(N.KKENPONO));
  } else {
    SetText(q, u"KKENPOCUSTOM", u"2");
    SetText(q, u"KKENPOENTDIV", u"2");
    for (const char16_t* c : {u"KKENPOL", u"KKENPOR", u"KKENPONO"}) SetText(q, c, u"");
    for (const char16_t* c :
         {u"KKENPOTODOFUCD", u"KKENPOCOPER", u"KKENPOJYUPER", u"KKENPOTOKCOPER", u"KKENPOTOKJYUPER"})
      field(c)->Clear();
  }
}

// ---- health-insurance rates of a department ----

void TDMWZInfo_ClssProc::CreateSecRates(int32_t ID) {
  {
    // A department that already has rate rows keeps them, so repeated updates neither add
    // duplicates nor overwrite its rates.
    auto q = NewQuery(FDBpath, {u"SELECT COUNT(*) DTCNT FROM SECOLDRT", u"WHERE SECID = :secid"});
    q->ParamByName(u"secid").SetAsInteger(ID);
    q->Open();
    if (FirstInt(*q, u"DTCNT", 0) > 0) return;
  }
  TWzNum prefecture;
  {
    auto q = NewQuery(FDBpath, {u"SELECT TODOUHUCD FROM KANYO", u"WHERE EXTRACTNO = :maxlong"});
    q->ParamByName(u"maxlong").SetAsInteger(MaxLong);
    q->Open();
    if (!FirstIsNull(*q, u"TODOUHUCD")) prefecture.SetAsInteger(q->FieldByName(u"TODOUHUCD")->AsInteger());
  }
  const String comDB = DMWZInfo_Main->ComDBPath();
  auto dates = OpenQuery(FDBpath, {u"SELECT * FROM OLDRATE"});
  // Each enforcement date in OLDRATE gives one SECOLDRT row for the department, so three dates
  // give three rows, filled with the rates looked up for the company's prefecture.
  for (dates->First(); !dates->Eof(); dates->Next()) {
    const TssDate d = TssDate::CreateFromDateTime(dates->FieldByName(u"SEKOUDATE")->AsDateTime());
    const Currency coper = ShahoKenpoRate(comDB, &d, &prefecture, false);
    const Currency jyuper = ShahoKenpoRateHalf(comDB, &d, &prefecture, false);
    const bool withPrefecture = !prefecture.IsNull();
    auto ins = std::make_unique<TwzQuery>();
    ins->SetDatabaseName(FDBpath);
    TStringList& sql = ins->SQL();
    for (const char16_t* line :
         {u"INSERT INTO SECOLDRT ( ", u"SECID, ", u"SEKOUDATE, ", u"KKENPOCOPER, ", u"KKENPOJYUPER "})
      sql.Add(line);
    // The column and its parameter come and go together: with no prefecture the statement names
    // neither, and there would be no parameter to set.
    if (withPrefecture) sql.Add(u", KKENPOTODOFUCD");
    sql.Add(u") VALUES (");
    sql.Add(u":secid, :sekoudt, :coper, :jyuper ");
    if (withPrefecture) sql.Add(u", :todofu");
    sql.Add(u")");
    ins->ParamByName(u"secid").SetAsInteger(ID);
    ins->ParamByName(u"sekoudt").SetAsDateTime(d.DateTime());
    ins->ParamByName(u"coper").SetAsCurrency(coper);
    ins->ParamByName(u"jyuper").SetAsCurrency(jyuper);
    if (withPrefecture) ins->ParamByName(u"todofu").SetAsInteger(prefecture.AsInteger());
    ins->ExecSQL();
  }
}

void TDMWZInfo_ClssProc::SaveSecRates(const TWZ_CLSS_Rec& N) {
  TssDate* now = DMWZInfo_Main->ShahoSekouDateNow();
  // newNow decides where the two rate sets go. Take SECOLDRT dates D1 < D2 < D3 with the present
  // date between D2 and D3. If newNow is false, the new set goes to D3 and the old one to D2; if
  // it is true, the new set goes to the current BUKA row and the old one to D3.
  const bool newNow = DMWZInfo_Main->IsNewNowRate();

  // One row edited and posted; a rate row that does not exist is left alone, as the reads then
  // find nothing there either.
  auto editRow = [&](TwzQuery& q, int32_t prefecture, const TWzCurrency(&rates)[4]) {
    q.Prepare();
    q.Open();
    if (!q.IsEmpty()) {
      q.First();
      q.Edit();
      SetFieldInt(q.FieldByName(u"KKENPOTODOFUCD"), prefecture);
      const char16_t* const columns[] = {u"KKENPOCOPER", u"KKENPOJYUPER", u"KKENPOTOKCOPER", u"KKENPOTOKJYUPER"};
      for (int i = 0; i < 4; ++i) SetFieldCurr(q.FieldByName(columns[i]), FromRecCurr(rates[i]));
      q.Post();
    }
    q.Close();
    q.UnPrepare();
  };
  // The enforcement date of SECOLDRT that a rate set belongs to; 0 when there is none.
  auto dateOf = [&](const String& sql, const char16_t* column, bool withNow) {
    auto q = NewQuery(FDBpath, {sql});
    if (withNow) q->ParamByName(u"NowSekouDate").SetAsDateTime(now->DateTime());
    q->Open();
    return FirstIsNull(*q, column) ? TDateTime(0) : q->FieldByName(column)->AsDateTime();
  };
  auto secRow = [&](TDateTime date, const char16_t* param) {
    auto q = NewQuery(FDBpath, {u"select * ", u"from", Format(u"%s", u"SECOLDRT"), u"where",
                                Format(u"%s.%s = %d AND ", u"SECOLDRT", u"SECID", N.WZ_ID),
                                Format(u"%s.%s = :%s", u"SECOLDRT", u"SEKOUDATE", param)});
    q->ParamByName(param).SetAsDateTime(date);
    return q;
  };

  const TWzCurrency newRates[4] = {N.SECKKENPOCOPER, N.SECKKENPOJYUPER, N.SECKKENPOTOKCOPER, N.SECKKENPOTOKJYUPER};
  if (newNow) {
    // This edits the row that UpdateClssRec has just posted, so the call has to come after that
    // write; before it, a new department would have no row to edit.
    auto q = NewQuery(FDBpath, {u"select * ", u"from", Format(u"%s", u"BUKA"), u"where",
                                Format(u"%s.%s = %d AND ", u"BUKA", u"ID", N.WZ_ID),
                                Format(u"%s.%s = %d", u"BUKA", u"EXTRACTNO", MaxLong)});
    editRow(*q, N.KKENPOTODOFUCD, newRates);
  } else {
    const TDateTime d = dateOf(
        Format(u"select Min(%s) mindt from %s where %s > :NowSekouDate", u"SEKOUDATE", u"SECOLDRT", u"SEKOUDATE"),
        u"mindt", true);
    if (d != 0) {
      auto q = secRow(d, u"date");
      editRow(*q, N.KKENPOTODOFUCD, newRates);
    }
  }

  const TWzCurrency oldRates[4] = {N.OLDSECKKENPOCOPER, N.OLDSECKKENPOJYUPER, N.OLDSECKKENPOTOKCOPER,
                                   N.OLDSECKKENPOTOKJYUPER};
  const TDateTime d = newNow
                          ? dateOf(Format(u"select Max(%s) maxdt from %s", u"SEKOUDATE", u"SECOLDRT"), u"maxdt", false)
                          : dateOf(Format(u"select Max(%s) maxdt from %s where %s <= :NowSekouDate", u"SEKOUDATE",
                                          u"SECOLDRT", u"SEKOUDATE"),
                                   u"maxdt", true);
  if (d != 0) {
    auto q = secRow(d, u"dt");
    editRow(*q, N.OLDKKENPOTODOFUCD, oldRates);
  }
}

// Runs when a full update is written for a department with the company's health insurance, and on
// a delete. A later CreateSecRates then finds no rows and starts afresh from the company's
// prefecture.
void TDMWZInfo_ClssProc::DeleteSecRates(int32_t ID) {
  auto q = NewQuery(FDBpath, {u"DELETE FROM SECOLDRT", u"WHERE", u"SECID = :secid"});
  q->ParamByName(u"secid").SetAsInteger(ID);
  q->ExecSQL();
}

// ---- the operations ----

bool TDMWZInfo_ClssProc::UpdateClssRec(const TWZ_CLSS_Rec& ClssRec, bool IsKihon, bool IsNotChgCd) {
  // The call works on its own copy, so a change to the caller's record while the confirmation is
  // open cannot alter what is written.
  const TWZ_CLSS_Rec N = ClssRec;
  int32_t storedBegin = 0;
  int32_t adjustCount = 0;
  bool exists = false;
  // The person answers the confirmation while the call holds nothing of the database; the rows the
  // question rests on are then read again, and a change of them meanwhile is asked about again.
  std::optional<String> answeredOn;
  // A first pass asks and keeps the basis; the second reads again and leaves the loop if the basis
  // is the same. If a rate row was changed in between, the texts differ and the question is put
  // again. An unset answeredOn equals no text, not even an empty one, so the first pass cannot
  // skip the question.
  for (;;) {
    String basis;
    {
      auto q = OpenQuery(FDBpath, {Format(u"SELECT * FROM %s WHERE %s=%d AND %s=%d", u"BUKA", u"EXTRACTNO", MaxLong,
                                          u"ID", N.WZ_ID)});
      exists = !q->IsEmpty();
      if (exists) {
        q->First();
        // This call also sets FReCount, on which the rest of the loop depends.
        if (!IsClssChanged(N, IsKihon, *q)) {
          if (IsKihon) WriteUpdateFlag(N.WZ_ID, false);
          return false;
        }
        const int32_t storedCode = GetFieldInt(q->FieldByName(u"CD"));
        storedBegin = q->FieldByName(u"BEGINNO")->AsInteger();
        adjustCount = GetFieldInt(q->FieldByName(u"ADJUSTCOUNT"));
        // With IsNotChgCd the update may not move a department to another code: a stored 10
        // against an incoming 20 ends here with false and the row unwritten.
        if (IsNotChgCd && storedCode != N.WZ_CD) {
          if (IsKihon) WriteUpdateFlag(N.WZ_ID, false);
          return false;
        }
        if (FReCount && !IsKihon && N.WORK_WZ_UPDATE_FLG == 0) basis = ConfirmBasis(*q, N.WZ_ID);
      } else {
        // FReCount is a member and may still be true from an earlier call; for a new department it
        // is cleared, so no question is asked and no reset follows.
        FReCount = false;
      }
    }
    if (!FReCount || IsKihon) break;
    // A non-zero WORK_WZ_UPDATE_FLG replaces the question with a notice, and UpdateClssRecAll then
    // leaves out the reset as well.
    if (N.WORK_WZ_UPDATE_FLG != 0) {
      TCallNotices::Add([] { ShowClssMsgBox(TClssMsgBox::Updated); });
      break;
    }
    if (answeredOn == basis) break;
    if (!DMWZInfo_StaffProc->AskOutsideWriteCall([] { return ShowClssMsgBox(TClssMsgBox::Confirm); })) {
      // The return value false also stands for unchanged or refused, so the cancel needs this
      // separate mark for UpdateClssRecAll.
      FUpdateDlgCancel = true;
      return false;
    }
    answeredOn = basis;
  }

  // The dated rows must exist before SaveSecRates runs, as that only edits rows and adds none.
  if (N.KKENPOCUSTOM != 0) CreateSecRates(N.WZ_ID);

  const int32_t renew = DMWZInfo_Main->PayDateExtractNo();
  int32_t beginNo = 1;
  if (exists) {
    beginNo = storedBegin;
    // With renew 5 and a row that began at 3, the old state is kept as history and the current row
    // begins at 5. A row that already began at 5 is edited in place. If MakeHistory returns false,
    // the stored begin number stays.
    if (renew != MaxLong && storedBegin < renew) {
      // The row was valid when a pay date was closed: it stays as history and a copy goes on.
      TImpClssHistory history(FDBpath, renew);
      if (history.MakeHistory(N.WZ_ID, true)) beginNo = renew;
    }
  }
  {
    auto q = NewQuery(
        FDBpath, {Format(u"select * from %s where %s=%d AND %s=%d", u"BUKA", u"ID", N.WZ_ID, u"EXTRACTNO", MaxLong)});
    q->SetRequestLive(true);
    q->Open();
    // The row is looked up afresh; if it has gone since the loop read it, it is appended rather
    // than edited.
    if (exists && !q->IsEmpty()) {
      q->First();
      q->Edit();
    } else {
      q->Append();
    }
    WriteClssRow(*q, N, IsKihon, beginNo, adjustCount);
    q->Post();
    q->Close();
  }

  if (!IsKihon) {
    if (N.KKENPOCUSTOM != 0)
      SaveSecRates(N);
    else
      DeleteSecRates(N.WZ_ID);
  }
  TDMWZInfo_ETC::WriteAutoSaveFlg(true);
  if (IsKihon) WriteUpdateFlag(N.WZ_ID, false);
  return true;
}

bool TDMWZInfo_ClssProc::UpdateClssRecChgCd(const TWZ_CLSS_Rec& ClssRec) { return UpdateClssRec(ClssRec, true, false); }

bool TDMWZInfo_ClssProc::UpdateClssRecAll(const TKDNCLSS_Clss_Rec& ClssRec) {
  // The return value is built from this flag, so a cancel from an earlier call has to be cleared
  // first.
  FUpdateDlgCancel = false;
  TWZ_CLSS_Rec N;
  // Fields that are not copied below stay zero instead of holding leftovers of the stack.
  std::memset(&N, 0, sizeof N);
  N.WZ_ID = ClssRec.WZ_ID;
  N.WZ_CD = ClssRec.WZ_CD;
  std::memcpy(N.CLSS_NM, ClssRec.CLSS_NM, sizeof N.CLSS_NM);
  std::memcpy(N.CLSS_SNM, ClssRec.CLSS_SNM, sizeof N.CLSS_SNM);
  N.PARENTCD = ClssRec.WZ_PARENTCD;
  N.LEVELORDER = ClssRec.LEVELORDER;
  N.DPORDER = ClssRec.DPORDER;
  N.SYOTEIDAY = ClssRec.SYOTEIDAY;
  N.SYOTEITIME = ClssRec.SYOTEITIME;
  std::memcpy(N.TOVNAME, ClssRec.TOVNAME, sizeof N.TOVNAME);
  std::memcpy(N.TOVPER, ClssRec.TOVPER, sizeof N.TOVPER);
  std::memcpy(N.KAINAME, ClssRec.KAINAME, sizeof N.KAINAME);
  std::memcpy(N.KAIUNIT, ClssRec.KAIUNIT, sizeof N.KAIUNIT);
  N.SECCUSTOM = ClssRec.SECCUSTOM;
  CopyLabourGroup(ClssRec, N);
  N.WORK_WZ_UPDATE_FLG = ClssRec.WORK_WZ_UPDATE_FLG;
  N.KKENPOCUSTOM = ClssRec.KKENPOCUSTOM;
  N.KKENPOSEKOUDATE = ClssRec.KKENPOSEKOUDATE;
  N.KKENPOTODOFUCD = ClssRec.KKENPOTODOFUCD;
  N.SECKKENPOCOPER = ClssRec.SECKKENPOCOPER;
  N.SECKKENPOJYUPER = ClssRec.SECKKENPOJYUPER;
  N.SECKKENPOTOKCOPER = ClssRec.SECKKENPOTOKCOPER;
  N.SECKKENPOTOKJYUPER = ClssRec.SECKKENPOTOKJYUPER;
  N.OLDKKENPOSEKOUDATE = ClssRec.OLDKKENPOSEKOUDATE;
  N.OLDKKENPOTODOFUCD = ClssRec.OLDKKENPOTODOFUCD;
  N.OLDSECKKENPOCOPER = ClssRec.OLDSECKKENPOCOPER;
  N.OLDSECKKENPOJYUPER = ClssRec.OLDSECKKENPOJYUPER;
  N.OLDSECKKENPOTOKCOPER = ClssRec.OLDSECKKENPOTOKCOPER;
  N.OLDSECKKENPOTOKJYUPER = ClssRec.OLDSECKKENPOTOKJYUPER;
  CopyHealthIdentity(ClssRec, N);

  const bool ok = UpdateClssRec(N, false, true);
  // FReCount still holds the verdict of the update just made, so the counts are reset only if pay
  // is affected and the person has agreed.
  if (ok && FReCount && ClssRec.WORK_WZ_UPDATE_FLG == 0) {
    TKdnResetAdjustCount reset(FDBpath, FKanyoAdjustCnt, DMWZInfo_Main->PayDateExtractNo());
    // reset lives on the stack and FResetClass merely points to it for ResetStaffAdjustCounts, so
    // the pointer is cleared on the normal path and on an exception before the object goes.
    FResetClass = &reset;
    try {
      // ExecbySec first sets counts of the department's staff to 0; ResetStaffAdjustCounts then
      // gives the members it selects the count held by reset. In the other order the zeros would
      // win.
      if (reset.ExecbySec(ClssRec.WZ_ID)) {
        TCallNotices::Add([] { ShowClssMsgBox(TClssMsgBox::Reset); });
        ResetStaffAdjustCounts();
      }
    } catch (...) {
      FResetClass = nullptr;
      throw;
    }
    FResetClass = nullptr;
  }
  if (ok) WriteUpdateFlag(ClssRec.WZ_ID, true);
  // Only a cancel gives false; an unchanged department or a refused code also returns true.
  return !FUpdateDlgCancel;
}

void TDMWZInfo_ClssProc::ResetStaffAdjustCounts() {
  if (!FileExists(FDBpath)) return;
  auto calculated = [&](bool bonus) {
    // Lists each member once who has a salary or bonus detail with the wanted CALCCOND on a pay
    // date whose RENEWNO is MaxLong. The department plays no part in the selection.
    auto q = NewQuery(FDBpath, {u"select Distinct", u"MEMID MemID", u"from", u"SHIKYUBI PayDate",
                                String(u"    left outer join ") + (bonus ? u"BONUS" : u"SALARY") + u" Meisai",
                                u"      on PayDate.ID = Meisai.SHIKYUBIID", u"where",
                                u"  PayDate.RENEWNO = :MaxLong and", u"  Meisai.CALCCOND = :CalcCond"});
    q->ParamByName(u"MaxLong").SetAsInteger(MaxLong);
    q->ParamByName(u"CalcCond").SetAsString(CalcCondToCode(5));
    q->Open();
    return q;
  };
  auto q1 = calculated(false);
  auto q2 = calculated(true);
  auto q3 = NewQuery(FDBpath, {u"select *", u"from STKIHON Staff", u"where Staff.EXTRACTNO = :MaxLong"});
  q3->SetRequestLive(true);
  q3->ParamByName(u"MaxLong").SetAsInteger(MaxLong);
  q3->Open();
  // The count comes from the object the caller still has in FResetClass; without it 0 is used. If
  // both lists are empty the value goes unused, since the loops below have nothing to run over.
  const int32_t newCount =
      (!q1->IsEmpty() || !q2->IsEmpty()) && FResetClass != nullptr ? FResetClass->AdjustCount() : 0;
  auto restore = [&](TwzQuery& members, const char16_t* column) {
    for (members.First(); !members.Eof(); members.Next()) {
      const int32_t memID = members.FieldByName(u"MemID")->AsInteger();
      // A member without a current staff row is passed over.
      if (!LocateRecord(q3.get(), u"ID", Variant(memID), {})) continue;
      q3->Edit();
      q3->FieldByName(column)->SetAsInteger(newCount);
      q3->Post();
    }
  };
  restore(*q1, u"SAADJUSTCOUNT");
  restore(*q2, u"BOADJUSTCOUNT");
}

bool TDMWZInfo_ClssProc::DeleteClssRec(int32_t ID) {
  {
    auto q = OpenQuery(FDBpath,
                       {Format(u"SELECT * FROM %s WHERE %s=%d AND %s=%d", u"BUKA", u"ID", ID, u"EXTRACTNO", MaxLong)});
    if (q->IsEmpty()) return false;
  }
  const int32_t renew = DMWZInfo_Main->PayDateExtractNo();
  {
    // With renew at MaxLong the row is removed outright. Otherwise, say at 5, EXTRACTNO becomes 5
    // and the row stays as history. Either way the ID has no current row left.
    auto q = renew == MaxLong ? NewQuery(FDBpath, {Format(u"DELETE FROM %s WHERE %s=%d AND %s=%d", u"BUKA", u"ID", ID,
                                                          u"EXTRACTNO", MaxLong)})
                              : NewQuery(FDBpath, {Format(u"UPDATE %s SET %s = %d where %s=%d AND %s=%d", u"BUKA",
                                                          u"EXTRACTNO", renew, u"ID", ID, u"EXTRACTNO", MaxLong)});
    q->ExecSQL();
  }
  // The dependent rows in BUKANISU and SECOLDRT go in both cases, even when the department's own
  // row stays as history.
  bool hasRates = false;
  {
    auto q = OpenQuery(FDBpath, {Format(u"SELECT * FROM %s WHERE %s=%d", u"BUKANISU", u"BUKAID", ID)});
    hasRates = !q->IsEmpty();
  }
  if (hasRates) {
    auto q = NewQuery(FDBpath, {Format(u"DELETE FROM %s WHERE %s=%d", u"BUKANISU", u"BUKAID", ID)});
    q->ExecSQL();
  }
  DeleteSecRates(ID);
  TDMWZInfo_ETC::WriteAutoSaveFlg(true);
  return true;
}

}  // namespace wz
