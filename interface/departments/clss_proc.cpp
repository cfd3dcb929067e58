/*
 * Keeps the open company's defaults in the form of a department record, from which department
 * reads fill their gaps. SetDBname takes over the current database path, and GetKanyoInfo then
 * loads the record from that database's settings row and from the rate lookups. GetCompanyInfo
 * hands out the overtime and count-item part. On a change of company ForgetCompanyDefaults has to
 * come before the new load, because a missing settings row leaves the former values standing.
 */
#include "interface/departments/clss_proc.h"

#include <cstring>

#include "dbaccess/code_converters.h"
#include "dbaccess/field_values.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_rows.h"
#include "platform/rtl/format.h"
#include "records/base/record_fields.h"
#include "records/rates/shaho_rates.h"

namespace wz {

using namespace WZInfo_Func;

TDMWZInfo_ClssProc* DMWZInfo_ClssProc = nullptr;

TDMWZInfo_ClssProc::TDMWZInfo_ClssProc() : FdGUIxWaitCursor(std::make_unique<TFDGUIxWaitCursor>()) {}

TDMWZInfo_ClssProc::~TDMWZInfo_ClssProc() = default;

// The path is held here as a member, so this must be called again after the company changes, or
// the queries go on using the former database.
void TDMWZInfo_ClssProc::SetDBname() { FDBpath = DMWZInfo_Main->NowDBPath(); }

void TDMWZInfo_ClssProc::ForgetCompanyDefaults() {
  std::memset(&FKanyoClssRec, 0, sizeof FKanyoClssRec);
  FKanyoAdjustCnt = 0;
}

bool TDMWZInfo_ClssProc::GetCompanyInfo(TKDNCLSS_Company_Rec& rec) const {
  // Only the path is tested. ForgetCompanyDefaults leaves the path alone, so after it this call
  // still succeeds and hands out zeroed fields.
  if (FDBpath.empty()) return false;
  std::memcpy(rec.TOVNAME, FKanyoClssRec.TOVNAME, sizeof rec.TOVNAME);
  std::memcpy(rec.TOVPER, FKanyoClssRec.TOVPER, sizeof rec.TOVPER);
  std::memcpy(rec.KAINAME, FKanyoClssRec.KAINAME, sizeof rec.KAINAME);
  std::memcpy(rec.KAIUNIT, FKanyoClssRec.KAIUNIT, sizeof rec.KAIUNIT);
  return true;
}

void TDMWZInfo_ClssProc::GetKanyoInfo() {
  // The row whose EXTRACTNO is MaxLong is the current one; the department queries select by the
  // same mark.
  auto q = OpenQuery(FDBpath, {Format(u"SELECT * FROM %s WHERE %s=%d", u"KANYO", u"EXTRACTNO", MaxLong)});
  if (q->IsEmpty()) return;
  q->First();
  auto field = [&](const String& name) { return q->FieldByName(name); };
  auto text = [&](const String& name) {
    TField* f = field(name);
    return f->IsNull() ? String() : f->AsString();
  };
  TWZ_CLSS_Rec& k = FKanyoClssRec;

  DecodeTovKai(*q, k);
  DecodeLabourGroup(*q, k, u"INSERDATE", u"ROUSAIINSERDATE");

  FKanyoAdjustCnt = GetFieldInt(field(u"ADJUSTCOUNT"));

  k.KKENPOENTDIV = Flag12FromField(field(u"KENPODIV"), 1) == 0;
  SetStrField(k.KKENPOL, text(u"KENPOL"));
  SetStrField(k.KKENPOR, text(u"KENPOR"));
  SetStrField(k.KKENPONO, text(u"KENPONO"));
  k.KKENPOTODOFUCD = GetFieldInt(field(u"TODOUHUCD"));
  // Ends the settings query before the rate lookups. The field and text helpers work through q and
  // must not be called below this line.
  q.reset();

  // Rates from the statutory tables at the enforcement date now in force.
  String comDB = DMWZInfo_Main->ComDBPath();
  TssDate* now = DMWZInfo_Main->ShahoSekouDateNow();
  TWzNum prefecture;
  if (k.KKENPOTODOFUCD >= 0) prefecture.SetAsInteger(k.KKENPOTODOFUCD);
  k.KKENPOSEKOUDATE = DateToYMD(DMWZInfo_Main->ToShahoSekouDateNow(now)->DateTime());
  // The last argument separates the two sets: true fills the new rates here, false the OLD ones
  // below, both for the same date and prefecture.
  k.SECKKENPOCOPER = ToRecCurr(ShahoKenpoRate(comDB, now, &prefecture, true));
  k.SECKKENPOJYUPER = ToRecCurr(ShahoKenpoRateHalf(comDB, now, &prefecture, true));
  // These rates are not looked up for the company, so they carry the no-value mark instead of a
  // figure.
  k.SECKKENPOTOKCOPER = kNoValueCurr;
  k.SECKKENPOTOKJYUPER = kNoValueCurr;
  k.OLDKKENPOSEKOUDATE = DateToYMD(now->DateTime());
  k.OLDKKENPOTODOFUCD = k.KKENPOTODOFUCD;
  k.OLDSECKKENPOCOPER = ToRecCurr(ShahoKenpoRate(comDB, now, &prefecture, false));
  k.OLDSECKKENPOJYUPER = ToRecCurr(ShahoKenpoRateHalf(comDB, now, &prefecture, false));
  k.OLDSECKKENPOTOKCOPER = kNoValueCurr;
  k.OLDSECKKENPOTOKJYUPER = kNoValueCurr;
}

}  // namespace wz
