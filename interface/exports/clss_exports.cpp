// Exported functions of the department family: thin wrappers around the department object.
#include <algorithm>
#include <cstring>

#include "dbaccess/call_connections.h"
#include "interface/departments/clss_proc.h"
#include "interface/exports/export_arguments.h"
#include "records/staff/staff_code_utils.h"
#include "records/staff/staff_proc.h"
#include "wzeinfo/clss_exports.h"

using namespace wz;

namespace {

void KdnClssRecTimeTo100(TKDNCLSS_Clss_Rec& Rec) {
  // The value passes between the two currency types as its raw integer, so the change of type
  // rounds nothing. ClssRecTimeTo100 does the same job for TWZ_CLSS_Rec.
  Rec.SYOTEITIME.Raw = Time60To100IfTime60(Currency::FromRaw(Rec.SYOTEITIME.Raw)).Raw();
}

}  // namespace

// One write export runs in one transaction on the Firebird editions (RunWriteCall).

int32_t WZCLSS_GETNEWCLSSCODE(void) {
  // Kept in a local to the end of the export: the return value is worked out before this object is
  // destroyed.
  TCallConnections call;
  return DMWZInfo_ClssProc->GetNewClsscd();
}

int32_t WZCLSS_GETNEWCLSSID(void) {
  TCallConnections call;
  return DMWZInfo_ClssProc->GetNewClssid();
}

bool WZCLSS_CLSSCODETOID(int32_t ACode, int32_t* ID) {
  TCallConnections call;
  // The pointer check is an argument of the call, so it runs before the lookup begins.
  return DMWZInfo_ClssProc->ClssCodeToID(ACode, Required(ID, "ID"));
}

bool WZCLSS_CLSSIDTOCODE(int32_t ID, int32_t* ACode) {
  TCallConnections call;
  return DMWZInfo_ClssProc->ClssIDToCode(ID, Required(ACode, "ACode"));
}

bool WZCLSS_CANDELETECLSS(int32_t ID, char16_t** ErrMsg) {
  TCallConnections call;
  return DMWZInfo_ClssProc->CanDeleteClss(ID, RequiredBuffer(ErrMsg, "ErrMsg"));
}

int32_t WZCLSS_GETCOUNTCLSS(TWZ_ClssAP AP) {
  TCallConnections call;
  return DMWZInfo_ClssProc->GetCountClss(AP);
}

void WZCLSS_GETCLSSLIST(TWZ_ClssAP AP, TKDN_List* AList) {
  TCallConnections call;
  TKDN_List& list = Required(AList, "AList");
  // Entries the host already had in the list are left alone, as converting them again would change
  // their times twice. With 3 entries before and 5 added, the loop runs over 3 to 7.
  const int32_t first = list.Count();
  DMWZInfo_ClssProc->GetClssList(AP, list);
  // Converted in a whole record: the host's items may be shorter than one.
  const size_t n = std::min(sizeof(TWZ_CLSS_Rec), static_cast<size_t>(list.Size()));
  for (int32_t i = first; i < list.Count(); ++i) {
    // Cleared for each item, so the part that a shorter item does not supply is zero and not left
    // over from the previous one.
    TWZ_CLSS_Rec rec{};
    std::memcpy(&rec, list.Items(i), n);
    ClssRecTimeTo60(rec);
    // Only the n bytes that were read go back, which keeps the write inside the host's item.
    std::memcpy(list.Items(i), &rec, n);
  }
}

bool WZCLSS_GETCLSSREC(int32_t ID, TWZ_CLSS_Rec* ClssRec) {
  TCallConnections call;
  TWZ_CLSS_Rec& rec = Required(ClssRec, "ClssRec");
  const bool result = DMWZInfo_ClssProc->GetClssRec(ID, rec);
  // The answer is held in a variable because the conversion must follow the read; it runs whether
  // the read returned true or false.
  ClssRecTimeTo60(rec);
  return result;
}

bool WZCLSS_UPDATECLSSREC(const TWZ_CLSS_Rec* ClssRec) {
  TCallConnections call;
  TWZ_CLSS_Rec copy;
  // The host's record is const and keeps its own time notation; only this copy is converted before
  // it is stored.
  std::memcpy(&copy, &Required(ClssRec, "ClssRec"), sizeof copy);
  ClssRecTimeTo100(copy);
  return RunWriteCall([&] { return DMWZInfo_ClssProc->UpdateClssRec(copy, true, true); });
}

bool WZCLSS_UPDATECLSSRECALL(const TKDNCLSS_Clss_Rec* ClssRec) {
  TCallConnections call;
  TKDNCLSS_Clss_Rec copy;
  std::memcpy(&copy, &Required(ClssRec, "ClssRec"), sizeof copy);
  // This record type has its own converter, defined at the top of the file.
  KdnClssRecTimeTo100(copy);
  return RunWriteCall([&] { return DMWZInfo_ClssProc->UpdateClssRecAll(copy); });
}

bool WZCLSS_UPDATECLSSRECCHGCD(const TWZ_CLSS_Rec* ClssRec) {
  TCallConnections call;
  TWZ_CLSS_Rec copy;
  std::memcpy(&copy, &Required(ClssRec, "ClssRec"), sizeof copy);
  ClssRecTimeTo100(copy);
  return RunWriteCall([&] { return DMWZInfo_ClssProc->UpdateClssRecChgCd(copy); });
}

bool WZCLSS_DELETECLSSREC(int32_t ID) {
  TCallConnections call;
  // Only an ID comes in, so there is no time to convert before the write.
  return RunWriteCall([&] { return DMWZInfo_ClssProc->DeleteClssRec(ID); });
}

bool WZCLSS_GETCOMPANYINFO(TKDNCLSS_Company_Rec* rec) {
  TCallConnections call;
  return DMWZInfo_ClssProc->GetCompanyInfo(Required(rec, "rec"));
}
