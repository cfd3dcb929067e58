#pragma once
// The numbers of one vault context (office, company, system), kept encrypted.
//
// A context lives in one of two places: the local store ("<LocalStoreDirectoryPath>/VORNRV/")
// while offline, the data centre ("[Centre] Folder" of the settings) while online; the marker
// "<context>.online" in the local store says which. A store file "<context>.dat" is UTF-8 text:
// the line "VORNRV1", then one line per number: the key GUID's UTF-8 bytes in hex, a tab, and
// hex of nonce + secretbox of the number (XSalsa20-Poly1305 under the key file "VORNRV.key"
// beside the library, made 0600 on first use). No number is ever written in clear.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vornrv {

// Codes of the stand-in. 931 is the remainder the client reads as a network failure.
inline constexpr int32_t kBadArgument = 1;
inline constexpr int32_t kBadRequest = 2;
inline constexpr int32_t kUnknownHandle = 3;
inline constexpr int32_t kStoreFailure = 4;
inline constexpr int32_t kKeyFailure = 5;
inline constexpr int32_t kDamagedData = 6;
inline constexpr int32_t kCentreUnreachable = 931;

struct VaultError {
  int32_t code;
};

struct Context {
  std::string aoCode, ccCode, organizationCode, systemId, localStore;  // localStore: Windows form
};

// GUID -> sealed number (hex). Numbers are opened only on request.
using SealedNumbers = std::map<std::string, std::string>;

class ContextStore {
public:
  // Takes the context's cross-process lock for the object's life. Throws VaultError.
  explicit ContextStore(const Context& context);
  ~ContextStore();
  ContextStore(const ContextStore&) = delete;
  ContextStore& operator=(const ContextStore&) = delete;

  bool Online() const;
  // The numbers of the place the context lives in now.
  SealedNumbers Load() const;
  void Save(const SealedNumbers& numbers) const;
  // Moves every number to the centre (true) or the local store (false); numbers already at the
  // target are kept unless the moved ones carry the same GUID.
  void MoveTo(bool online) const;
  // Removes the numbers in both places; true when there were any. Records the time.
  bool DeleteAll() const;
  // "yyyy-mm-ddThh:nn:ss" (UTC, "Z") of the last DeleteAll, "1899-12-30T00:00:00" when none.
  std::string LastDeleteDate() const;

private:
  std::string LocalFile(const std::string& ext) const;
  std::string CentreFile() const;
  std::string ActiveFile() const;

  std::string FLocalFolder;  // host folder of the local store
  std::string FName;         // the context's file name without extension
  int FLock = -1;            // flock-held lock file
};

// Sealing under the key file, with a sub-key per code ("" for the numbers themselves).
std::string Seal(const std::string& plain, const std::string& code = std::string());
std::string Open(const std::string& sealedHex, const std::string& code = std::string());
std::vector<uint8_t> SealBytes(const uint8_t* data, size_t size, const std::string& code);
std::vector<uint8_t> OpenBytes(const uint8_t* data, size_t size, const std::string& code);

// Wipes text that held a number.
void Wipe(std::string& s);

}  // namespace vornrv
