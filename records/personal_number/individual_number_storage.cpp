/*
 * Calls the vault library's entry points and turns whatever goes wrong into one exception type
 * with a code that names the operation. Where a company context is needed, a converter first
 * writes it into a JSON request. The call then runs through Guarded, and Check tests the code it
 * returns. Text and byte replies take two calls: the first gives a handle and a length, the second
 * fills a buffer of that length for the handle. Operation encloses all of these steps, so a
 * failure while building a request or reading a reply gets the same base as one in the call.
 */
#include "records/personal_number/individual_number_storage.h"

#include "platform/rtl/xml_date_time.h"
#include "records/personal_number/individual_number_converter.h"
#include "records/personal_number/individual_number_errors.h"
#include "records/personal_number/vault_library.h"

namespace wz {

namespace {

// Works only inside a catch handler, since current_exception is the failure being handled there.
// As it never returns, the handlers that call it need no return value.
[[noreturn]] void Replace(EIndividualNumberStorageException e) {
  e.SetInnerException(std::current_exception());
  throw e;
}

// The three rules that turn what an operation raises into its one exception.
template <class Body>
auto Operation(int32_t base, Body body) -> decltype(body()) {
  // Handlers are tried from top to bottom. The two types that carry a code come first, so that
  // their codes are kept instead of ending as 999.
  try {
    return body();
  } catch (const EVORNRVException& e) {
    Replace(EIndividualNumberStorageException(e.ErrorCode()));
  } catch (const EVORNRVHostException& e) {
    // The bases are multiples of 10000, so the client's code stays readable in the last three
    // digits: Inquire without a loadable library gives 3030000 + 105 = 3030105.
    Replace(EIndividualNumberStorageException(base + e.ErrorCode()));
  } catch (const Exception& e) {
    // The two-argument constructor keeps the caught text; with the code alone, MessageOfErrorCode
    // would supply a general one.
    Replace(EIndividualNumberStorageException(base + kOtherFailure, e.Message()));
  } catch (const std::exception& e) {
    Replace(EIndividualNumberStorageException(base + kOtherFailure, FromUtf8(e.what())));
  }
}

// Whatever fails while an entry point is reached or runs counts as the library failing to load;
// the code the entry point returns is checked apart.
template <class Call>
int32_t Guarded(Call call) {
  // Check has to stay outside this call. Inside it, the catch-all would also take the exception
  // for a returned code and report it as a load failure.
  try {
    return call();
  } catch (...) {
    RaiseVaultLoadError();
  }
}

// Zero is success; any other value, negative ones included, is raised as the vault's own code.
void Check(int32_t code) {
  if (code != 0) throw EVORNRVException(code);
}

// The converter is a temporary that lives until the return statement ends, so build must hand back
// a finished text and keep no reference to the converter.
template <class Build>
String Request(Build build) {
  return build(*TIndividualNumberStorageConverterFactory::CreateConverter());
}

// The second phase of a text reply: exactly `length` characters, whatever they hold.
template <class Result>
String TextReply(int32_t length, Result result) {
  // A negative length would become a huge size in the cast below. Raised here, it reaches the
  // caller as the operation's base plus 999.
  if (length < 0) throw Exception(u"vault reply: negative length");
  // The entry point gets no buffer size, so the room must be right beforehand. One spare character
  // leaves space for a terminator: length 32 allocates 33, and the resize below drops the last one
  // again.
  String buffer(size_t(length) + 1, u'\0');
  Check(Guarded([&] { return result(buffer.data()); }));
  buffer.resize(size_t(length));
  return buffer;
}

// Unlike text, bytes need no spare element, and the entry point is told the size. A length of 0
// still makes the second call.
template <class Result>
std::vector<uint8_t> BytesReply(int32_t length, Result result) {
  if (length < 0) throw Exception(u"vault reply: negative length");
  std::vector<uint8_t> buffer(static_cast<size_t>(length));
  Check(Guarded([&] { return result(buffer.data(), length); }));
  return buffer;
}

// data() of an empty vector may or may not be null; this makes it null in every case, passed
// together with size 0.
const uint8_t* FirstByte(const std::vector<uint8_t>& data) { return data.empty() ? nullptr : data.data(); }

}  // namespace

String TIndividualNumberStorage::GenerateGuid() {
  return Operation(GenerateGuidBase, [&] {
    int32_t handle = 0, length = 0;
    Check(Guarded([&] { return vornrv::GenerateGuid(&handle, &length); }));
    // The handle from the first call is what ties this second call to its result, so the two must
    // stay in this order.
    return TextReply(length, [&](char16_t* buffer) { return vornrv::GetResultGenerateGuid(handle, buffer); });
  });
}

void TIndividualNumberStorage::RegisterOrUpdate(const TVorSystemDataInfo& info, const TIndividualNumberArray& numbers) {
  Operation(RegisterOrUpdateBase, [&] {
    // The request is held in a local because c_str() points into it and must stay valid until the
    // entry point returns.
    const String request = Request([&](auto& c) { return c.Serialize(info, numbers); });
    Check(Guarded([&] { return vornrv::RegisterOrUpdate(request.c_str()); }));
  });
}

TIndividualNumberArray TIndividualNumberStorage::Inquire(const TVorSystemDataInfo& info,
                                                         const std::vector<String>& keyGuids) {
  return Operation(InquireBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info, keyGuids); });
    int32_t handle = 0, length = 0;
    Check(Guarded([&] { return vornrv::Inquire(&handle, request.c_str(), &length); }));
    const String reply = TextReply(length, [&](char16_t* buffer) { return vornrv::GetResultInquire(handle, buffer); });
    // Parsing inside the operation gives a malformed entry the code 3030999. A reply that is no
    // JSON raises nothing and comes back as an empty array.
    return TIndividualNumberStorageConverterFactory::CreateConverter()->Deserialize(reply);
  });
}

