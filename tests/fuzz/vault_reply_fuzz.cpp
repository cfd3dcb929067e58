// The vault's replies: the JSON text of Inquire turned into numbers, and the date-time text of the
// last deletion date.
#include "fuzz_support.h"
#include "platform/rtl/xml_date_time.h"
#include "records/personal_number/individual_number_converter.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  const String reply = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    auto converter = TIndividualNumberStorageConverterFactory::CreateConverter();
    for (const TIndividualNumber& n : converter->Deserialize(reply)) {
      // What came back goes out again in the next request.
      converter->Serialize(TVorSystemDataInfo(), TIndividualNumberArray{n});
    }
  } catch (const Exception&) {}
  try {
    XmlDateTimeToDateTime(reply);
  } catch (const Exception&) {}
  return 0;
}
