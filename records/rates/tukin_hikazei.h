#pragma once
// Non-taxable limits of the commuting allowance by date: public transport, and by one-way distance
// for commuters by car. 2147483647 stands for no limit.
#include <array>
#include <memory>
#include <vector>

#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/string.h"

namespace wz {

class WZ_EXPORT TTukinHikazeirec : public TObject {
  WZ_CLASS(TTukinHikazeirec, TObject)

public:
  TWzNum KyoriFrom;  // lowest one-way distance of the bracket, km
  TWzNum Limit;
  void Assign(const TTukinHikazeirec& source);
};

// One rule row.
class WZ_EXPORT TTukinHikazei : public TWzClassBase {
  WZ_CLASS(TTukinHikazei, TWzClassBase)

public:
  TssDate TekiyouDate;
  TWzNum TrainLimit;
  std::array<TWzNum, 10> CarLimit;  // bracket n at index n-1
  std::array<TWzNum, 10> CarKyoriFrom;
  std::array<TTukinHikazeirec, 10> FRecAry;
  void Assign(const TTukinHikazei& source);
};

class WZ_EXPORT TTukinHikazeiDBCtrl : public TWzClassBase {
  WZ_CLASS(TTukinHikazeiDBCtrl, TWzClassBase)

public:
  explicit TTukinHikazeiDBCtrl(const String& dbPath) : FDBPath(dbPath) {}

  const TssDate& OldEnd() const { return FOldEnd; }
  // A different date moves the newest rule to the day after it, on the next read.
  void SetOldEnd(const TssDate& value);
  int32_t Count();
  TTukinHikazei* List(int32_t i);  // nil outside 0 .. Count-1
  TTukinHikazei* YMDFind(const TssDate* targetYMD);
  int32_t HikazeiLimitFindCar(const TssDate* targetYMD, Currency kyori);
  int32_t HikazeiLimitFindTrain(const TssDate* targetYMD);
  bool Loaded() const { return FLoaded; }

private:
  void LoadIfNeeded();

  String FDBPath;
  bool FLoaded = false;
  std::vector<std::unique_ptr<TTukinHikazei>> Flst;
  TssDate FOldEnd;
};

}  // namespace wz
