/*
 * Finds the municipality that a free-form address names, using a table loaded from a CSV file. The
 * constructor loads the rows, linking wards to the parent row above them, and then derives a
 * display list by code and one group per prefecture. Search normalises the address just as the
 * stored names were, narrows to a prefecture when the address begins with one, and ranks entries
 * by place and length of the match. FMunicipalityList is made owner of the entries that the other
 * lists share. Search returns the member FRetList, so a result lasts only until the next call.
 */
#include "records/masters/municipality_code.h"

#include <optional>
#include <string>

#include "foundation/strings/kana_conversion.h"
#include "foundation/strings/string_routines.h"
#include "foundation/system/common_folder.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/text_encoding.h"
#include "platform/win/file_names.h"
#include "platform/win/file_stream.h"

namespace wz {

namespace {

String ReadTextFile(const String& fileName) {
  // Denying writers keeps the size taken below valid for the read.
  TFileStream in(fileName, fmOpenRead | fmShareDenyWrite);
  const int64_t size = in.Size();
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0) in.ReadBuffer(bytes.data(), static_cast<int32_t>(size));
  return DecodeTextBytes(bytes);
}

// A short row gives empty text for the columns it lacks, so the loader needs no count check.
String ItemOf(const TStringList& items, int index) { return index < items.Count() ? ZenTrim(items[index]) : String(); }

}  // namespace

String NormalizeMunicipalityName(std::u16string_view s) {
  String text = FromAnsi(ToAnsi(s));
  // The kana have no letter case, so these replacements are the same with or without it.
  static constexpr std::u16string_view kReplacements[][2] = {
      {u"\u3000", u""}, {u" ", u""}, {u"ケ", u"が"}, {u"ヶ", u"が"}, {u"ヵ", u"か"}, {u"ｹ", u"が"}, {u"ｶ", u"か"},
  };
  // This has to precede KataToHira, which would turn ケ into け. As it is, 茅ヶ崎市 and 茅ケ崎市 both become
  // 茅が崎市.
  for (const auto& r : kReplacements) ReplaceAll(text, r[0], r[1]);
  return KataToHira(text);
}

TssGovDesignateKbn GovDesignateKbnOf(int32_t code, std::u16string_view name) {
  const bool ward = !name.empty() && name.back() == u'区';
  // 131 is tested first because it would also pass the next test, 131 % 10 being 1. Code 13101
  // with a name in 区 is gdkSpecial, while 14101 gives 141, whose last digit 1 makes it
  // gdkGovDesignated.
  if (code / 100 == 131) return ward ? gdkSpecial : gdkSpecialParent;
  if ((code / 100) % 10 == 1) return ward ? gdkGovDesignated : gdkGovDesignatedParent;
  return gdkNone;
}

int32_t MunicipalityCheckDigit(int32_t code) {
  // Weights 2 to 6 from the right, over the five digits of the code.
  int32_t sum = 0;
  int32_t rest = code;
  for (int32_t weight = 2; weight <= 6; ++weight) {
    sum += (rest % 10) * weight;
    rest /= 10;
  }
  // For 13101 the sum is 1*2 + 0*3 + 1*4 + 3*5 + 1*6 = 27, so r is 5 and the digit 6. The final
  // modulo folds two-digit results: r = 1 gives 10 and then 0, r = 0 gives 11 and then 1.
  const int32_t r = sum % 11;
  return (11 - r) % 10;
}

// The kind is taken from the member because the parameter has been moved from by then;
// FMunicipalityName must therefore stay declared before FGovDesignateKbn.
TssMunicipalityData::TssMunicipalityData(int32_t code, String prefectureName, String municipalityName)
    : FMunicipalityCode(code),
      FPrefectureName(std::move(prefectureName)),
      FMunicipalityName(std::move(municipalityName)),
      FPrefectureCode(code / 1000),
      FGovDesignateKbn(GovDesignateKbnOf(code, FMunicipalityName)) {
  SetName4Compare(FMunicipalityName);
}

// Keeps the compare name and its normalised form in step. FMunicipalityName is left alone, so an
// entry can match by a text other than the one it shows.
void TssMunicipalityData::SetName4Compare(String name) {
  FMunicipalityName4Compare = std::move(name);
  FNormalizedMunicipalityName = NormalizeMunicipalityName(FMunicipalityName4Compare);
}

String TssMunicipalityData::DispName() const {
  // Loading cuts the city's name off such a ward, so it is put back for display.
  if (FGovDesignateKbn == gdkGovDesignated && FGovDesignateParent != nullptr)
    return FGovDesignateParent->MunicipalityName() + FMunicipalityName;
  return FMunicipalityName;
}

