#pragma once
// The statutory tables of one company held in memory: withholding tax, social-insurance grades
// with the rates in force, and the premium tables. The host receives the object itself and calls
// its lookups; the library owns it.
#include <memory>

#include "records/rates/si_tables.h"
#include "records/rates/tax_tables.h"

namespace wz {

class WZ_EXPORT TTblCtrl : public TWzClassBase {
  WZ_CLASS(TTblCtrl, TWzClassBase)

public:
  explicit TTblCtrl(const String& dbPath);
  ~TTblCtrl() override;

  // dt: the pay month that chooses the grade tables; shahoDate: the date of the insurance rates;
  // the prefecture of the health insurance; the effective dates of earlier rates.
  void Load(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
            const TSekouDateList& oldRateTekiyouDateLst);
  // Only the grade tables, for a department's own rates.
  void LoadForSec(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                  const TSekouDateList& oldRateTekiyouDateLst);
  void SIReload(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                const TSekouDateList& oldRateTekiyouDateLst);

  int32_t MTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const;
  int32_t DTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const;
  Currency BTaxKou(TDateTime payDate, Currency pay, int32_t fuyou) const;
  Currency BTaxOtu(TDateTime payDate, Currency pay) const;

  void UpdRate(bool isNewRate, const TssDate* targetSIDate, Currency kenAll, Currency kenStaff, Currency kouIppanAll,
               Currency kouIppanStaff, Currency kouKounaiAll, Currency kouKounaiStaff, Currency kou4All,
               Currency kou4Staff);
  TSIStrct* SIData(bool isNew, int32_t i) const;
  TSIStrct* SIDataFromSum(bool isNew, int32_t sum) const;
  TPremiumRec SSIKenPremium(bool isNewRate, bool isNewTbl, Currency pay, const TssDate* targetSIDate) const;
  TPremiumRec SSIKouPremium(bool isNewRate, bool isNewTbl, Currency pay, TShahoAssort shahoAssort,
                            const TssDate* targetSIDate) const;
  TPremiumRec BSIKenPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac, const TssDate* targetSIDate) const;
  TPremiumRec BSIKouPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac, TShahoAssort shahoAssort,
                            const TssDate* targetSIDate) const;
  TShahoRateRec GetKenpoRate(bool isNewRate, const TssDate* targetSIDate) const;
  TShahoRateRec GetKouseiRate(TShahoAssort shahoAssort, bool isNewRate, const TssDate* targetSIDate) const;
  void AddSIRateLst(const TssDate& oldTekiyouDate, const TWzNum* toDoFuKenCD);
  int32_t GetSIRankCount(bool isNew) const;
  TSI697Strct* SI697Data(int32_t i) const;
  TPremiumRec SI697Premium(Currency pay) const;
  int32_t SI697RankCount() const;
  TLAMRec LAMPremium(int32_t useDate, Currency pay) const;
  TPremiumRec LADPremium(Currency pay) const;

  bool SIReadTypeIsOld() const;
  const String& Path() const { return FPath; }
  // The controls; nil before Load (and all but SICtrl after LoadForSec).
  TMTaxCtrl* MTaxCtrl() const { return FMTaxCtrl.get(); }
  TDTaxCtrl* DTaxCtrl() const { return FDTaxCtrl.get(); }
  TSICtrl* SICtrl() const { return FSICtrl.get(); }
  TSI697Ctrl* SI697Ctrl() const { return FSI697Ctrl.get(); }
  TLAMCtrl* LAMCtrl() const { return FLAMCtrl.get(); }
  TLADCtrl* LADCtrl() const { return FLADCtrl.get(); }
  TBTaxCtrl* BTaxCtrl() const { return FBTaxCtrl.get(); }

private:
  void FreeControls();
  // The named control, or ETblIdxError when it is not loaded (instead of a null access).
  template <class Ctrl>
  static Ctrl& Loaded(const std::unique_ptr<Ctrl>& ctrl) {
    if (!ctrl) throw ETblIdxError();
    return *ctrl;
  }

  String FPath;
  std::unique_ptr<TMTaxCtrl> FMTaxCtrl;
  std::unique_ptr<TDTaxCtrl> FDTaxCtrl;
  std::unique_ptr<TSICtrl> FSICtrl;
  std::unique_ptr<TSI697Ctrl> FSI697Ctrl;
  std::unique_ptr<TLAMCtrl> FLAMCtrl;
  std::unique_ptr<TLADCtrl> FLADCtrl;
  std::unique_ptr<TBTaxCtrl> FBTaxCtrl;
};

}  // namespace wz
