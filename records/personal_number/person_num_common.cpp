/*
 * Carries out the personal-number operations of a company on top of TIndividualNumberStorage and
 * reports their outcome as integers. Each vault access builds its context with MakeSystemDataInfo
 * and runs inside ResultOf, which turns exceptions into result codes. Numbers are matched to
 * persons by key GUID, not by position in the reply. Where an access is logged, the log row
 * follows the vault call, so a failed call leaves none. The list and dictionary methods build on
 * GetPersonsNumbers, and the last methods check, explain or mask values without a vault operation.
 */
#include "records/personal_number/person_num_common.h"

#include "foundation/strings/string_routines.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"
#include "records/personal_number/check_digit.h"
#include "records/personal_number/individual_number_errors.h"
#include "records/personal_number/individual_number_storage.h"
#include "records/personal_number/pno_rights.h"

namespace wz {

namespace {

// The Integer result of an operation: 0, the vault's code, or 1 for any other failure.
template <class Body>
int32_t ResultOf(Body body) {
  // A plain return inside the body also counts as success, so 0 does not prove that a number was
  // found. A failure after the vault call, such as in writing the log, gives a nonzero result
  // although the vault has already done its part.
  try {
    body();
    return 0;
  } catch (const EIndividualNumberStorageException& e) {
    return e.ErrorCode();
  } catch (...) {
    return 1;
  }
}

constexpr size_t kGuidLength = 32;

}  // namespace

void TPersonNumCheckInf::SetKind(bool& field, bool value) {
  // Only a change from unset to set is tested, so any flag found set belongs to another kind. With
  // IsStaff set, SetIsStaff(true) passes and SetIsFamily(true) raises; to change the kind, clear
  // the old one first.
  if (value && !field && (FIsDaihyo || FIsStaff || FIsFamily || FIsZei)) {
    throw Exception(u"不正なプロパティ指定（TPersonNumCheckInf）");
  }
  field = value;
}

// The flags are written directly because the setters would raise on a target that already has
// another kind. A field added to the class must be added here too, or the copies in
// GetPnoEmptyErrorLst lose it.
void TPersonNumCheckInf::Assign(const TPersonNumCheckInf& source) {
  FIsDaihyo = source.FIsDaihyo;
  FIsStaff = source.FIsStaff;
  FIsFamily = source.FIsFamily;
  FIsZei = source.FIsZei;
  ID = source.ID;
  FamilyID = source.FamilyID;
  GUID = source.GUID;
  Name = source.Name;
  Relation = source.Relation;
  SecCode = source.SecCode;
  StaffCode = source.StaffCode;
}

TVorSystemDataInfo TPersonNumCommon::MakeSystemDataInfo(int32_t jcd, int32_t kcd, const String& dbdirectory, bool IsYKL,
                                                        bool keepDirectory) {
  TVorSystemDataInfo info;
  // The codes are padded with zeros to fixed widths: office 12 becomes "00012" and company 7
  // becomes "007". GetNrvDbPathAO joins the two texts into a folder name, so the widths matter
  // there as well.
  info.FAoCode = Format(u"%.5d", jcd);
  info.FCcCode = Format(u"%.3d", kcd);
  info.FSystemId = IsYKL ? u"YKL.NET" : u"WZSYSTEM";
  // Only edition kind 2 cuts the folder down to its local store, and keepDirectory switches that
  // off. A folder outside the expected place then yields an empty path, not the folder itself.
  info.FLocalStoreDirectoryPath =
      GetEditionKind() == 2 && !keepDirectory ? GetNrvDbPathAO(info.FAoCode, info.FCcCode, dbdirectory) : dbdirectory;
  return info;
}

String TPersonNumCommon::GetNrvDbPathAO(const String& jimuCd, const String& kanyoCd, const String& dbDirectory) {
  // Both sides are put in upper case, so the comparison ignores case. For "00012" and "007",
  // d:\data\vor\vordt\00012007\00\wz2aodtw\x gives D:\DATA\VOR\VORDT\00012007\00\WZ2AODTW; a path
  // of another company gives an empty text.
  const String d = UpperCase(dbDirectory);
  const String k = u"WZ2AODTW";
  const String m = UpperCase(u"VOR\\VORDT\\" + jimuCd + kanyoCd + u"\\" + u"00" + u"\\" + k);
  if (d.find(m) == String::npos) return String();
  return d.substr(0, d.find(k) + k.size());
}

int32_t TPersonNumCommon::GetPersonNumGUID(String& guid) {
  return ResultOf([&] {
    const String generated = TIndividualNumberStorage::GenerateGuid();
    // Assigned only after the vault has answered. A longer text is cut to 32 characters, a shorter
    // one is taken whole.
    guid = generated.substr(0, kGuidLength);
  });
}

int32_t TPersonNumCommon::GetPersonNumber(int32_t jcd, int32_t kcd, const String& guid, const String& dbdirectory,
                                          const String& dbpath, const TPNoAccessInfo& Info, String& pno,
                                          bool IsOutputLog, bool IsYKL) {
  return ResultOf([&] {
    const TIndividualNumberArray reply =
        TIndividualNumberStorage::Inquire(MakeSystemDataInfo(jcd, kcd, dbdirectory, IsYKL), {guid});
    // The test for an empty reply must come first, since front() needs an element. Leaving here
    // gives 0 with pno untouched, so callers tell a missing number by pno and not by the result.
    if (reply.empty() || reply.front().FKeyGuid != guid) return;
    pno = reply.front().FValue;
    if (IsOutputLog && CanReferencePNo(Info.UserId, dbpath)) {
      InsertLogData(TPNoOperationType::pnotReference, Info, dbpath);
    }
  });
}

int32_t TPersonNumCommon::GetPersonsNumbers(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                            TssArray& ary, const TPNoAccessInfo& Info, bool IsOutputLog) {
  return ResultOf([&] {
    std::vector<String> guids;
    // Every item must be a TPersonNumBaseInf, as the cast is unchecked. Entries with an empty GUID
    // are sent along too.
    for (int i = 0; i < ary.Count(); ++i) guids.push_back(static_cast<TPersonNumBaseInf*>(ary.GetObject(i))->GUID);
    const TIndividualNumberArray reply =
        TIndividualNumberStorage::Inquire(MakeSystemDataInfo(jcd, kcd, dbdirectory, false), guids);
    // Info is const, so a copy takes the name of each person for the log rows.
    TPNoAccessInfo copy = Info;
    int referenceRight = -1;  // asked once, when the first reference is to be logged
    for (const TIndividualNumber& number : reply) {
      // The vault may answer fewer, more or other numbers than asked for, so each one is looked up
      // by GUID. Answers without a matching entry are dropped, and entries without an answer keep
      // the PNO they came with.
      for (int i = 0; i < ary.Count(); ++i) {
        auto* entry = static_cast<TPersonNumBaseInf*>(ary.GetObject(i));
        if (entry->GUID != number.FKeyGuid) continue;
        entry->PNO = number.FValue;
        copy.PNoName = entry->Name;
        if (IsOutputLog) {
          // The right belongs to the user and not to the person, so one query serves the whole
          // reply: -1 is not asked yet, 0 is no, 1 is yes.
          if (referenceRight < 0) referenceRight = CanReferencePNo(Info.UserId, dbpath) ? 1 : 0;
          if (referenceRight == 1) InsertLogData(TPNoOperationType::pnotReference, copy, dbpath);
        }
        // The first entry with the GUID takes the number, and the search ends there.
        break;
      }
    }
  });
}

int32_t TPersonNumCommon::WriteToPersonNumberStorage(int32_t jcd, int32_t kcd, const String& guid, const String& pno,
                                                     const String& dbdirectory, const String& dbpath,
                                                     const TPNoAccessInfo& Info) {
  if (pno.empty()) return 0;
  return ResultOf([&] {
    TIndividualNumberStorage::RegisterOrUpdate(MakeSystemDataInfo(jcd, kcd, dbdirectory, false),
                                               {MakeIndividualNumber(guid, pno)});
    // Reached only when the vault has accepted the number, since a failure above leaves the body
    // by exception.
    InsertLogData(TPNoOperationType::pnotRegistUpdate, Info, dbpath);
  });
}

int32_t TPersonNumCommon::WriteToPersonNumberStorage4NotOutputLog(int32_t jcd, int32_t kcd, const String& guid,
                                                                  const String& pno, const String& dbdirectory,
                                                                  const String&) {
  // Returns before the vault is called, so an empty text cannot overwrite a stored number.
  if (pno.empty()) return 0;
  return ResultOf([&] {
    TIndividualNumberStorage::RegisterOrUpdate(MakeSystemDataInfo(jcd, kcd, dbdirectory, false),
                                               {MakeIndividualNumber(guid, pno)});
  });
}

int32_t TPersonNumCommon::WriteToPersonsNumbersStrage(int32_t jcd, int32_t kcd, const TIndividualNumberArray& ary,
                                                      const String& dbdirectory, const String& dbpath,
                                                      const TPNoAccessInfo& Info,
                                                      const std::vector<String>* PNoNameLst) {
  return ResultOf([&] {
    TIndividualNumberStorage::RegisterOrUpdate(MakeSystemDataInfo(jcd, kcd, dbdirectory, false), ary);
    // A null list and an empty one differ: null writes a single row with Info as it is, an empty
    // list writes none. Three names write three rows, however many numbers ary holds.
    if (!PNoNameLst) {
      InsertLogData(TPNoOperationType::pnotRegistUpdate, Info, dbpath);
      return;
    }
    TPNoAccessInfo copy = Info;
    for (const String& name : *PNoNameLst) {
      copy.PNoName = name;
      InsertLogData(TPNoOperationType::pnotRegistUpdate, copy, dbpath);
    }
  });
}

int32_t TPersonNumCommon::TransferLocalPNoDataToBRAQ(int32_t jcd, int32_t kcd, const String& dbdirectory,
                                                     const String&) {
  return ResultOf([&] { TIndividualNumberStorage::SwitchToOnline(MakeSystemDataInfo(jcd, kcd, dbdirectory, false)); });
}

int32_t TPersonNumCommon::TransferBraqPNoDataToLocal(int32_t jcd, int32_t kcd, const String& dbdirectory, const String&,
                                                     bool IsBkupIncludePNO) {
  return ResultOf([&] {
    // IsBkupIncludePNO is passed as keepDirectory, so when it is set the office edition also hands
    // dbdirectory to the vault unchanged.
    TIndividualNumberStorage::SwitchToOffline(MakeSystemDataInfo(jcd, kcd, dbdirectory, false, IsBkupIncludePNO));
  });
}

int32_t TPersonNumCommon::GetPnoEmptyErrorLst(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                              TssArray& inputlst, TssArray& outputlst) {
  // Cleared before anything can fail, so after an error the caller finds an empty list and no
  // leftovers of an earlier check.
  outputlst.Clear();
  if (inputlst.Count() == 0) return 0;
  TssArray lookup;
  // The lookup entries are temporary and are freed with this array, on the early returns as well.
  lookup.SetIsOwner(true);
  for (int i = 0; i < inputlst.Count(); ++i) {
    const auto* input = static_cast<TPersonNumCheckInf*>(inputlst.GetObject(i));
    // Persons without a key are left out, so they never appear in outputlst.
    if (input->GUID.empty()) continue;
    auto* person = new TPersonNumBaseInf();
    person->GUID = input->GUID;
    person->Name = input->Name;
    lookup.Add(person);
  }
  if (lookup.Count() == 0) return 0;
  // Nothing is logged by this check, which is why an empty access info is enough.
  if (const int32_t rc = GetPersonsNumbers(jcd, kcd, dbdirectory, dbpath, lookup, TPNoAccessInfo(), false)) return rc;
  for (int i = 0; i < lookup.Count(); ++i) {
    const auto* person = static_cast<TPersonNumBaseInf*>(lookup.GetObject(i));
    for (int j = 0; j < inputlst.Count(); ++j) {
      const auto* input = static_cast<TPersonNumCheckInf*>(inputlst.GetObject(j));
      // The lookup entries hold just GUID and name, so the way back to the full input entry goes
      // through the GUID. Of three inputs, one without a key, one with a number and one with a key
      // but no number, two are looked up and the last is copied out.
      if (input->GUID != person->GUID) continue;
      if (person->PNO.empty()) {
        auto* missing = new TPersonNumCheckInf();
        missing->Assign(*input);
        outputlst.Add(missing);
      }
      break;
    }
  }
  return 0;
}

int32_t TPersonNumCommon::GetAllPersonNoDic(int32_t jcd, int32_t kcd, const String& dbdirectory, const String& dbpath,
                                            TssArray& ary, const TPNoAccessInfo& LogInfo,
                                            std::map<String, String>& PnoDic) {
  // Returning here leaves PnoDic as it was. The false means that LogInfo produces no log rows.
  if (const int32_t rc = GetPersonsNumbers(jcd, kcd, dbdirectory, dbpath, ary, LogInfo, false)) return rc;
  for (int i = 0; i < ary.Count(); ++i) {
    const auto* person = static_cast<TPersonNumBaseInf*>(ary.GetObject(i));
    // The map is not cleared, so existing keys are overwritten and others stay. A person whose
    // number is still empty gets an entry with an empty text.
    if (!person->GUID.empty()) PnoDic[person->GUID] = person->PNO;
  }
  return 0;
}

int32_t TPersonNumCommon::GetAllPersonNoDicForGensen(int32_t jcd, int32_t kcd, const String& dbdirectory,
                                                     const String& dbpath, TssArray& ary, const TPNoAccessInfo& LogInfo,
                                                     std::map<String, String>& PnoDic) {
  return GetAllPersonNoDic(jcd, kcd, dbdirectory, dbpath, ary, LogInfo, PnoDic);
}

bool TPersonNumCommon::IsValidKojinNumber(const String& kojinNum) {
  return TNRVCheckDigit::IsValidIndividualNumber(kojinNum);
}

bool TPersonNumCommon::IsValidHojinNumber(const String& hojinNum) {
  return TNRVCheckDigit::IsValidCorporateNumber(hojinNum);
}

String TPersonNumCommon::GetPNOErrorMsg(int32_t ecd) {
  const String code = Format(u"%d", ecd);
  // The remainder drops the operation's base, so 3030831 and a bare 831 choose the same text.
  // Unlike in MessageOfErrorCode, the full code is also shown in the 831 text.
  switch (ecd % 1000) {
    case 831:
      return u"ＢＲＡＱから当パソコンに個人番号を移動していないため、" + String(u"\r\n") +
             u"個人番号の入力・閲覧等は行えません。(" + code + u")";
    case 931:
      return u"個人番号の取得または更新に失敗しました。(" + code + u")" + String(u"\r\n") +
             u"ネットワークの接続状況などをご確認ください。";
    default: return u"個人番号の取得または更新に失敗しました。(" + code + u")";
  }
}

bool TPersonNumCommon::DspHLT_OffLineMsg(int32_t ErrCd) {
  // Padding to seven digits puts the last three at positions 5 to 7, counted from 1: 3030831 gives
  // "831", and so does 831 as "0000831".
  const String digits = ZeroPadIntToStr(ErrCd, 7);
  return CopyStr(digits, 5, 3) == u"831";
}

String TPersonNumCommon::Get4LowerDigitsStr(const String& pno) {
  // Twelve characters are required: "123456789012" becomes "********9012", and any other length
  // gives an empty text.
  return pno.size() == 12 ? u"********" + pno.substr(8) : String();
}

}  // namespace wz