String TssMunicipalityData::DispNameLong() const { return FPrefectureName + DispName(); }

String TssMunicipalityData::DispNameShort() const {
  String name = DispName();
  return name.empty() ? FPrefectureName : name;
}

int TssMunicipalityData::MatchPos(std::u16string_view normalizedAddr) const {
  // A row without a municipality name never matches as one; 0 also means not found, as positions
  // count from 1.
  if (FMunicipalityName.empty()) return 0;
  return PosStr(FNormalizedMunicipalityName, normalizedAddr);
}

// The clone is compared by city and ward together, so an address with both matches it as one
// longer name, while the original still matches the ward alone. The caller takes ownership.
TssMunicipalityData* TssMunicipalityData::CloneForGovDesignated() const {
  auto* clone = new TssMunicipalityData(*this);
  clone->SetName4Compare(FGovDesignateParent != nullptr ? FGovDesignateParent->MunicipalityName() + FMunicipalityName
                                                        : FMunicipalityName);
  clone->FIsClone4GovDesignated = true;
  return clone;
}

void TssMunicipalityList::SortByCode() {
  Sort([](TObject* a, TObject* b) {
    const int32_t ca = static_cast<TssMunicipalityData*>(a)->MunicipalityCode();
    const int32_t cb = static_cast<TssMunicipalityData*>(b)->MunicipalityCode();
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
  });
}

void TssMunicipalityList::SortByCompareLength() {
  Sort([](TObject* a, TObject* b) {
    const size_t la = static_cast<TssMunicipalityData*>(a)->MunicipalityName4Compare().size();
    const size_t lb = static_cast<TssMunicipalityData*>(b)->MunicipalityName4Compare().size();
    return la > lb ? -1 : (la < lb ? 1 : 0);
  });
}

TssMunicipalityList* TssPrefectureList::ExtractList(std::u16string_view normalizedAddr) const {
  TssMunicipalityList* found = nullptr;
  for (int i = 0; i < Count(); ++i) {
    TssMunicipalityList* group = GetObject(i);
    // Only a name at the very start of the address counts; if several fit, the last group wins.
    if (PosStr(group->FTargetPrefectureName, normalizedAddr) == 1) found = group;
  }
  return found;
}

TssMunicipalityCode::TssMunicipalityCode(const String& fileName) {
  FMunicipalityList.SetIsOwner(true);
  LoadFromCsv(fileName.empty() ? IncludeTrailingPathDelimiter(GetCommonFolder()->DataFolder()) + u"MuniCode.csv"
                               : fileName);
  // The lists are derived from the loaded entries, so this must follow LoadFromCsv.
  BuildLists();
}

TssMunicipalityCode::~TssMunicipalityCode() = default;

void TssMunicipalityCode::LoadFromCsv(const String& fileName) {
  TStringList lines;
  lines.SetText(ReadTextFile(fileName));
  TStringList items;
  // The latest parent row seen, which the file must therefore place before its wards. An ordinary
  // municipality ends its reach.
  TssMunicipalityData* parent = nullptr;
  for (int i = 0; i < lines.Count(); ++i) {
    items.SetCommaText(lines[i]);
    int32_t code = 0;
    // Rows that do not start with a number of 0 or more, such as a heading, are skipped and leave
    // parent as it was.
    if (!TryStrToInt(ItemOf(items, 0), code) || code < 0) continue;
    auto* entry = new TssMunicipalityData(code, ItemOf(items, 1), ItemOf(items, 2));
    const TssGovDesignateKbn kind = entry->GovDesignateKbn();
    if ((kind == gdkSpecial || kind == gdkGovDesignated) && parent != nullptr) {
      // Under 横浜市, the name 横浜市鶴見区 has at = 1 and loses three characters, leaving 鶴見区. Written as
      // 鶴見区 alone it has at = 0 and no 市, and is linked unchanged.
      String name = entry->FMunicipalityName;
      const int at = PosStr(parent->MunicipalityName(), name);
      // A ward written with another city's name belongs to that city, which the list lacks (a
      // company's town list may hold one designated city's wards without the city): no parent.
      if (at > 0 || kind == gdkSpecial || PosStr(u"市", name) == 0) {
        if (at > 0) DeleteStr(name, at, static_cast<int>(parent->MunicipalityName().size()));
        entry->FMunicipalityName = name;
        entry->SetName4Compare(name);
        entry->FGovDesignateParent = parent;
      }
    }
    FMunicipalityList.Add(entry);
    switch (kind) {
      case gdkSpecialParent:
      case gdkGovDesignatedParent: parent = entry; break;
      case gdkGovDesignated:
        // Without its city a clone would match exactly like the ward and only repeat it.
        if (entry->GovDesignateParent() != nullptr) FMunicipalityList.Add(entry->CloneForGovDesignated());
        break;
      case gdkNone: parent = nullptr; break;
      case gdkSpecial: break;
    }
  }
  FMunicipalityList.SortByCompareLength();
}

