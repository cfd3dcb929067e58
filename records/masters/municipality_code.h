#pragma once
// Japanese local governments (municipalities, the wards of the designated cities and the special
// wards of Tokyo) read from a CSV file, and the search for the local governments an address names.
//
// File: one line per local government, items split by the comma-text rules (commas, and outside
// double quotes blanks and control characters): the 5-digit local-government code, the prefecture's
// name, the municipality's or ward's name (a designated city's ward may start with the city's name).
// A byte-order mark selects UTF-8 or UTF-16, otherwise the bytes are Shift-JIS. A designated city
// must stand before its wards and the special-ward area before the wards of Tokyo.
#include <cstdint>
#include <string_view>

#include "foundation/containers/ss_array.h"
#include "platform/rtl/string.h"

namespace wz {

enum TssGovDesignateKbn {
  gdkSpecialParent,        // the area of the special wards of Tokyo (13100)
  gdkSpecial,              // a special ward of Tokyo
  gdkGovDesignatedParent,  // a designated city
  gdkGovDesignated,        // a ward of a designated city
  gdkNone,
};

// The name or address as matching sees it: through Shift-JIS, without blanks, ケ/ヶ/ｹ as が, ヵ/ｶ as
// か, katakana as hiragana.
String NormalizeMunicipalityName(std::u16string_view s);
// Kind by the structure of the code: 131xx are Tokyo's special wards, a third digit 1 marks a
// designated city and its wards; a ward's name ends with 区.
TssGovDesignateKbn GovDesignateKbnOf(int32_t code, std::u16string_view name);
// The check digit of JIS X 0402 on a 5-digit code.
int32_t MunicipalityCheckDigit(int32_t code);

class TssMunicipalityData : public TObject {
  WZ_CLASS(TssMunicipalityData, TObject)

public:
  TssMunicipalityData(int32_t code, String prefectureName, String municipalityName);

  int32_t PrefectureCode() const { return FPrefectureCode; }
  int32_t MunicipalityCode() const { return FMunicipalityCode; }
  const String& PrefectureName() const { return FPrefectureName; }
  const String& MunicipalityName() const { return FMunicipalityName; }
  TssGovDesignateKbn GovDesignateKbn() const { return FGovDesignateKbn; }
  // The city or special-ward area a ward belongs to; not owned.
  TssMunicipalityData* GovDesignateParent() const { return FGovDesignateParent; }
  bool IsClone4GovDesignated() const { return FIsClone4GovDesignated; }
  const String& MunicipalityName4Compare() const { return FMunicipalityName4Compare; }
  const String& NormalizedMunicipalityName() const { return FNormalizedMunicipalityName; }

  // The prefecture's name and the display name (a designated city's ward with its city's name).
  String DispNameLong() const;
  // The display name; the prefecture's name when that is empty.
  String DispNameShort() const;
  int32_t CheckDigit() const { return MunicipalityCheckDigit(FMunicipalityCode); }

  // Position of the normalized name in a normalized address (1-based), 0 when absent or unnamed.
  int MatchPos(std::u16string_view normalizedAddr) const;
  // The second entry of a designated city's ward, matched with the city's name in front.
  TssMunicipalityData* CloneForGovDesignated() const;

private:
  friend class TssMunicipalityCode;
  String DispName() const;
  void SetName4Compare(String name);

  int32_t FMunicipalityCode;
  String FPrefectureName;
  String FMunicipalityName;
  int32_t FPrefectureCode;
  String FMunicipalityName4Compare;
  String FNormalizedMunicipalityName;
  TssGovDesignateKbn FGovDesignateKbn;
  TssMunicipalityData* FGovDesignateParent = nullptr;
  bool FIsClone4GovDesignated = false;
};

// Entries of TssMunicipalityData; the Target fields serve the per-prefecture groups.
class TssMunicipalityList : public TssArray {
  WZ_CLASS(TssMunicipalityList, TssArray)

public:
  TssMunicipalityData* GetObject(int index) const {
    return static_cast<TssMunicipalityData*>(TssArray::GetObject(index));
  }
  void SetObject(int index, TssMunicipalityData* item) { TssArray::SetObject(index, item); }
  TssMunicipalityData* First() { return static_cast<TssMunicipalityData*>(TssArray::First()); }
  TssMunicipalityData* Last() { return static_cast<TssMunicipalityData*>(TssArray::Last()); }

  void SortByCode();
  void SortByCompareLength();  // longest first

  int32_t FTargetPrefectureCode = -1;
  String FTargetPrefectureName;                                 // normalized
  TssMunicipalityData* FTargetPrimitiveMunicipality = nullptr;  // the group's smallest code
  int32_t FTargetPrimitiveMunicipalityCode = -1;
};

// One group per prefecture; owns the groups, not their entries.
class TssPrefectureList : public TssArray {
  WZ_CLASS(TssPrefectureList, TssArray)

public:
  TssPrefectureList() { SetIsOwner(true); }
  TssMunicipalityList* GetObject(int index) const {
    return static_cast<TssMunicipalityList*>(TssArray::GetObject(index));
  }
  void SetObject(int index, TssMunicipalityList* item) { TssArray::SetObject(index, item); }
  TssMunicipalityList* First() { return static_cast<TssMunicipalityList*>(TssArray::First()); }
  TssMunicipalityList* Last() { return static_cast<TssMunicipalityList*>(TssArray::Last()); }
  // The last group whose prefecture name begins the normalized address, or nil.
  TssMunicipalityList* ExtractList(std::u16string_view normalizedAddr) const;
};

// The loaded file; read once, in the constructor.
class TssMunicipalityCode : public TObject {
  WZ_CLASS(TssMunicipalityCode, TObject)

public:
  // An empty fileName reads "MuniCode.csv" of the common data folder. A missing or unreadable
  // file raises EFOpenError; lines whose first item is no non-negative integer are skipped.
  explicit TssMunicipalityCode(const String& fileName = String());
  ~TssMunicipalityCode() override;
  TssMunicipalityCode(const TssMunicipalityCode&) = delete;
  TssMunicipalityCode& operator=(const TssMunicipalityCode&) = delete;

  // The local governments the address names, by code; owned, valid until the next search. An
  // address that begins with a prefecture and names nothing of it answers the prefecture's
  // smallest code; the earliest match wins, and among those the longest name.
  TssMunicipalityList* Search(std::u16string_view AddrStr);
  // The first entry of DispList with the code, or nil.
  TssMunicipalityData* FindByCode(int32_t code) const;

  // The entries without the clones, by code.
  const TssMunicipalityList& DispList() const { return FDispList; }
  bool GetGovernmentDesignatedParent() const { return FGetGovernmentDesignatedParent; }
  // Set: a search answers a designated city's ward's city instead of the ward.
  void SetGetGovernmentDesignatedParent(bool value) { FGetGovernmentDesignatedParent = value; }

private:
  void LoadFromCsv(const String& fileName);
  void BuildLists();
  void SearchList(const TssMunicipalityList& list, std::u16string_view normalizedAddr);

  TssMunicipalityList FMunicipalityList;  // every entry and the clones, longest name first; owns
  TssMunicipalityList FDispList;
  TssPrefectureList FPrefectureList;
  TssMunicipalityList FRetList;
  bool FGetGovernmentDesignatedParent = false;
};

}  // namespace wz
