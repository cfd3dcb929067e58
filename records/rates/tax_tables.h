#pragma once
// Withholding tax: the monthly and daily tables and the bonus withholding rates, each held as the
// table for pay dates before 2020 (generation 0) and the table from 2020 on (generation 1).
#include <array>

#include "foundation/containers/wz_num.h"
#include "platform/rtl/datetime.h"
#include "records/rates/rate_types.h"
#include "records/rates/tbl_ctrl_base.h"

namespace wz {

using TTaxKou = std::array<TWzNum, 8>;

class WZ_EXPORT TMTaxStrct : public TWzClassBase {
  WZ_CLASS(TMTaxStrct, TWzClassBase)

public:
  int32_t From = 0;
  TTaxKou Kou;
  TWzNum Otu;
  TWzNum KouCalcRate;
  TWzNum OtuCalcRate;
};

class WZ_EXPORT TDTaxStrct : public TWzClassBase {
  WZ_CLASS(TDTaxStrct, TWzClassBase)

public:
  int32_t From = 0;
  TTaxKou Kou;
  TWzNum Otu;
  TWzNum Hei;
  TWzNum KouCalcRate;
  TWzNum OtuCalcRate;
  TWzNum HeiCalcRate;
};

// Bounds in yen (the table keeps thousands).
class WZ_EXPORT TBTaxStrct : public TWzClassBase {
  WZ_CLASS(TBTaxStrct, TWzClassBase)

public:
  Currency Rate;
  TTaxKou KouFrom;
  TTaxKou KouTo;  // not filled: nothing reads the upper bounds
  TWzNum OtuFrom;
  TWzNum OtuTo;
};

class WZ_EXPORT TMTaxCtrl : public TTblCtrlBase {
  WZ_CLASS(TMTaxCtrl, TTblCtrlBase)

public:
  explicit TMTaxCtrl(const String& dbPath);
  int32_t MTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const;
  const TRowList<TMTaxStrct>& Rows(int generation) const { return lstTTbl.at(generation); }

protected:
  void LoadTables() override;

private:
  std::array<TRowList<TMTaxStrct>, 2> lstTTbl;
};

class WZ_EXPORT TDTaxCtrl : public TTblCtrlBase {
  WZ_CLASS(TDTaxCtrl, TTblCtrlBase)

public:
  explicit TDTaxCtrl(const String& dbPath);
  int32_t DTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const;
  const TRowList<TDTaxStrct>& Rows(int generation) const { return lstTTbl.at(generation); }

protected:
  void LoadTables() override;

private:
  std::array<TRowList<TDTaxStrct>, 2> lstTTbl;
};

class WZ_EXPORT TBTaxCtrl : public TTblCtrlBase {
  WZ_CLASS(TBTaxCtrl, TTblCtrlBase)

public:
  explicit TBTaxCtrl(const String& dbPath);
  // The withholding rate in percent of the highest row whose lower bound the pay reaches; 0 below all.
  Currency BTaxKou(TDateTime payDate, Currency pay, int32_t fuyou) const;
  Currency BTaxOtu(TDateTime payDate, Currency pay) const;
  const TRowList<TBTaxStrct>& Rows(int generation) const { return lstTTbl.at(generation); }

protected:
  void LoadTables() override;

private:
  std::array<TRowList<TBTaxStrct>, 2> lstTTbl;
};

}  // namespace wz