void TssMunicipalityCode::BuildLists() {
  TssMunicipalityList byCode;
  for (int i = 0; i < FMunicipalityList.Count(); ++i) {
    TssMunicipalityData* entry = FMunicipalityList.GetObject(i);
    byCode.Add(entry);
    // A clone has its ward's code, so leaving it out lets FindByCode return the ward itself.
    if (!entry->IsClone4GovDesignated()) FDispList.Add(entry);
  }
  FDispList.SortByCode();
  // Sorting puts a prefecture's entries side by side, so a change of prefecture code is enough to
  // start a group.
  byCode.SortByCode();
  TssMunicipalityList* group = nullptr;
  for (int i = 0; i < byCode.Count(); ++i) {
    TssMunicipalityData* entry = byCode.GetObject(i);
    if (group == nullptr || group->FTargetPrefectureCode != entry->PrefectureCode()) {
      group = new TssMunicipalityList;
      group->FTargetPrefectureCode = entry->PrefectureCode();
      group->FTargetPrefectureName = NormalizeMunicipalityName(entry->PrefectureName());
      // The lowest code stands for the prefecture: with rows 13000 and 13101 it is 13000.
      group->FTargetPrimitiveMunicipality = entry;
      group->FTargetPrimitiveMunicipalityCode = entry->MunicipalityCode();
      FPrefectureList.Add(group);
    }
    group->Add(entry);
  }
  for (int i = 0; i < FPrefectureList.Count(); ++i) FPrefectureList.GetObject(i)->SortByCompareLength();
}

namespace {

// Key of a match: P * 1000 - length + 1000, so the earliest place wins and then the longest name;
// nothing for an entry the address does not name.
std::optional<int64_t> MatchKey(const TssMunicipalityData& entry, std::u16string_view normalizedAddr) {
  const int p = entry.MatchPos(normalizedAddr);
  if (p <= 0) return std::nullopt;
  // At place 4, names of 3 and 6 characters get 4997 and 4994, so the longer wins; at place 5 the
  // longer one gets 5994 and loses to both. This holds while names stay under 1000 characters.
  return int64_t{p} * 1000 - static_cast<int64_t>(entry.MunicipalityName4Compare().size()) + 1000;
}

}  // namespace

void TssMunicipalityCode::SearchList(const TssMunicipalityList& list, std::u16string_view normalizedAddr) {
  std::optional<int64_t> best;
  for (int i = 0; i < list.Count(); ++i) {
    const std::optional<int64_t> key = MatchKey(*list.GetObject(i), normalizedAddr);
    if (key && (!best || *key < *best)) best = key;
  }
  // Without a match FRetList keeps what Search put there, the prefecture's own entry.
  if (!best) return;
  FRetList.Clear();
  for (int i = 0; i < list.Count(); ++i) {
    TssMunicipalityData* entry = list.GetObject(i);
    // Every entry sharing the best key is kept, so equal names in different prefectures are
    // returned together.
    if (MatchKey(*entry, normalizedAddr) != best) continue;
    if (FGetGovernmentDesignatedParent && entry->GovDesignateKbn() == gdkGovDesignated &&
        entry->GovDesignateParent() != nullptr)
      entry = entry->GovDesignateParent();
    FRetList.Add(entry);
  }
}

TssMunicipalityList* TssMunicipalityCode::Search(std::u16string_view AddrStr) {
  FRetList.Clear();
  const String addr = NormalizeMunicipalityName(AddrStr);
  if (TssMunicipalityList* group = FPrefectureList.ExtractList(addr)) {
    FRetList.Add(group->FTargetPrimitiveMunicipality);
    SearchList(*group, addr);
  } else {
    // Without a leading prefecture name the entries of all prefectures compete.
    SearchList(FMunicipalityList, addr);
  }
  FRetList.SortByCode();
  return &FRetList;
}

TssMunicipalityData* TssMunicipalityCode::FindByCode(int32_t code) const {
  for (int i = 0; i < FDispList.Count(); ++i)
    if (FDispList.GetObject(i)->MunicipalityCode() == code) return FDispList.GetObject(i);
  return nullptr;
}

}  // namespace wz
