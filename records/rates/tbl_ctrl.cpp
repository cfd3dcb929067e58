/*
 * Holds one control per statutory table and passes each lookup on to the control that owns the
 * data. Load builds the whole set and LoadForSec the social insurance control alone; both first
 * discard what was there. Calls are forwarded through Loaded, which throws ETblIdxError if the
 * control is absent, so one of the two loads must come first. No calculation happens at this
 * level, and a change of rule belongs in the control concerned.
 */
#include "records/rates/tbl_ctrl.h"

namespace wz {

// Stores the path only; no table is read until Load or LoadForSec is called.
TTblCtrl::TTblCtrl(const String& dbPath) : FPath(dbPath) {}

TTblCtrl::~TTblCtrl() = default;

// Destroys every control, so pointers obtained earlier from the accessors, such as MTaxCtrl(),
// must not be used after a new load.
void TTblCtrl::FreeControls() {
  FMTaxCtrl.reset();
  FDTaxCtrl.reset();
  FSICtrl.reset();
  FSI697Ctrl.reset();
  FLAMCtrl.reset();
  FLADCtrl.reset();
  FBTaxCtrl.reset();
}

// A control that fails to load leaves itself and the later ones nil.
void TTblCtrl::Load(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                    const TSekouDateList& oldRateTekiyouDateLst) {
  // Clearing first keeps a failed reload from mixing new controls with ones left over from the
  // previous load.
  FreeControls();
  FMTaxCtrl = std::make_unique<TMTaxCtrl>(FPath);
  FDTaxCtrl = std::make_unique<TDTaxCtrl>(FPath);
  // Only this control takes dates and a prefecture. The tax controls read both generations and
  // choose by the pay date given at each lookup.
  FSICtrl = std::make_unique<TSICtrl>(FPath, dt, shahoDate, toDoFuKenCD, oldRateTekiyouDateLst);
  FSI697Ctrl = std::make_unique<TSI697Ctrl>(FPath);
  FLAMCtrl = std::make_unique<TLAMCtrl>(FPath);
  FLADCtrl = std::make_unique<TLADCtrl>(FPath);
  FBTaxCtrl = std::make_unique<TBTaxCtrl>(FPath);
}

void TTblCtrl::LoadForSec(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                          const TSekouDateList& oldRateTekiyouDateLst) {
  // This also drops tax and premium controls from an earlier Load, so MTax or LAMPremium throws
  // afterwards until Load is called again.
  FreeControls();
  FSICtrl = std::make_unique<TSICtrl>(FPath, dt, shahoDate, toDoFuKenCD, oldRateTekiyouDateLst);
}

// Works on the existing control instead of building a new one, so a pointer from SICtrl() stays
// valid and the other tables are left alone. It cannot replace the first load: without a control
// it throws.
void TTblCtrl::SIReload(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                        const TSekouDateList& oldRateTekiyouDateLst) {
  Loaded(FSICtrl).SIReload(dt, shahoDate, toDoFuKenCD, oldRateTekiyouDateLst);
}

// The four tax lookups need a full Load. They add no checks of their own, so range errors from the
// tax controls reach the caller unchanged.
int32_t TTblCtrl::MTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const {
  return Loaded(FMTaxCtrl).MTax(payDate, taxTableDiv, salary, fuyou);
}
int32_t TTblCtrl::DTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const {
  return Loaded(FDTaxCtrl).DTax(payDate, taxTableDiv, salary, fuyou);
}
Currency TTblCtrl::BTaxKou(TDateTime payDate, Currency pay, int32_t fuyou) const {
  return Loaded(FBTaxCtrl).BTaxKou(payDate, pay, fuyou);
}
Currency TTblCtrl::BTaxOtu(TDateTime payDate, Currency pay) const { return Loaded(FBTaxCtrl).BTaxOtu(payDate, pay); }

// From here to GetSIRankCount the calls go to the social insurance control, so they work after
// either kind of load.
void TTblCtrl::UpdRate(bool isNewRate, const TssDate* targetSIDate, Currency kenAll, Currency kenStaff,
                       Currency kouIppanAll, Currency kouIppanStaff, Currency kouKounaiAll, Currency kouKounaiStaff,
                       Currency kou4All, Currency kou4Staff) {
  Loaded(FSICtrl).UpdRate(isNewRate, targetSIDate, kenAll, kenStaff, kouIppanAll, kouIppanStaff, kouKounaiAll,
                          kouKounaiStaff, kou4All, kou4Staff);
}
// Hands on the control's pointer as it is, as does SIDataFromSum; no copy is made here.
TSIStrct* TTblCtrl::SIData(bool isNew, int32_t i) const { return Loaded(FSICtrl).SIData(isNew, i); }
TSIStrct* TTblCtrl::SIDataFromSum(bool isNew, int32_t sum) const { return Loaded(FSICtrl).SIDataFromSum(isNew, sum); }
TPremiumRec TTblCtrl::SSIKenPremium(bool isNewRate, bool isNewTbl, Currency pay, const TssDate* targetSIDate) const {
  return Loaded(FSICtrl).SSIKenPremium(isNewRate, isNewTbl, pay, targetSIDate);
}
TPremiumRec TTblCtrl::SSIKouPremium(bool isNewRate, bool isNewTbl, Currency pay, TShahoAssort shahoAssort,
                                    const TssDate* targetSIDate) const {
  return Loaded(FSICtrl).SSIKouPremium(isNewRate, isNewTbl, pay, shahoAssort, targetSIDate);
}
TPremiumRec TTblCtrl::BSIKenPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac,
                                    const TssDate* targetSIDate) const {
  return Loaded(FSICtrl).BSIKenPremium(isNewRate, pay, stfAdfFrac, targetSIDate);
}
TPremiumRec TTblCtrl::BSIKouPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac, TShahoAssort shahoAssort,
                                    const TssDate* targetSIDate) const {
  return Loaded(FSICtrl).BSIKouPremium(isNewRate, pay, stfAdfFrac, shahoAssort, targetSIDate);
}
TShahoRateRec TTblCtrl::GetKenpoRate(bool isNewRate, const TssDate* targetSIDate) const {
  return Loaded(FSICtrl).GetKenpoRate(isNewRate, targetSIDate);
}
TShahoRateRec TTblCtrl::GetKouseiRate(TShahoAssort shahoAssort, bool isNewRate, const TssDate* targetSIDate) const {
  return Loaded(FSICtrl).GetKouseiRate(shahoAssort, isNewRate, targetSIDate);
}
void TTblCtrl::AddSIRateLst(const TssDate& oldTekiyouDate, const TWzNum* toDoFuKenCD) {
  Loaded(FSICtrl).AddSIRateLst(oldTekiyouDate, toDoFuKenCD);
}
int32_t TTblCtrl::GetSIRankCount(bool isNew) const { return Loaded(FSICtrl).GetSIRankCount(isNew); }
// This call and the four after it use controls that Load alone creates, so they throw after
// LoadForSec.
TSI697Strct* TTblCtrl::SI697Data(int32_t i) const { return Loaded(FSI697Ctrl).SI697Data(i); }
TPremiumRec TTblCtrl::SI697Premium(Currency pay) const { return Loaded(FSI697Ctrl).SI697Premium(pay); }
int32_t TTblCtrl::SI697RankCount() const { return Loaded(FSI697Ctrl).SI697RankCount(); }
TLAMRec TTblCtrl::LAMPremium(int32_t useDate, Currency pay) const { return Loaded(FLAMCtrl).LAMPremium(useDate, pay); }
TPremiumRec TTblCtrl::LADPremium(Currency pay) const { return Loaded(FLADCtrl).LADPremium(pay); }
// Forwarded to the social insurance control, and so available after LoadForSec too.
bool TTblCtrl::SIReadTypeIsOld() const { return Loaded(FSICtrl).ReadTypeIsOld(); }

}  // namespace wz
