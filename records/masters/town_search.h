#pragma once
// The town of an employee's address and the town its year-end adjustment goes to (a designated
// city's ward reports to its city), among the company's own town master (table TOWN).
//
// The control writes the current TOWN rows as "TOWN.CSV" into the temporary folder (one line per
// row in code order: the code, the prefecture's name and the name without the prefecture, comma
// text in Shift-JIS; other programs of the suite read it) and searches that list. The folder is
// shared by every company and process, so writing the file and reading it back into this control
// is one step under a lock that all processes of the suite take; searches then use this control's
// own copy.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "foundation/containers/ss_array.h"
#include "foundation/containers/wz_class_base.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/string.h"
#include "platform/rtl/string_list.h"

namespace wz {

class TPrefectureList;
class TssMunicipalityCode;

// "繩" "檮" "諫" "恵" as "縄" "梼" "諌" "惠", the forms the town list keeps.
String NormalizeVariantKanji(std::u16string_view s);

// One TOWN row; ID and CD are empty for NULL columns.
class TSearchedTown : public TWzClassBase {
  WZ_CLASS(TSearchedTown, TWzClassBase)

public:
  TWzNum ID;
  TWzNum CD;
  String Name;
};

class TSearchedTownList : public TssArray {
  WZ_CLASS(TSearchedTownList, TssArray)

public:
  TSearchedTown* GetObject(int index) const { return static_cast<TSearchedTown*>(TssArray::GetObject(index)); }
  void SetObject(int index, TSearchedTown* item) { TssArray::SetObject(index, item); }
  TSearchedTown* First() { return static_cast<TSearchedTown*>(TssArray::First()); }
  TSearchedTown* Last() { return static_cast<TSearchedTown*>(TssArray::Last()); }
  // The first town of the code or ID, or nil.
  TSearchedTown* CDFind(int32_t CD) const;
  TSearchedTown* IDFind(int32_t ID) const;
  int IndexOfCD(int32_t CD) const;
};

// The municipality list over one file, read on first use.
class TMuniCode : public TWzClassBase {
  WZ_CLASS(TMuniCode, TWzClassBase)

public:
  explicit TMuniCode(String FileName);
  ~TMuniCode() override;

  TssMunicipalityCode& MunicipalityCode();
  // Codes of the local governments the address names, by code.
  std::vector<int32_t> SearchCodes(std::u16string_view addr);
  // The city of a designated city's ward, -1 when the code is none or has no city.
  int32_t GovDesignatedParentCode(int32_t cd);
  bool IsGovDesignated(int32_t cd);
  bool IsGovDesignatedParent(int32_t cd);

private:
  String FFileName;
  std::unique_ptr<TssMunicipalityCode> FMunicipalityCode;
};

// Receives the residence towns and the year-end towns of an address (lists valid for the call)
// and whether the address is the one the search was prepared for.
using TTownSearchedEvent =
    std::function<void(TSearchedTownList& JyushochiTown, TSearchedTownList& NenchoTown, bool IsSame)>;

class TTownSearchCtrl : public TWzClassBase {
  WZ_CLASS(TTownSearchCtrl, TWzClassBase)

public:
  // KanyoDBPath holds TOWN, ComPath the prefectures; tmpPath receives TOWN.CSV.
  TTownSearchCtrl(String KanyoDBPath, String ComPath, String tmpPath);
  ~TTownSearchCtrl() override;
  TTownSearchCtrl(const TTownSearchCtrl&) = delete;
  TTownSearchCtrl& operator=(const TTownSearchCtrl&) = delete;

  // The name of the prefecture numbered Cd div 1000, empty when "prefect" has none. A number
  // outside the prefecture numbers' range raises ERangeError.
  String GetPrefectureName(int32_t Cd);
  String GetNameWithPrefecture(int32_t Cd, const String& Name);
  // Name without any occurrence of the prefecture's name.
  String GetNameWithoutPrefecture(int32_t Cd, const String& Name);

  // Loads the towns and writes TOWN.CSV when it was not written since the last load. True.
  // File errors (a missing temporary folder) and database errors propagate.
  bool MakeCsv();
  // The next MakeCsv reloads the towns and rewrites the file.
  void Reset();
  void InitSearchTown(std::span<const String> AddrStr, bool IsMakeCsv);
  void DoSearchTown(std::span<const String> AddrStr, const TTownSearchedEvent& Event);
  // Towns of the address, and the towns its year-end adjustment goes to; owned by the control.
  TSearchedTownList& GetSearchJyuushochiList(std::span<const String> AddrStr);
  TSearchedTownList& GetSearchNenchoList(std::span<const String> AddrStr);
  // A designated city's ward gives its city (-1 when it has none); any other code itself.
  int32_t CD2GovDesignatedParentCD(int32_t Cd);
  TSearchedTown* CD2GovDesignatedParent(int32_t Cd);
  bool IsGovDesignated(int32_t cd);
  bool IsGovDesignatedParent(int32_t cd);

  String CsvFileName() const;
  // The address parts trimmed and joined.
  static String JoinAddress(std::span<const String> AddrStr);

private:
  void LoadTowns();
  TMuniCode& MuniCode();
  void SearchGovDesignatedList(std::span<const String> AddrStr);
  void SearchGovDesignatedParentList(std::span<const String> AddrStr);
  void CodesToTowns(const TStringList& codes, TSearchedTownList& target);

  TSearchedTownList FAry;  // owns: every current TOWN row by code; freed last
  String FDBPath;
  String FComPath;
  String FTmpPath;
  std::unique_ptr<TPrefectureList> FPrefectureList;
  String FPreAddress;             // the address of the last InitSearchTown
  TStringList FGovDesignatedLst;  // codes the address names
  TStringList FGovDesignatedParentLst;
  std::unique_ptr<TMuniCode> FMuniCode;  // over TOWN.CSV as this control last wrote or read it
  TSearchedTownList FJyuushochiList;
  TSearchedTownList FNenchoList;
  bool FLoaded = false;
  bool FMaked = false;  // TOWN.CSV written since the last load
};

}  // namespace wz
