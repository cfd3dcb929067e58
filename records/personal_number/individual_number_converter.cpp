/*
 * Turns requests to the number vault into one-line JSON text and its replies back into pairs of
 * key and number. Each Serialize overload assembles an object from pieces, and a piece that fails
 * raises EVORNRVHostException with its own code, which tells the caller what could not be built.
 * Deserialize reports a badly shaped reply with a plain Exception instead. The base converter's
 * methods only throw; the factory hands out the JSON converter.
 */
#include "records/personal_number/individual_number_converter.h"

#include <nlohmann/json.hpp>

#include "records/personal_number/individual_number_errors.h"

namespace wz {

namespace {

// Members keep the order they are added in.
using Json = nlohmann::ordered_json;

// Characters outside ASCII stay unescaped, and invalid UTF-8 is replaced instead of making the
// dump throw, since this step runs outside Piece and has no client code of its own.
String Dump(const Json& j) { return FromUtf8(j.dump(-1, ' ', false, Json::error_handler_t::replace)); }

// Builds one piece; any failure becomes the client code of that piece.
template <class Build>
Json Piece(int32_t code, Build build) {
  try {
    return build();
  } catch (...) {
    // The original exception is dropped here; only the code reaches the caller.
    throw EVORNRVHostException(code);
  }
}

Json SystemDataInfoToJson(const TVorSystemDataInfo& info) {
  return Piece(kContextNotBuilt, [&] {
    Json j = Json::object();
    j["AoCode"] = ToUtf8(info.FAoCode);
    j["CcCode"] = ToUtf8(info.FCcCode);
    j["OrganizationCode"] = ToUtf8(info.FOrganizationCode);
    j["SystemId"] = ToUtf8(info.FSystemId);
    j["LocalStoreDirectoryPath"] = ToUtf8(info.FLocalStoreDirectoryPath);
    return j;
  });
}

Json IndividualNumberToJson(const TIndividualNumber& number) {
  return Piece(kNumberNotBuilt, [&] {
    Json j = Json::object();
    j["KeyGuid"] = ToUtf8(number.FKeyGuid);
    j["Value"] = ToUtf8(number.FValue);
    return j;
  });
}

Json IndividualNumbersToJson(const TIndividualNumberArray& numbers) {
  Json list = Json::array();
  for (const TIndividualNumber& n : numbers) {
    // Built outside the Piece below, so a bad entry keeps kNumberNotBuilt. Inside it, the outer
    // handler would replace that code with kNumbersNotBuilt, which stands for a failed append
    // only.
    Json item = IndividualNumberToJson(n);
    Piece(kNumbersNotBuilt, [&] {
      list.push_back(std::move(item));
      // Piece expects a Json result; this empty one is discarded, as the list is changed through
      // the reference.
      return Json();
    });
  }
  return list;
}

Json KeyGuidsToJson(const std::vector<String>& keyGuids) {
  return Piece(kKeyGuidsNotBuilt, [&] {
    Json list = Json::array();
    for (const String& g : keyGuids) list.push_back(ToUtf8(g));
    return list;
  });
}

// The reply as the vault's 7-bit text: a character outside ASCII becomes "?".
std::string AsciiOf(const String& text) {
  std::string out;
  out.reserve(text.size());
  // Works per UTF-16 unit, so a surrogate pair becomes two question marks. Characters written as
  // JSON escapes are ASCII here and survive until the parser decodes them.
  for (char16_t c : text) out.push_back(c < 0x80 ? char(c) : '?');
  return out;
}

String MemberText(const Json& item, const char* name) {
  auto it = item.find(name);
  if (it == item.end()) throw Exception(u"vault reply: an entry lacks " + AsciiToString(name));
  // A string gives its content without quotes; any other type gives its JSON text, so the number
  // 12 becomes "12" and null becomes "null".
  return FromUtf8(it->is_string() ? it->get<std::string>() : it->dump());
}

// Being noreturn lets the base methods below have a return type but no return statement.
[[noreturn]] void NotOverridden() {
  throw Exception(u"当関数は直接呼び出すことはできません。継承先でオーバーライドしてください。");
}

}  // namespace

String TIndividualNumberStorageConverter::Serialize(const TVorSystemDataInfo&) { NotOverridden(); }
String TIndividualNumberStorageConverter::Serialize(const TVorSystemDataInfo&, bool) { NotOverridden(); }
String TIndividualNumberStorageConverter::Serialize(const TVorSystemDataInfo&, const std::vector<String>&) {
  NotOverridden();
}
String TIndividualNumberStorageConverter::Serialize(const TVorSystemDataInfo&, const TIndividualNumberArray&) {
  NotOverridden();
}
String TIndividualNumberStorageConverter::Serialize(const TVorSystemDataInfo&, const TVorSystemDataInfo&) {
  NotOverridden();
}
TIndividualNumberArray TIndividualNumberStorageConverter::Deserialize(const String&) { NotOverridden(); }

String TIndividualNumberStorageJsonConverter::Serialize(const TVorSystemDataInfo& info) {
  Json j = Json::object();
  j["VorSystemDataInfo"] = SystemDataInfoToJson(info);
  return Dump(j);
}

String TIndividualNumberStorageJsonConverter::Serialize(const TVorSystemDataInfo& info, bool cooperatesYkl) {
  Json j = Json::object();
  j["VorSystemDataInfo"] = SystemDataInfoToJson(info);
  j["CooperatesYkl"] = cooperatesYkl;
  return Dump(j);
}

String TIndividualNumberStorageJsonConverter::Serialize(const TVorSystemDataInfo& info,
                                                        const std::vector<String>& keyGuids) {
  Json j = Json::object();
  j["VorSystemDataInfo"] = SystemDataInfoToJson(info);
  j["KeyGuids"] = KeyGuidsToJson(keyGuids);
  return Dump(j);
}

String TIndividualNumberStorageJsonConverter::Serialize(const TVorSystemDataInfo& info,
                                                        const TIndividualNumberArray& numbers) {
  Json j = Json::object();
  j["VorSystemDataInfo"] = SystemDataInfoToJson(info);
  j["IndividualNumbers"] = IndividualNumbersToJson(numbers);
  return Dump(j);
}

String TIndividualNumberStorageJsonConverter::Serialize(const TVorSystemDataInfo& before,
                                                        const TVorSystemDataInfo& after) {
  Json j = Json::object();
  // Both sides use the same builder, so a failure in either raises the same code; the two member
  // names alone tell old from new.
  j["BeforeVorSystemDataInfo"] = SystemDataInfoToJson(before);
  j["AfterVorSystemDataInfo"] = SystemDataInfoToJson(after);
  return Dump(j);
}

TIndividualNumberArray TIndividualNumberStorageJsonConverter::Deserialize(const String& reply) {
  TIndividualNumberArray result;
  const Json j = Json::parse(AsciiOf(reply), nullptr, false);
  // Text that doesn't parse, an empty reply included, counts as a reply without numbers, just like
  // an object that lacks IndividualNumbers. Valid JSON of the wrong shape throws instead.
  if (j.is_discarded()) return result;
  if (!j.is_object()) throw Exception(u"vault reply: not a JSON object");
  auto list = j.find("IndividualNumbers");
  if (list == j.end()) return result;
  if (!list->is_array()) throw Exception(u"vault reply: IndividualNumbers is not an array");
  for (const Json& item : *list) {
    if (!item.is_object()) throw Exception(u"vault reply: an entry is not an object");
    // Entries keep the reply's order and duplicates stay; one entry without KeyGuid or Value makes
    // the whole call throw, so no partial result is returned.
    result.push_back(MakeIndividualNumber(MemberText(item, "KeyGuid"), MemberText(item, "Value")));
  }
  return result;
}

std::unique_ptr<TIndividualNumberStorageConverter> TIndividualNumberStorageConverterFactory::CreateConverter() {
  return std::make_unique<TIndividualNumberStorageJsonConverter>();
}

}  // namespace wz
