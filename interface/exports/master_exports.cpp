// Exported functions of the master tables: thin wrappers around the master facade.
#include "wzeinfo/master_exports.h"

#include <algorithm>
#include <cstring>

#include "dbaccess/call_connections.h"
#include "interface/exports/export_arguments.h"
#include "records/masters/master_proc.h"

using namespace wz;

namespace {

// The record-copy wrappers: the facade works on a copy of the host's record.
template <class Rec>
Rec CopyOf(const Rec* from, const char* argument, std::source_location where = std::source_location::current()) {
  Rec to;
  // The default argument `where` is evaluated in the calling export, so a null record raises with
  // the export's name and not with CopyOf. The bytes are copied as they are, which requires Rec to
  // be trivially copyable.
  std::memcpy(&to, &Required(from, argument, where), sizeof to);
  return to;
}

// An address line as the host passes it: up to its terminator, 41 characters at most, read no
// further (a shorter line may end where the host's memory does).
void CopyLine(const char16_t* line, char16_t (&to)[41]) {
  // Clears all 41 places first, so that nothing undefined follows a short line: "AB" gives 'A',
  // 'B' and 39 zeros.
  std::fill(std::begin(to), std::end(to), u'\0');
  // The order of the tests matters: a null line leaves the array empty, and the bound is checked
  // before line[i] is read. A line of 41 characters or more fills the array and leaves no
  // terminator in it.
  for (size_t i = 0; line != nullptr && i < std::size(to) && line[i] != u'\0'; ++i) to[i] = line[i];
}

}  // namespace

// In this group of getters AList goes on to the facade as it came, null included. `call` is
// declared first so that its scope spans the whole facade call and ends on an exception too.
void WZSTAFF_GETTOWNLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetTownList(AList);
}
void WZSTAFF_GETSECLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetSecList(AList);
}
void WZSTAFF_GETSASYSLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetSaSysList(AList);
}
void WZSTAFF_GETBOSYSLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetBoSysList(AList);
}
void WZSTAFF_GETSHOKUSHULIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetShokushuList(AList);
}
void WZSTAFF_GETSHOKUKAILIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetShokukaiList(AList);
}
void WZSTAFF_GETSHIKAKULIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetShikakuList(AList);
}
void WZSTAFF_GETMOTOBANKLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetMotoBankList(AList);
}
void WZSTAFF_GETBANKLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetBankList(AList);
}
void WZSTAFF_GETBANKBRANCHLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetBankBranchList(AList);
}
void WZSTAFF_GETJIGYOSHOLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetJigyoshoList(AList);
}
void WZSTAFF_GETGQSWKSECLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetGqSwkSecList(AList);
}
void WZSTAFF_GETYUKYUGIVEPATTERNLIST(TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetYukyuGivePatternList(AList);
}

// Rec is checked and copied before SetTownList is entered; when it is null, the exception leaves
// through `call`, whose destructor still runs.
void WZSTAFF_SETTOWNLIST(const TWZ_TOWN_Rec* Rec) {
  TCallConnections call;
  DMWZInfo_MasterProc->SetTownList(CopyOf(Rec, "Rec"));
}

void WZSTAFF_SETSSHIKAKULIST(const TWZ_SHIKAKU_Rec* Rec) {
  TCallConnections call;
  DMWZInfo_MasterProc->SetShikakuList(CopyOf(Rec, "Rec"));
}

void WZSTAFF_SETBANKLIST(const TWZ_BANK_Rec* Rec) {
  TCallConnections call;
  DMWZInfo_MasterProc->SetBankList(CopyOf(Rec, "Rec"));
}

void WZSTAFF_SETBANKBRANCHLIST(const TWZ_BANKBRANCH_Rec* Rec) {
  TCallConnections call;
  DMWZInfo_MasterProc->SetBranchList(CopyOf(Rec, "Rec"));
}

// A null address line reaches the search as an empty one.
void WZSTAFF_GETSEARCHTOWNLIST(const char16_t* Address1, const char16_t* Address2, TKDN_List* AList) {
  TCallConnections call;
  char16_t line1[41], line2[41];
  CopyLine(Address1, line1);
  CopyLine(Address2, line2);
  DMWZInfo_MasterProc->GetSearchTownLst(line1, line2, AList);
}

// The facade gets the host's own record to fill, without a copy in between.
void WZSTAFF_GETNENCHOTOWN(int32_t CD, TWZ_TOWN_Rec* Rec) {
  TCallConnections call;
  DMWZInfo_MasterProc->GetNenchoTown(CD, Required(Rec, "Rec"));
}
