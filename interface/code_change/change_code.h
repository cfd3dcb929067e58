#pragma once
// Renumbering department and employee codes in bulk: the reserved code changes that the link
// system hands out, or pairs a host gives. Departments go through the department object and
// employees through the employee facade, so that history and link markers follow as in any update.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"
#include "platform/rtl/string_list.h"
#include "wzeinfo/change_code_exports.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

class TDMWZInfo_ChangeCode : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_ChangeCode, TWzClassBase)

public:
  TDMWZInfo_ChangeCode();
  ~TDMWZInfo_ChangeCode() override;

  // The link system's reserved pairs of the company (when its code kind of the master is 1),
  // applied to the open company with the link system's wait dialog; the dialog closes on every path.
  void ChangeCode(int32_t KanyoCD);
  // Department pairs, then employee pairs (lists of two Integers: old, new); invalid pairs are
  // dropped, the rest applied in ascending order of the old code. The caller's lists stay as they
  // are; OnIncPos is called once per pair and not kept after the call.
  void ChangeCodeMulti(const TKDN_List* AClssList, const TKDN_List* AStaffList, TWZ_ChangeCodeIncPos OnIncPos);
  void ChangeCodeClss(int32_t OldCode, int32_t NewCode);
  // Does nothing before ChangeCodeInitStaff.
  void ChangeCodeStaff(int32_t OldCode, int32_t NewCode);
  // Loads the current employees' heads, sorted by code, unless they are loaded for the open company.
  void ChangeCodeInitStaff();
  // Items of both lists (a null list counts 0) plus 1.
  static int32_t GetChangeCodeMax(const TKDN_List* AClssList, const TKDN_List* AStaffList);
  static void ChangeCodeIncPos();

private:
  struct TCodePair {
    int32_t OldCode;
    int32_t NewCode;
  };
  static std::vector<TCodePair> ValidPairs(const TKDN_List* list, int32_t limit);
  void IncPos();

  TWZ_ChangeCodeIncPos FOnIncPos{};         // set during ChangeCodeMulti
  std::unique_ptr<TKDN_List> FStfHeadLst;   // heads of FHeadsOf, sorted by code until one changes
  String FHeadsOf;                          // the company database the heads were read from
  std::unique_ptr<TStringList> FStfIDList;  // employee IDs renumbered in the running ChangeCodeMulti
};

extern TDMWZInfo_ChangeCode* DMWZInfo_ChangeCode;

}  // namespace wz
