// The employee facade's list in full-record form, the relation information and the question
// whether the 2018 dependant rules apply.
#include <cstring>

#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "records/base/company_context.h"
#include "records/staff/exp_staff_rel_info.h"
#include "records/staff/staff_code_utils.h"
#include "records/staff/staff_proc.h"
#include "wzeinfo/kdn_list.h"

namespace wz {
namespace {

// Asked again on each use, so a reader built after the open company changes gets the new path.
String NowDB() { return CompanyContext().NowDBPath(); }

// All current departments, their working time in the host's form, without moving the progress.
void GetClssListNoWaitPos(TKDN_List& AList) {
  // The list is filled first and its records are then converted in place. GetStaffList needs only
  // the code and the id of each department from it.
  CompanyContext().GetClssListNoWaitPos(AList);
  for (int32_t i = 0; i < AList.Count(); ++i) ClssRecTimeTo60(*static_cast<TWZ_CLSS_Rec*>(AList.Items(i)));
}

// Expects variables named rec and head where it is used. The size check stops the build when the
// two records declare a field with different lengths; a raw copy is used because many of these
// fields are character arrays, which cannot be assigned.
#define WZ_COPY_HEAD_FIELD(F)                                                  \
  static_assert(sizeof(TWZ_STAFF_Rec::F) == sizeof(TWZ_StaffHead_Rec::F), #F); \
  std::memcpy(&rec.F, &head.F, sizeof rec.F)

// Copies the fields both records share by name. A field of the full record that is not listed here
// keeps what the caller put there, which is zero in GetStaffList.
void CopyHeadFields(const TWZ_StaffHead_Rec& head, TWZ_STAFF_Rec& rec) {
  WZ_COPY_HEAD_FIELD(ID);
  WZ_COPY_HEAD_FIELD(MemNo);
  WZ_COPY_HEAD_FIELD(Name);
  WZ_COPY_HEAD_FIELD(Kana);
  WZ_COPY_HEAD_FIELD(Initial);
  WZ_COPY_HEAD_FIELD(Sex);
  WZ_COPY_HEAD_FIELD(Birthday);
  WZ_COPY_HEAD_FIELD(StaffDiv);
  WZ_COPY_HEAD_FIELD(ZaishokuDiv);
  WZ_COPY_HEAD_FIELD(Tel1);
  WZ_COPY_HEAD_FIELD(Tel2);
  WZ_COPY_HEAD_FIELD(Tel3);
  WZ_COPY_HEAD_FIELD(KeitaiTel1);
  WZ_COPY_HEAD_FIELD(KeitaiTel2);
  WZ_COPY_HEAD_FIELD(KeitaiTel3);
  WZ_COPY_HEAD_FIELD(EMail);
  WZ_COPY_HEAD_FIELD(KeitaiMail);
  WZ_COPY_HEAD_FIELD(AddressNo);
  WZ_COPY_HEAD_FIELD(Address1);
  WZ_COPY_HEAD_FIELD(Address2);
  WZ_COPY_HEAD_FIELD(Kyusei);
  WZ_COPY_HEAD_FIELD(MenkyoDiv);
  WZ_COPY_HEAD_FIELD(MenkyoRemark);
}
#undef WZ_COPY_HEAD_FIELD

// The open pay date's month (SUPM) and date (SUPDATE) of one pay system, yyyymmdd; 0 for none.
struct TOpenPayDate {
  int32_t Month = 0;
  int32_t Date = 0;
};
// The open row of a pay system is the one whose RENEWNO is MaxLong. A negative sysID means no pay
// system and returns zeros without a query; bonusDiv is the stored text, "1" for salary and "2"
// for bonus.
TOpenPayDate OpenPayDate(int32_t sysID, const char16_t* bonusDiv) {
  TOpenPayDate out;
  if (sysID < 0) return out;
  TwzQuery qry;
  qry.SetDatabaseName(NowDB());
  qry.SQL().Add(
      Format(u"SELECT %s, %s From %s WHERE %s = %d AND %s = %d AND %s = '%s'",
             {u"SUPM", u"SUPDATE", u"SHIKYUBI", u"RENEWNO", MaxLong, u"SYSID", sysID, u"BONUSDIV", bonusDiv}));
  qry.Open();
  // No open row leaves both values 0, so this system loses every comparison with a real date in
  // IsUseFamilyFuyouDiv2018.
  if (qry.Eof()) return out;
  out.Month = WZInfo_Func::GetFieldYMD(qry.FieldByName(u"SUPM"));
  out.Date = WZInfo_Func::GetFieldYMD(qry.FieldByName(u"SUPDATE"));
  return out;
}

}  // namespace

// Holds one answer at a time: storing the pair (3, 4) after (1, 2) discards the answer for (1, 2).
void TTaikeiDataLoadCheck::SetResult(bool result, int32_t saID, int32_t boID) {
  FResult = result;
  FSaID = saID;
  FBoID = boID;
  FIsLoaded = true;
}

// The order of the ids counts, so an answer stored for (1, 2) is no hit for (2, 1).
bool TTaikeiDataLoadCheck::IsLoadedTaikei(int32_t saID, int32_t boID) const {
  return FIsLoaded && FSaID == saID && FBoID == boID;
}

// Builds on the head list: each head becomes one full record, with the department code exchanged
// for the department's id. The departments are read once, before the loop, and searched in memory
// for each employee.
void TDMWZInfo_StaffProc::GetStaffList(TWZ_StaffAP AP, TKDN_List& AList) {
  TKDN_List heads(sizeof(TWZ_StaffHead_Rec));
  GetStaffHeadList(AP, heads);
  TKDN_List departments(sizeof(TWZ_CLSS_Rec));
  GetClssListNoWaitPos(departments);
  for (int32_t i = 0; i < heads.Count(); ++i) {
    const auto& head = *static_cast<const TWZ_StaffHead_Rec*>(heads.Items(i));
    TWZ_STAFF_Rec rec;
    // Fields without a counterpart in the head must read as zero instead of leftover stack
    // contents.
    std::memset(&rec, 0, sizeof rec);
    CopyHeadFields(head, rec);
    // Stays -1 when no current department carries the employee's code, which keeps that case apart
    // from the zero fill.
    rec.BukaID = -1;
    for (int32_t d = 0; d < departments.Count(); ++d) {
      const auto& clss = *static_cast<const TWZ_CLSS_Rec*>(departments.Items(d));
      if (clss.WZ_CD == head.BukaCD) {
        rec.BukaID = clss.WZ_ID;
        break;
      }
    }
    AList.Add(&rec);
    CompanyContext().IncWaitPos();
  }
}

void TDMWZInfo_StaffProc::GetStfRelInfo(int32_t SysID, int32_t BukaID, TWz_StfRelInfo& Rec) {
  TExpStfRelInfo reader(NowDB());
  reader.Execute(SysID, BukaID, Rec);
}

// Decides in stages: the processing year alone when it can, then the remembered answer, then the
// pay dates in the database. Year 0 answers false and 2018 or later answers true; only earlier
// years go on to the pay dates.
bool TDMWZInfo_StaffProc::IsUseFamilyFuyouDiv2018(int32_t SaSysID, int32_t BoSysID) {
  TCompanyContext& company = CompanyContext();
  const int32_t year = company.ProcessingYear();
  if (year == 0) return false;
  if (year > 2017) return true;
  // Asked after the year tests, so an answer remembered for an earlier year cannot override a
  // processing year past 2017.
  if (FFuyoDivCheck->IsLoadedTaikei(SaSysID, BoSysID)) return FFuyoDivCheck->Result();
  const bool dateBase = company.NenchoIsPaydateBase();
  int32_t latest = 0;
  // With neither pay system given, the latest date of the whole table counts, whatever its
  // division and whether or not the row is open.
  if (SaSysID < 0 && BoSysID < 0) {
    TwzQuery qry;
    qry.SetDatabaseName(NowDB());
    qry.SQL().Add(Format(u"SELECT MAX(%s) MAXDATE FROM %s", {dateBase ? u"SUPDATE" : u"SUPM", u"SHIKYUBI"}));
    qry.Open();
    if (!qry.Eof()) latest = WZInfo_Func::GetFieldYMD(qry.FieldByName(u"MAXDATE"));
  } else {
    const TOpenPayDate salary = OpenPayDate(SaSysID, u"1");
    const TOpenPayDate bonus = OpenPayDate(BoSysID, u"2");
    // A missing system contributes 0, so the other one decides: salary 20180125 and bonus 0 give
    // 20180125.
    latest = dateBase ? std::max(salary.Date, bonus.Date) : std::max(salary.Month, bonus.Month);
  }
  // 20180100 lies below every real day of 2018: 20180101 passes and 20171231 does not.
  const bool answer = latest > 20180100;
  FFuyoDivCheck->SetResult(answer, SaSysID, BoSysID);
  return answer;
}

}  // namespace wz
