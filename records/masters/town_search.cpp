/*
 * Finds the TOWN rows an address names by sending the table through a CSV file: the rows are
 * loaded, written out, read back as a municipality list and searched, and the codes found are
 * mapped back to the loaded rows. FLoaded and FMaked guard the first two steps, so repeated
 * searches reuse the rows and the list until Reset. The result lists only borrow their towns from
 * FAry, so a reload invalidates towns handed out earlier. InitSearchTown has to come before
 * DoSearchTown, which doesn't refresh the file before it searches.
 */
#include "records/masters/town_search.h"

#include <climits>

#include "dbaccess/wz_query.h"
#include "foundation/io/csv_data.h"
#include "foundation/strings/string_routines.h"
#include "platform/data/field.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/sys_error.h"
#include "platform/win/file_system.h"
#include "platform/win/named_semaphore.h"
#include "records/base/exp_item_base.h"
#include "records/masters/municipality_code.h"
#include "records/masters/prefecture_list.h"

namespace wz {

namespace {

constexpr char16_t kTownCsv[] = u"TOWN.CSV";
constexpr char16_t kSpecialWardArea[] = u"特別区部";
constexpr int32_t kSpecialWardAreaCode = 13100;
// Writing TOWN.CSV and reading it back take this lock in every process of the suite. The holder
// only writes or reads one small file, and the system returns the lock of a holder that dies.
constexpr char16_t kTownCsvLock[] = u"Wz2TownSearch_TOWN.CSV";
constexpr uint32_t kTownCsvLockWait = 30000;

class TTownCsvLock {
public:
  // A semaphore with a count of one admits one holder at a time. When opening or waiting fails,
  // the constructor throws and the destructor never runs, so a lock that was not obtained is not
  // released.
  explicit TTownCsvLock(const String& fileName) {
    if (!FSemaphore.Open(kTownCsvLock, 1, 1) || !FSemaphore.Wait(kTownCsvLockWait))
      throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + SysErrorMessage(ERROR_SHARING_VIOLATION));
  }
  ~TTownCsvLock() { FSemaphore.Release(); }
  TTownCsvLock(const TTownCsvLock&) = delete;
  TTownCsvLock& operator=(const TTownCsvLock&) = delete;

private:
  NamedSemaphore FSemaphore;
};

}  // namespace

String NormalizeVariantKanji(std::u16string_view s) {
  String text(s);
  // Kanji have no letter case: the replacements are the same with or without it.
  static constexpr std::u16string_view kVariants[][2] = {
      {u"繩", u"縄"}, {u"檮", u"梼"}, {u"諫", u"諌"}, {u"恵", u"惠"}};
  // No replacement yields a character that another pair looks for, so their order doesn't matter.
  // The CSV names and the searched address must both pass through here, or they would not match.
  for (const auto& v : kVariants) ReplaceAll(text, v[0], v[1]);
  return text;
}

TSearchedTown* TSearchedTownList::CDFind(int32_t CD) const {
  const int i = IndexOfCD(CD);
  return i < 0 ? nullptr : GetObject(i);
}

TSearchedTown* TSearchedTownList::IDFind(int32_t ID) const {
  for (int i = 0; i < Count(); ++i)
    if (!GetObject(i)->ID.IsNull() && GetObject(i)->ID.AsInteger() == ID) return GetObject(i);
  return nullptr;
}

int TSearchedTownList::IndexOfCD(int32_t CD) const {
  // A NULL code is tested first, so it can't match any number, not even 0.
  for (int i = 0; i < Count(); ++i)
    if (!GetObject(i)->CD.IsNull() && GetObject(i)->CD.AsInteger() == CD) return i;
  return -1;
}

TMuniCode::TMuniCode(String FileName) : FFileName(std::move(FileName)) {}

TMuniCode::~TMuniCode() = default;

TssMunicipalityCode& TMuniCode::MunicipalityCode() {
  // The pointer is set only after the file was read; if reading throws, the next call tries again.
  if (!FMunicipalityCode) FMunicipalityCode = std::make_unique<TssMunicipalityCode>(FFileName);
  return *FMunicipalityCode;
}

std::vector<int32_t> TMuniCode::SearchCodes(std::u16string_view addr) {
  std::vector<int32_t> codes;
  const TssMunicipalityList* found = MunicipalityCode().Search(addr);
  // The found list belongs to the municipality object and lasts only until its next search, so the
  // codes are copied out.
  for (int i = 0; i < found->Count(); ++i) codes.push_back(found->GetObject(i)->MunicipalityCode());
  return codes;
}

int32_t TMuniCode::GovDesignatedParentCode(int32_t cd) {
  const TssMunicipalityData* entry = MunicipalityCode().FindByCode(cd);
  return entry != nullptr && entry->GovDesignateParent() != nullptr ? entry->GovDesignateParent()->MunicipalityCode()
                                                                    : -1;
}

