#pragma once
// The vault operations. Each raises only EIndividualNumberStorageException, with the failure it
// replaces as its inner exception:
//   - a code the vault returned: that code, unchanged;
//   - a client failure (cannot load the library: 105 or 199; a request not built: 501-505): the
//     operation's base plus that code;
//   - anything else (a reply that cannot be read): the base plus 999, with that failure's message.
// A missing entry point counts as a failure to load the library (base + 105 or 199).
#include <cstdint>
#include <vector>

#include "platform/rtl/datetime.h"
#include "records/personal_number/vor_system_data_info.h"

namespace wz {

class TIndividualNumberStorage {
public:
  static constexpr int32_t GenerateGuidBase = 3010000;
  static constexpr int32_t RegisterOrUpdateBase = 3020000;
  static constexpr int32_t InquireBase = 3030000;
  static constexpr int32_t SwitchToOfflineBase = 3050000;
  static constexpr int32_t SwitchToOnlineBase = 3060000;
  static constexpr int32_t EncryptDataBase = 3070000;
  static constexpr int32_t DecryptDataBase = 3080000;
  static constexpr int32_t IsValidIndividualNumberBase = 3090000;
  static constexpr int32_t AlterVorSystemDataInfoBase = 3120000;
  static constexpr int32_t ExistsBase = 3160000;
  static constexpr int32_t DeleteBase = 3170000;
  static constexpr int32_t GetLastDeleteDateBase = 3180000;

  // A new key GUID as the vault hands it out.
  static String GenerateGuid();
  static void RegisterOrUpdate(const TVorSystemDataInfo& systemDataInfo, const TIndividualNumberArray& numbers);
  // The numbers the vault holds for the GUIDs, as it answers them: fewer, more or others than asked
  // for may come back.
  static TIndividualNumberArray Inquire(const TVorSystemDataInfo& systemDataInfo, const std::vector<String>& keyGuids);
  // The office's numbers go to the local store (offline) or to the data centre (online).
  static void SwitchToOffline(const TVorSystemDataInfo& systemDataInfo);
  static void SwitchToOfflineForHlt(const TVorSystemDataInfo& systemDataInfo, bool cooperatesYkl);
  static void SwitchToOnline(const TVorSystemDataInfo& systemDataInfo);
  static void SwitchToOnlineForHlt(const TVorSystemDataInfo& systemDataInfo, bool cooperatesYkl);
  static std::vector<uint8_t> EncryptData(const String& code, const std::vector<uint8_t>& data);
  static std::vector<uint8_t> DecryptData(const String& code, const std::vector<uint8_t>& encryptedData);
  static void AlterVorSystemDataInfo(const TVorSystemDataInfo& beforeSystemDataInfo,
                                     const TVorSystemDataInfo& afterSystemDataInfo);
  static bool Exists(const TVorSystemDataInfo& systemDataInfo);
  static bool Delete(const TVorSystemDataInfo& systemDataInfo);
  static TDateTime GetLastDeleteDate(const TVorSystemDataInfo& systemDataInfo);
};

// The vault's own test of a number (the system's checks use TNRVCheckDigit). Failures as above
// with base 3090000, but every message is the caught failure's, and a missing entry point is not
// taken for a load failure (3090999).
bool VaultIsValidIndividualNumber(const String& number);

}  // namespace wz