void TIndividualNumberStorage::SwitchToOffline(const TVorSystemDataInfo& info) {
  Operation(SwitchToOfflineBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info); });
    Check(Guarded([&] { return vornrv::SwitchToOffline(request.c_str()); }));
  });
}

void TIndividualNumberStorage::SwitchToOfflineForHlt(const TVorSystemDataInfo& info, bool cooperatesYkl) {
  // Shares its base with SwitchToOffline, so a client failure code such as 3050105 does not tell
  // which of the two ran.
  Operation(SwitchToOfflineBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info, cooperatesYkl); });
    Check(Guarded([&] { return vornrv::SwitchToOfflineForHlt(request.c_str()); }));
  });
}

void TIndividualNumberStorage::SwitchToOnline(const TVorSystemDataInfo& info) {
  Operation(SwitchToOnlineBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info); });
    Check(Guarded([&] { return vornrv::SwitchToOnline(request.c_str()); }));
  });
}

void TIndividualNumberStorage::SwitchToOnlineForHlt(const TVorSystemDataInfo& info, bool cooperatesYkl) {
  // As with the offline pair, both online moves report under one base, 3060000.
  Operation(SwitchToOnlineBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info, cooperatesYkl); });
    Check(Guarded([&] { return vornrv::SwitchToOnlineForHlt(request.c_str()); }));
  });
}

std::vector<uint8_t> TIndividualNumberStorage::EncryptData(const String& code, const std::vector<uint8_t>& data) {
  // The code and the bytes go to the vault directly, without a JSON request or a company context.
  return Operation(EncryptDataBase, [&] {
    int32_t handle = 0, length = 0;
    Check(Guarded(
        [&] { return vornrv::EncryptData(&handle, code.c_str(), FirstByte(data), int32_t(data.size()), &length); }));
    return BytesReply(length,
                      [&](uint8_t* buffer, int32_t n) { return vornrv::GetResultEncryptData(handle, buffer, n); });
  });
}

std::vector<uint8_t> TIndividualNumberStorage::DecryptData(const String& code,
                                                           const std::vector<uint8_t>& encryptedData) {
  return Operation(DecryptDataBase, [&] {
    int32_t handle = 0, length = 0;
    Check(Guarded([&] {
      return vornrv::DecryptData(&handle, code.c_str(), FirstByte(encryptedData), int32_t(encryptedData.size()),
                                 &length);
    }));
    return BytesReply(length,
                      [&](uint8_t* buffer, int32_t n) { return vornrv::GetResultDecryptData(handle, buffer, n); });
  });
}

void TIndividualNumberStorage::AlterVorSystemDataInfo(const TVorSystemDataInfo& before,
                                                      const TVorSystemDataInfo& after) {
  Operation(AlterVorSystemDataInfoBase, [&] {
    // The order of the arguments decides which context is written as "BeforeVorSystemDataInfo" and
    // which as "AfterVorSystemDataInfo"; both have the same type, so the compiler would not notice
    // a swap.
    const String request = Request([&](auto& c) { return c.Serialize(before, after); });
    Check(Guarded([&] { return vornrv::AlterVorSystemDataInfo(request.c_str()); }));
  });
}

bool TIndividualNumberStorage::Exists(const TVorSystemDataInfo& info) {
  return Operation(ExistsBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info); });
    uint8_t result = 0;
    Check(Guarded([&] { return vornrv::Exists(request.c_str(), &result); }));
    // False is an answer of the vault and not a sign of failure, because Check has already raised
    // for a nonzero code.
    return result != 0;
  });
}

bool TIndividualNumberStorage::Delete(const TVorSystemDataInfo& info) {
  return Operation(DeleteBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info); });
    uint8_t result = 0;
    Check(Guarded([&] { return vornrv::Delete(request.c_str(), &result); }));
    return result != 0;
  });
}

TDateTime TIndividualNumberStorage::GetLastDeleteDate(const TVorSystemDataInfo& info) {
  return Operation(GetLastDeleteDateBase, [&] {
    const String request = Request([&](auto& c) { return c.Serialize(info); });
    int32_t handle = 0, length = 0;
    Check(Guarded([&] { return vornrv::GetLastDeleteDate(&handle, request.c_str(), &length); }));
    // The conversion also runs inside the operation, so an exception from reading the date text is
    // reported under base 3180000.
    return XmlDateTimeToDateTime(
        TextReply(length, [&](char16_t* buffer) { return vornrv::GetResultGetLastDeleteDate(handle, buffer); }));
  });
}

bool VaultIsValidIndividualNumber(const String& number) {
  constexpr int32_t base = TIndividualNumberStorage::IsValidIndividualNumberBase;
  try {
    uint8_t result = 0;
    // Called without Guarded, so an exception on the way to the entry point keeps its own type and
    // message for the handlers below.
    Check(vornrv::IsValidIndividualNumber(number.c_str(), &result));
    return result != 0;
  } catch (const EVORNRVException& e) {
    Replace(EIndividualNumberStorageException(e.ErrorCode(), e.Message()));
  } catch (const EVORNRVHostException& e) {
    Replace(EIndividualNumberStorageException(base + e.ErrorCode(), e.Message()));
  } catch (const Exception& e) {
    Replace(EIndividualNumberStorageException(base + kOtherFailure, e.Message()));
  } catch (const std::exception& e) {
    Replace(EIndividualNumberStorageException(base + kOtherFailure, FromUtf8(e.what())));
  }
}

}  // namespace wz