bool TMuniCode::IsGovDesignated(int32_t cd) {
  const TssMunicipalityData* entry = MunicipalityCode().FindByCode(cd);
  return entry != nullptr && entry->GovDesignateKbn() == gdkGovDesignated;
}

bool TMuniCode::IsGovDesignatedParent(int32_t cd) {
  const TssMunicipalityData* entry = MunicipalityCode().FindByCode(cd);
  return entry != nullptr && entry->GovDesignateKbn() == gdkGovDesignatedParent;
}

TTownSearchCtrl::TTownSearchCtrl(String KanyoDBPath, String ComPath, String tmpPath)
    : FDBPath(std::move(KanyoDBPath)), FComPath(std::move(ComPath)), FTmpPath(std::move(tmpPath)) {
  FAry.SetIsOwner(true);
  FGovDesignatedParentLst.SetSorted(true);
}

TTownSearchCtrl::~TTownSearchCtrl() = default;

String TTownSearchCtrl::CsvFileName() const { return Format(u"%s\\%s", {FTmpPath, String(kTownCsv)}); }

String TTownSearchCtrl::GetPrefectureName(int32_t Cd) {
  if (!FPrefectureList) FPrefectureList = std::make_unique<TPrefectureList>(FComPath);
  // The prefecture number is what precedes the last three digits: 13101 gives 13.
  const int32_t number = Cd / 1000;
  // Checked before narrowing, because 65549 would wrap to 13 in 16 bits and return the wrong
  // prefecture's name.
  if (number < SHRT_MIN || number > SHRT_MAX) throw ERangeError(u"Range check error");
  return FPrefectureList->Find(static_cast<int16_t>(number)).Name;
}

String TTownSearchCtrl::GetNameWithoutPrefecture(int32_t Cd, const String& Name) {
  String name = Name;
  const String prefecture = GetPrefectureName(Cd);
  if (!prefecture.empty()) ReplaceAll(name, prefecture, u"");
  return name;
}

// Removes the prefecture before adding it, so a name that already carries it doesn't get it twice:
// with 東京都 as prefecture 13, both 港区 and 東京都港区 become 東京都港区.
String TTownSearchCtrl::GetNameWithPrefecture(int32_t Cd, const String& Name) {
  return GetPrefectureName(Cd) + GetNameWithoutPrefecture(Cd, Name);
}

void TTownSearchCtrl::LoadTowns() {
  if (FLoaded) return;
  FAry.Clear();
  TwzQuery qry;
  qry.SetDatabaseName(FDBPath);
  // The order by CD carries over to the CSV, where the municipality list needs a designated city
  // before its wards, such as 14100 before 14101.
  qry.SQL().Add(Format(u"SELECT * FROM %s WHERE %s = :MAXLONG ORDER BY %s", {u"TOWN", u"EXTRACTNO", u"CD"}));
  qry.ParamByName(u"MAXLONG").SetAsInteger(MaxLong);
  qry.Open();
  while (!qry.Eof()) {
    auto* town = new TSearchedTown;
    // Added before its fields are read, so the owning list frees the town if a column access
    // throws.
    FAry.Add(town);
    for (auto [column, num] : {std::pair{u"ID", &town->ID}, std::pair{u"CD", &town->CD}}) {
      const TField* f = qry.FieldByName(column);
      if (!f->IsNull()) num->SetAsInteger(f->AsInteger());
    }
    town->Name = qry.FieldByName(u"NAME")->AsString();
    qry.Next();
  }
  qry.Close();
  // Set only after the last row; a load that fails halfway starts again from an empty list. New
  // rows also make the written file stale, hence the cleared FMaked.
  FLoaded = true;
  FMaked = false;
}

bool TTownSearchCtrl::MakeCsv() {
  // Comes before the test of FMaked, because a reload clears that flag.
  LoadTowns();
  if (FMaked) return true;
  TssCSVData csv;
  for (int i = 0; i < FAry.Count(); ++i) {
    const TSearchedTown* town = FAry.GetObject(i);
    // A town without a code names no local government; its line would stop every search.
    if (town->CD.IsNull()) continue;
    const int32_t cd = town->CD.AsInteger();
    csv.PutCsvStr(IntToStr(cd));
    csv.PutCsvStr(NormalizeVariantKanji(GetPrefectureName(cd)));
    // The special-ward area gets a fixed name, whatever TOWN calls it.
    csv.PutCsvStr(cd == kSpecialWardAreaCode ? String(kSpecialWardArea)
                                             : NormalizeVariantKanji(GetNameWithoutPrefecture(cd, town->Name)));
    csv.PutCsvEol();
  }
  const String fileName = CsvFileName();
  TTownCsvLock lock(fileName);
  if (DirectoryExists(FTmpPath)) DeleteFile(fileName);
  csv.SaveToFile(fileName);
  // Read back before another process can replace the file.
  FMuniCode = std::make_unique<TMuniCode>(fileName);
  // TMuniCode reads its file on first use; this call forces the read while the lock is still held.
  FMuniCode->MunicipalityCode();
  FMaked = true;
  return true;
}

