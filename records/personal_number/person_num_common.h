#pragma once
// The personal-number logic between the exports and the vault: the vault context of a company,
// numbers read and written under their key GUIDs, the moves between data centre and local store,
// the key GUIDs of the company database, the access log PNOLOG (and the office-management log
// line of the office edition), and the not-entered reasons with the missing-number checks.
//
// Operations with an Integer result never raise: 0 on success, the ErrorCode of an
// EIndividualNumberStorageException when the vault or a step after it fails with one, 1 for any
// other failure. The others raise the database's exceptions.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/containers/ss_array.h"
#include "foundation/environment/product_context.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "records/personal_number/vor_system_data_info.h"

namespace wz {

enum class TPNoKind : uint8_t { pnkCompanyDaihyo, pnkStaff, pnkFamily, pnkZeirishi };
using TSPNOKind = std::set<TPNoKind>;

// Who reaches whose number from which menu.
struct TPNoAccessInfo {
  String AOCode;       // decimal text
  String CompanyCode;  // decimal text
  int32_t UserId = 0;
  String UserName;
  int32_t MenuId = 0;
  int32_t MenuNo = 0;
  String MenuName;
  String PNoName;  // the person whose number is reached
  String Note;
};

// One person whose number is looked up.
class TPersonNumBaseInf : public TObject {
  WZ_CLASS(TPersonNumBaseInf, TObject)
public:
  int32_t StaffID = -1;
  int32_t FamilyID = -1;
  int32_t StaffNo = -1;
  String Name;
  String GUID;
  String PNO;
};

// One entry of the missing-number check. At most one of the four kinds is set: setting one while
// another is set raises Exception "不正なプロパティ指定（TPersonNumCheckInf）".
class TPersonNumCheckInf : public TObject {
  WZ_CLASS(TPersonNumCheckInf, TObject)
public:
  bool IsDaihyo() const { return FIsDaihyo; }
  bool IsStaff() const { return FIsStaff; }
  bool IsFamily() const { return FIsFamily; }
  bool IsZei() const { return FIsZei; }
  void SetIsDaihyo(bool value) { SetKind(FIsDaihyo, value); }
  void SetIsStaff(bool value) { SetKind(FIsStaff, value); }
  void SetIsFamily(bool value) { SetKind(FIsFamily, value); }
  void SetIsZei(bool value) { SetKind(FIsZei, value); }
  // Copies all fields without the test of the setters.
  void Assign(const TPersonNumCheckInf& source);

  int32_t ID = -1;
  int32_t FamilyID = -1;
  String GUID;
  String Name;
  String Relation;
  int32_t SecCode = -1;
  int32_t StaffCode = -1;

private:
  void SetKind(bool& field, bool value);
  bool FIsDaihyo = false;
  bool FIsStaff = false;
  bool FIsFamily = false;
  bool FIsZei = false;
};

// jcd, kcd: office and company code. dbdirectory: the company's data folder (the database path
// itself where it names no file). dbpath: the database for the statements.
class TPersonNumCommon {
public:
  static TVorSystemDataInfo MakeSystemDataInfo(int32_t jcd, int32_t kcd, const String& dbdirectory, bool IsYKL,
                                               bool keepDirectory = false);
  // The office edition's local store: dbDirectory up to its "...\VOR\VORDT\<office><company>\00\WZ2AODTW",
  // in upper case; empty when dbDirectory lies elsewhere.
  static String GetNrvDbPathAO(const String& jimuCd, const String& kanyoCd, const String& dbDirectory);

