// The municipality list over any file (MuniCode.csv, or the TOWN.CSV the town search reads back):
// loaded, every entry asked after, and addresses searched, among them the file's own lines.
#include "fuzz_support.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/text_encoding.h"
#include "records/masters/municipality_code.h"
#include "records/masters/town_search.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  // The same bytes serve twice, as the list file and, decoded, as a source of search texts.
  const String file = u"C:\\VOR\\Tmp\\TOWN.CSV";
  fuzz::WriteInput(file, data, size);
  TStringList lines;
  lines.SetText(DecodeTextBytes(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::vector<String> addresses = {u"", u"東京都千代田区", u"北海道札幌市中央区北1条", u"大阪府大阪市北区",
                                   u"神奈川県"};
  // At most eight lines are added to the five fixed addresses, so a long file cannot multiply the
  // searches.
  for (int i = 0; i < lines.Count() && i < 8; ++i) addresses.push_back(lines[i]);
  try {
    TMuniCode towns(file);
    for (const String& a : addresses)
      for (int32_t cd : towns.SearchCodes(a)) {
        // These take codes the search itself returned, so they must cope with whatever numbers the
        // file held.
        towns.GovDesignatedParentCode(cd);
        towns.IsGovDesignated(cd);
        towns.IsGovDesignatedParent(cd);
      }
    TssMunicipalityCode& list = towns.MunicipalityCode();
    for (int i = 0; i < list.DispList().Count(); ++i) {
      const TssMunicipalityData* entry = list.DispList().GetObject(i);
      entry->DispNameLong();
      entry->DispNameShort();
      entry->CheckDigit();
      // Only a missing result counts, so entries sharing a code pass. Stuck aborts instead of
      // throwing, so the catch below cannot hide it.
      if (list.FindByCode(entry->MunicipalityCode()) == nullptr) fuzz::Stuck("an entry its code does not find");
    }
    // The searches run again because this switch is set on the list after the first round.
    list.SetGetGovernmentDesignatedParent(true);
    for (const String& a : addresses) list.Search(a);
  } catch (const Exception&) {}
  return 0;
}