// Only the flags change here: loaded towns and the current municipality list stay usable until the
// next load and MakeCsv.
void TTownSearchCtrl::Reset() {
  FLoaded = false;
  FMaked = false;
}

TMuniCode& TTownSearchCtrl::MuniCode() {
  if (!FMuniCode) {
    // Without MakeCsv the search takes whatever TOWN.CSV lies in the folder, read whole.
    const String fileName = CsvFileName();
    TTownCsvLock lock(fileName);
    auto muni = std::make_unique<TMuniCode>(fileName);
    muni->MunicipalityCode();
    // Stored only after a complete read, so a failure leaves no half-prepared list behind.
    FMuniCode = std::move(muni);
  }
  return *FMuniCode;
}

String TTownSearchCtrl::JoinAddress(std::span<const String> AddrStr) {
  String joined;
  for (const String& part : AddrStr) joined += ZenTrim(part);
  return joined;
}

void TTownSearchCtrl::SearchGovDesignatedList(std::span<const String> AddrStr) {
  FGovDesignatedLst.Clear();
  for (int32_t code : MuniCode().SearchCodes(NormalizeVariantKanji(JoinAddress(AddrStr))))
    FGovDesignatedLst.Add(IntToStr(code));
}

void TTownSearchCtrl::SearchGovDesignatedParentList(std::span<const String> AddrStr) {
  SearchGovDesignatedList(AddrStr);
  TStringList parents;
  parents.SetSorted(true);
  // Wards of one city collapse into a single entry: 14101 and 14102 both give 14100. Ignoring
  // duplicates works only on a sorted list, and the order is that of text, so 13100 stands before
  // 2201.
  parents.SetDuplicates(TDuplicates::dupIgnore);
  for (int i = 0; i < FGovDesignatedLst.Count(); ++i)
    parents.Add(IntToStr(CD2GovDesignatedParentCD(StrToInt(FGovDesignatedLst[i]))));
  FGovDesignatedParentLst.Assign(parents);
}

void TTownSearchCtrl::CodesToTowns(const TStringList& codes, TSearchedTownList& target) {
  LoadTowns();
  target.Clear();
  // Codes without a loaded TOWN row are dropped, among them the -1 of a ward that has no city, so
  // the result can be shorter than the code list.
  for (int i = 0; i < codes.Count(); ++i)
    if (TSearchedTown* town = FAry.CDFind(StrToInt(codes[i]))) target.Add(town);
}

TSearchedTownList& TTownSearchCtrl::GetSearchJyuushochiList(std::span<const String> AddrStr) {
  MakeCsv();
  SearchGovDesignatedList(AddrStr);
  CodesToTowns(FGovDesignatedLst, FJyuushochiList);
  return FJyuushochiList;
}

TSearchedTownList& TTownSearchCtrl::GetSearchNenchoList(std::span<const String> AddrStr) {
  MakeCsv();
  SearchGovDesignatedParentList(AddrStr);
  CodesToTowns(FGovDesignatedParentLst, FNenchoList);
  return FNenchoList;
}

void TTownSearchCtrl::InitSearchTown(std::span<const String> AddrStr, bool IsMakeCsv) {
  if (IsMakeCsv) Reset();
  MakeCsv();
  // Remembered only once the file is ready, for the comparison in DoSearchTown.
  FPreAddress = JoinAddress(AddrStr);
}

void TTownSearchCtrl::DoSearchTown(std::span<const String> AddrStr, const TTownSearchedEvent& Event) {
  if (Event) {
    const bool same = JoinAddress(AddrStr) == FPreAddress;
    TSearchedTownList jyushochi, nencho;
    SearchGovDesignatedParentList(AddrStr);
    CodesToTowns(FGovDesignatedLst, jyushochi);
    CodesToTowns(FGovDesignatedParentLst, nencho);
    Event(jyushochi, nencho, same);
  }
  // Cleared even without a handler, so one preparation serves one search: repeating the call with
  // the same non-empty address reports IsSame as false.
  FPreAddress.clear();
}

int32_t TTownSearchCtrl::CD2GovDesignatedParentCD(int32_t Cd) {
  MakeCsv();
  // Only wards of designated cities are mapped: 14101 gives 14100, while 14100 itself and the
  // Tokyo ward 13101 come back unchanged.
  return MuniCode().IsGovDesignated(Cd) ? MuniCode().GovDesignatedParentCode(Cd) : Cd;
}

TSearchedTown* TTownSearchCtrl::CD2GovDesignatedParent(int32_t Cd) {
  const int32_t cd = CD2GovDesignatedParentCD(Cd);
  return cd == -1 ? nullptr : FAry.CDFind(cd);
}

bool TTownSearchCtrl::IsGovDesignated(int32_t cd) {
  MakeCsv();
  return MuniCode().IsGovDesignated(cd);
}

bool TTownSearchCtrl::IsGovDesignatedParent(int32_t cd) {
  MakeCsv();
  return MuniCode().IsGovDesignatedParent(cd);
}

}  // namespace wz