  // A new key of at most 32 characters; guid is unchanged on failure.
  static int32_t GetPersonNumGUID(String& guid);
  // pno is set only when the vault's first answer is for guid; then a reference is logged when
  // IsOutputLog is set and the user may refer to numbers.
  static int32_t GetPersonNumber(int32_t jcd, int32_t kcd, const String& guid, const String& dbdirectory,
                                 const String& dbpath, const TPNoAccessInfo& Info, String& pno, bool IsOutputLog,
                                 bool IsYKL);
  // ary: TPersonNumBaseInf items; PNO is set for each entry the vault answers.
  static int32_t GetPersonsNumbers(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                   TssArray& ary, const TPNoAccessInfo& Info, bool IsOutputLog);
  // An empty pno stores nothing and answers 0.
  static int32_t WriteToPersonNumberStorage(int32_t jcd, int32_t kcd, const String& guid, const String& pno,
                                            const String& dbdirectory, const String& dbpath,
                                            const TPNoAccessInfo& Info);
  static int32_t WriteToPersonNumberStorage4NotOutputLog(int32_t jcd, int32_t kcd, const String& guid,
                                                         const String& pno, const String& dbdirectory,
                                                         const String& dbpath);
  // One log row per name of PNoNameLst, or one with Info when there is no list.
  static int32_t WriteToPersonsNumbersStrage(int32_t jcd, int32_t kcd, const TIndividualNumberArray& ary,
                                             const String& dbdirectory, const String& dbpath,
                                             const TPNoAccessInfo& Info, const std::vector<String>* PNoNameLst);
  static int32_t TransferLocalPNoDataToBRAQ(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath);
  static int32_t TransferBraqPNoDataToLocal(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                            bool IsBkupIncludePNO);
  // inputlst: TPersonNumCheckInf items; outputlst gets new copies of those with a key but no
  // number in the vault (the caller decides whether it owns them).
  static int32_t GetPnoEmptyErrorLst(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                     TssArray& inputlst, TssArray& outputlst);

  // The key GUIDs stored in the company database, one new TPersonNumBaseInf per row (ary is
  // cleared first; REQUIRES: ary owns its items).
  static void GetAllGuidPerson(const TSPNOKind& targetKind, const String& dbpath, TssArray& ary);
  static void GetAllGuidPersonNoForGensen(const String& dbpath, TssArray& ary, bool Above2017);
  static int32_t GetAllPersonNoDic(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                   TssArray& ary, const TPNoAccessInfo& LogInfo, std::map<String, String>& PnoDic);
  static int32_t GetAllPersonNoDicForGensen(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                            TssArray& ary, const TPNoAccessInfo& LogInfo,
                                            std::map<String, String>& PnoDic);

  // The person leaves: the key of the current row is cleared, one deletion is logged per row.
  static void DeleteRetiredPNO(const String& dbpath, int32_t stfid, int32_t kazokuid, const TPNoAccessInfo& Info);
  static void InsertLogData(TPNoOperationType operationId, const TPNoAccessInfo& accessInfo, const String& dbpath);
  static int32_t GetFamilyIDFromLno(int32_t stfid, int32_t lno, const String& dbpath);  // -1 when none
  static int32_t GetUserIDFromNM(const String& username, const String& dbpath);         // 2147483647 when none

  static bool IsValidKojinNumber(const String& kojinNum);
  static bool IsValidHojinNumber(const String& hojinNum);
  static String GetPNOErrorMsg(int32_t ecd);
  // The code names the numbers not yet moved from the data centre to this PC.
  static bool DspHLT_OffLineMsg(int32_t ErrCd);
  static String Get4LowerDigitsStr(const String& pno);

  // Not-entered reasons; famid -1 is the employee himself.
  static String GetNotPNoInpReason_Company(const String& DBPath);
  static void UpdateNotPNoInpReason_Company(const String& DBPath, const String& Reason);
  static String GetNotInpReason_Staff(const String& dbpath, int32_t stfid, int32_t famid);
  static void PutNotInpReason_Staff(const String& dbpath, int32_t stfid, int32_t famid, const String& reason);
  // Whether anybody who needs a number has neither a key nor a reason.
  static bool IsExistPnoNotInput_ForExecNextMonth(const String& dbpath, TDateTime currY);
  static bool IsExistPnoNotInput_ForRetireRegist(const String& dbpath, TDateTime retiredt, int32_t StfID);

private:
  static void WriteHltLog(TPNoOperationType operationId, const TPNoAccessInfo& accessInfo);
};

}  // namespace wz
