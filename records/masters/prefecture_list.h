#pragma once
// Prefecture names by their two-digit number, from table "prefect" of the common database.
#include <cstdint>
#include <vector>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"

namespace wz {

struct TPrefecture {
  int16_t Code = 0;
  String Name;
};

class TPrefectureList : public TWzClassBase {
  WZ_CLASS(TPrefectureList, TWzClassBase)

public:
  // Reads every row, in table order; database errors propagate.
  explicit TPrefectureList(const String& DBPath);

  int Count() const { return static_cast<int>(lst.size()); }
  // A copy of the i-th record; Code 0 and an empty name outside the list.
  TPrefecture GetList(int i) const;
  // The first record of the code; Code 0 and an empty name when there is none.
  TPrefecture Find(int16_t CD) const;
  int IndexOf(int16_t CD) const;

private:
  std::vector<TPrefecture> lst;
};

}  // namespace wz
