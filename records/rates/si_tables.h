#pragma once
// Social-insurance grade tables with the rates in force, the premium tables and the fixed
// premium-amount grades of the years before 2005.
#include <array>
#include <vector>

#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "records/rates/rate_types.h"
#include "records/rates/tbl_ctrl_base.h"

namespace wz {

class WZ_EXPORT TSIStrct : public TWzClassBase {
  WZ_CLASS(TSIStrct, TWzClassBase)

public:
  TWzNum KenpoRank;
  TWzNum NenkinRank;
  TWzNum Nichigaku;
  TWzNum Getugaku;
  TWzNum PayFrom;
  TWzNum PayTo;
  // The pension grade and amounts used for this row (the nearest pension grade outside its range).
  TWzNum InternalNRank;
  TWzNum InternalNNichigaku;
  TWzNum InternalNGetugaku;
};

// A row of a premium table that gives the amounts directly.
class WZ_EXPORT TPremiumStrct : public TWzClassBase {
  WZ_CLASS(TPremiumStrct, TWzClassBase)

public:
  TWzNum Rank;
  std::array<TWzNum, 3> Premium;
  TWzNum PayFrom;
  TWzNum PayTo;
  const TWzNum& GetPremium(TPremiumKind kind) const { return Premium[kind]; }
};
using TSI697Strct = TPremiumStrct;
using TLADStrct = TPremiumStrct;

// Rates of one earlier period.
class WZ_EXPORT TSIRateTarget : public TObject {
  WZ_CLASS(TSIRateTarget, TObject)

public:
  TssDate TargetDate;
  TSIRateRec Rate;
};

// The dates of earlier rates, in the order given.
using TSekouDateList = std::vector<TssDate>;

class WZ_EXPORT TSICtrl : public TTblCtrlBase {
  WZ_CLASS(TSICtrl, TTblCtrlBase)

public:
  TSICtrl(const String& dbPath, const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
          const TSekouDateList& oldRateTekiyouDateLst);
  void SIReload(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                const TSekouDateList& oldRateTekiyouDateLst);

  void AddSIRateLst(const TssDate& oldTekiyouDate, const TWzNum* toDoFuKenCD);
  void UpdRate(bool isNewRate, const TssDate* targetSIDate, Currency kenAll, Currency kenStaff, Currency kouIppanAll,
               Currency kouIppanStaff, Currency kouKounaiAll, Currency kouKounaiStaff, Currency kou4All,
               Currency kou4Staff);
  TShahoRateRec GetKenpoRate(bool isNewRate, const TssDate* targetSIDate) const;
  TShahoRateRec GetKouseiRate(TShahoAssort shahoAssort, bool isNewRate, const TssDate* targetSIDate) const;

  // IsNew picks the newer generation. An index outside the list raises EListError.
  TSIStrct* SIData(bool isNew, int32_t i) const;
  TSIStrct* SIDataFromSum(bool isNew, int32_t sum) const;  // nil when no row holds the sum
  int32_t GetSIRankCount(bool isNew) const;

  TPremiumRec SSIKenPremium(bool isNewRate, bool isNewTbl, Currency pay, const TssDate* targetSIDate) const;
  TPremiumRec SSIKouPremium(bool isNewRate, bool isNewTbl, Currency pay, TShahoAssort shahoAssort,
                            const TssDate* targetSIDate) const;
  TPremiumRec BSIKenPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac, const TssDate* targetSIDate) const;
  TPremiumRec BSIKouPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac, TShahoAssort shahoAssort,
                            const TssDate* targetSIDate) const;

  bool ReadTypeIsOld() const { return FReadTypeIsOld; }
  const TSIRateRec& SIRateNew() const { return FSIRateNew; }
  int32_t SIRateCount() const { return static_cast<int32_t>(FSIRateLst.size()); }
  // The tables the two generations were read from.
  const String& TableName(int generation) const { return FTables.at(generation); }

protected:
  void LoadTables() override {}

private:
  void Load(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
            const TSekouDateList& oldRateTekiyouDateLst);
  TSIRateRec ReadRates(const TssDate& date, const TWzNum* toDoFuKenCD, bool isNext) const;
  TSIRateRec* ReadEntry(const TssDate* date, const char16_t* operation) const;
  TSIRateRec* UpdEntry(const TssDate* date) const;
  const TSIStrct* GradeRow(bool isNewTbl, Currency pay, bool pension) const;
  static TPremiumRec MonthlyPremium(const TSIStrct& row, bool pension, const TShahoRateRec& rates);
  static TPremiumRec BonusPremium(Currency standardBonus, TAdjustFrac stfAdfFrac, const TShahoRateRec& rates);

  std::array<TRowList<TSIStrct>, 2> lstTTbl;
  std::array<String, 2> FTables;
  TSIRateRec FSIRateNew;
  std::vector<std::unique_ptr<TSIRateTarget>> FSIRateLst;
  bool FReadTypeIsOld = false;
};

// Rows of "SI697Tbl" (ascending) or "LADtbl" (descending) with the premiums in yen.
class WZ_EXPORT TPremiumTableCtrl : public TTblCtrlBase {
  WZ_CLASS(TPremiumTableCtrl, TTblCtrlBase)

public:
  TPremiumTableCtrl(const String& dbPath, const String& table, bool descending);
  // The row of the highest lower bound the pay reaches; Rank 0 and premiums 0 below every row.
  TPremiumRec Premium(Currency pay) const;
  TPremiumStrct* Data(int32_t i) const;  // EListError outside the list
  int32_t RankCount() const { return static_cast<int32_t>(lstTbl.size()); }

protected:
  void LoadTables() override;

private:
  String FTable;
  bool FDescending;
  TRowList<TPremiumStrct> lstTbl;
};

class WZ_EXPORT TSI697Ctrl : public TPremiumTableCtrl {
  WZ_CLASS(TSI697Ctrl, TPremiumTableCtrl)

public:
  explicit TSI697Ctrl(const String& dbPath) : TPremiumTableCtrl(dbPath, u"SI697Tbl", false) {}
  TSI697Strct* SI697Data(int32_t i) const { return Data(i); }
  int32_t SI697RankCount() const { return RankCount(); }
  TPremiumRec SI697Premium(Currency pay) const { return Premium(pay); }
};

class WZ_EXPORT TLADCtrl : public TPremiumTableCtrl {
  WZ_CLASS(TLADCtrl, TPremiumTableCtrl)

public:
  explicit TLADCtrl(const String& dbPath) : TPremiumTableCtrl(dbPath, u"LADtbl", true) {}
  TPremiumRec LADPremium(Currency pay) const { return Premium(pay); }
};

// Premiums from the fixed grade bounds of 1999 to 2005; reads no table.
class WZ_EXPORT TLAMCtrl : public TTblCtrlBase {
  WZ_CLASS(TLAMCtrl, TTblCtrlBase)

public:
  explicit TLAMCtrl(const String& dbPath) : TTblCtrlBase(dbPath) {}
  TLAMRec LAMPremium(int32_t useDate, Currency pay) const;

protected:
  void LoadTables() override {}
};

}  // namespace wz
