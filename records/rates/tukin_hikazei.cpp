/*
 * Reads the dated limit rules on first use and finds the one in force on a given day. Every read
 * goes through LoadIfNeeded, and SetOldEnd merely marks the list as stale, so the next read
 * rebuilds it. The limit lookups start from YMDFind and fall back to kNoLimit where no rule,
 * bracket or limit is found.
 */
#include "records/rates/tukin_hikazei.h"

#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"

namespace wz {
namespace {

constexpr int32_t kNoLimit = 2147483647;

// An empty source has to clear the target, or the target would keep its earlier value.
void CopyNum(TWzNum& target, const TWzNum& source) {
  if (source.IsNull())
    target.Clear();
  else
    target.Assign(source);
}

}  // namespace

void TTukinHikazeirec::Assign(const TTukinHikazeirec& source) {
  CopyNum(KyoriFrom, source.KyoriFrom);
  CopyNum(Limit, source.Limit);
}

void TTukinHikazei::Assign(const TTukinHikazei& source) {
  TekiyouDate.Assign(source.TekiyouDate);
  CopyNum(TrainLimit, source.TrainLimit);
  for (size_t n = 0; n < 10; ++n) {
    CopyNum(CarLimit[n], source.CarLimit[n]);
    CopyNum(CarKyoriFrom[n], source.CarKyoriFrom[n]);
    FRecAry[n].Assign(source.FRecAry[n]);
  }
}

void TTukinHikazeiDBCtrl::SetOldEnd(const TssDate& value) {
  // An unchanged date returns early, which keeps the loaded rows and any pointers to them valid.
  if (value.YYYY() == FOldEnd.YYYY() && value.MM() == FOldEnd.MM() && value.DD() == FOldEnd.DD()) return;
  FOldEnd.Assign(value);
  FLoaded = false;
}

void TTukinHikazeiDBCtrl::LoadIfNeeded() {
  if (FLoaded) return;
  // Destroys the old rows, so pointers from List or YMDFind do not survive a reload.
  Flst.clear();
  TwzQuery q;
  q.SetDatabaseName(FDBPath);
  q.SetRequestLive(false);
  q.SQL().Add(Format(u"SELECT * FROM %s ORDER BY %s", {String(u"THIKAZEI"), String(u"TEKIYOUDATE")}));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    auto row = std::make_unique<TTukinHikazei>();
    FieldToDate(row->TekiyouDate, q.FieldByName(u"TEKIYOUDATE"));
    FieldIntToNum(row->TrainLimit, q.FieldByName(u"TRAINLIMIT"));
    for (int n = 1; n <= 10; ++n) {
      FieldIntToNum(row->CarLimit[n - 1], q.FieldByName(Format(u"CAR%dLIMIT", n)));
      FieldCurrToNum(row->CarKyoriFrom[n - 1], q.FieldByName(Format(u"CAR%dKYORIFROM", n)));
      // The same pair is stored again as a bracket because HikazeiLimitFindCar reads FRecAry only.
      CopyNum(row->FRecAry[n - 1].KyoriFrom, row->CarKyoriFrom[n - 1]);
      CopyNum(row->FRecAry[n - 1].Limit, row->CarLimit[n - 1]);
    }
    Flst.push_back(std::move(row));
  }
  q.Close();
  // The newest rule applies from the day after the end the company set for the previous one.
  if (!FOldEnd.IsEmpty() && !Flst.empty()) {
    // An end of 30 September makes the last row start on 1 October. With no end set, the row keeps
    // the date from the table.
    TssDate start = TssDate::CreateFromDate(FOldEnd);
    start.AddD(1, false);
    Flst.back()->TekiyouDate.Assign(start);
  }
  // Set last, so a read that throws midway is started afresh by the next call.
  FLoaded = true;
}

int32_t TTukinHikazeiDBCtrl::Count() {
  LoadIfNeeded();
  return static_cast<int32_t>(Flst.size());
}

TTukinHikazei* TTukinHikazeiDBCtrl::List(int32_t i) {
  LoadIfNeeded();
  if (i < 0 || i >= static_cast<int32_t>(Flst.size())) return nullptr;
  return Flst[i].get();
}

// An empty date means the newest rule, and a date before all rules gets the oldest one. Nil is
// returned only for a nil date or an empty table.
TTukinHikazei* TTukinHikazeiDBCtrl::YMDFind(const TssDate* targetYMD) {
  if (targetYMD == nullptr) return nullptr;
  LoadIfNeeded();
  if (Flst.empty()) return nullptr;
  if (targetYMD->IsEmpty()) return Flst.back().get();
  for (auto it = Flst.rbegin(); it != Flst.rend(); ++it)
    if ((*it)->TekiyouDate.Compare(*targetYMD) <= 0) return it->get();
  return Flst.front().get();
}

int32_t TTukinHikazeiDBCtrl::HikazeiLimitFindCar(const TssDate* targetYMD, Currency kyori) {
  TTukinHikazei* row = YMDFind(targetYMD);
  if (row == nullptr) return kNoLimit;
  // Searched from the top, so brackets must rise with n: with lower bounds of 2, 10 and 15 km, a
  // distance of 12 takes the 10 km bracket.
  for (int n = 9; n >= 0; --n) {
    const TTukinHikazeirec& bracket = row->FRecAry[n];
    if (bracket.KyoriFrom.IsNull()) continue;
    if (bracket.KyoriFrom.AsCurrency() <= kyori) return bracket.Limit.IsNull() ? kNoLimit : bracket.Limit.AsInteger();
  }
  return kNoLimit;
}

int32_t TTukinHikazeiDBCtrl::HikazeiLimitFindTrain(const TssDate* targetYMD) {
  TTukinHikazei* row = YMDFind(targetYMD);
  if (row == nullptr || row->TrainLimit.IsNull()) return kNoLimit;
  return row->TrainLimit.AsInteger();
}

}  // namespace wz
