// The link system's entry points as the payroll library calls them. No company is linked here:
// link questions answer False. The code kinds and the reserved code changes come from the
// stand-in's settings file beside it, "KDNINFO.DLL.answer.ini", read afresh on every call:
//   [CodeKind]      Clss=N, Staff=N (default 0)
//   [ReserveClss]   old=new, one line per reserved department code change, in the order given
//   [ReserveStaff]  the same for employee codes
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "outside/support/answer_file.h"
#include "outside/support/beside_library.h"
#include "wzeinfo/kdn_list.h"

#define KDN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct WaitDialog {
  bool shown = false;
  int32_t max = 0;
  int32_t pos = 0;
};
WaitDialog gWait;

// The master types the payroll library asks about.
constexpr uint8_t kDbClss = 2;
constexpr uint8_t kDbStaff = 3;

wz::standin::AnswerFile Settings() {
  return wz::standin::AnswerFile(
      wz::outside::BesideLibrary(reinterpret_cast<const void*>(&Settings), "KDNINFO.DLL.answer.ini"));
}

void AddReservedCodes(const char* section, wz::TKDN_List* list) {
  if (list == nullptr || list->Size() != 8) return;
  for (const auto& [oldCode, newCode] : Settings().Section(section)) {
    const int32_t pair[2] = {std::atoi(oldCode.c_str()), std::atoi(newCode.c_str())};
    list->Add(pair);
  }
}

void ClssReserveCodes(uint8_t /*systemType*/, wz::TKDN_List* list) { AddReservedCodes("ReserveClss", list); }
void StaffReserveCodes(uint8_t /*systemType*/, wz::TKDN_List* list) { AddReservedCodes("ReserveStaff", list); }

}  // namespace

KDN_EXPORT void KDN_SHOWWAITMSG(int32_t /*kind*/, const char16_t* /*caption*/, const char16_t* /*message*/) {
  gWait = WaitDialog{true, 0, 0};
}
KDN_EXPORT void KDN_SETWAITMAX(int32_t max) { gWait.max = max; }
KDN_EXPORT void KDN_SETWAITPOS(int32_t pos) { gWait.pos = pos; }
KDN_EXPORT void KDN_INCWAITPOS() { ++gWait.pos; }
KDN_EXPORT void KDN_CLOSEWAITMSG() { gWait.shown = false; }

KDN_EXPORT bool KDN_ISLINKSTART(int32_t /*kanyoCD*/, uint8_t /*systemType*/) { return false; }
KDN_EXPORT int32_t KDN_GETCODEKIND(int32_t /*kanyoCD*/, uint8_t masterType) {
  const char* key = masterType == kDbClss ? "Clss" : masterType == kDbStaff ? "Staff" : nullptr;
  return key != nullptr ? std::atoi(Settings().Value("CodeKind", key, "0").c_str()) : 0;
}
KDN_EXPORT bool KDN_ISUSELINK(int32_t /*kanyoCD*/, uint8_t /*systemType*/) { return false; }
// Library 5 is the link system's department library, 6 its employee library.
KDN_EXPORT void* KDN_LOADFUNC(uint8_t index, const char* name) {
  if (name == nullptr) return nullptr;
  if (index == 5 && std::strcmp(name, "KDNCLSS_GETRESERVECDLIST") == 0)
    return reinterpret_cast<void*>(&ClssReserveCodes);
  if (index == 6 && std::strcmp(name, "KDNSTAFF_GETRESERVECDLIST") == 0)
    return reinterpret_cast<void*>(&StaffReserveCodes);
  return nullptr;
}
KDN_EXPORT void KDN_UNLOADDLL() {}
