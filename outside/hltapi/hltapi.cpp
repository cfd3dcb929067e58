// The office-management library. The logged-in person is whatever "LoginTantoInf.json" beside the
// library says (UTF-8); without that file nobody is logged in and every answer is a failure, so
// no right is ever granted that was not written down. The start flag, data moves, ledger update
// and log update belong to the office-management system itself and report failure here.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "outside/support/beside_library.h"
#include "platform/rtl/string.h"

#define HLT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kNotLoggedIn = 1;
constexpr int32_t kNotAvailable = -1;

std::string BesideLibrary(const char* name) {
  return wz::outside::BesideLibrary(reinterpret_cast<const void*>(&BesideLibrary), name);
}

bool LoginTanto(std::u16string& text) {
  std::ifstream in(BesideLibrary("LoginTantoInf.json"), std::ios::binary);
  if (!in) return false;
  text = wz::FromUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  return true;
}

// The text measured by the last size call: the buffer was sized for exactly that text, even if
// the file changes in between.
std::mutex gLock;
bool gMeasured = false;
std::u16string gText;

}  // namespace

// Size in characters of the text, its terminator included.
HLT_EXPORT int32_t GetLoginTantoInfSize(int32_t* size) {
  std::lock_guard<std::mutex> guard(gLock);
  gMeasured = false;
  if (!size || !LoginTanto(gText)) return kNotLoggedIn;
  gMeasured = true;
  *size = static_cast<int32_t>(gText.size() + 1);
  return 0;
}

// Writes the measured text and its terminator into the buffer sized by GetLoginTantoInfSize.
HLT_EXPORT int32_t GetLoginTantoInf(char16_t* buffer) {
  std::lock_guard<std::mutex> guard(gLock);
  if (!buffer || !gMeasured) return kNotLoggedIn;
  std::memcpy(buffer, gText.c_str(), (gText.size() + 1) * sizeof(char16_t));
  return 0;
}

HLT_EXPORT int32_t MakeJTPStart(const char16_t*, const char16_t*, const char16_t*) { return kNotAvailable; }
HLT_EXPORT int32_t DeleteJTPStart(const char16_t*, const char16_t*, const char16_t*) { return kNotAvailable; }
HLT_EXPORT bool DataMoveToPc(const char16_t*) { return false; }
HLT_EXPORT bool DataMoveToSv(const char16_t*) { return false; }
HLT_EXPORT bool DataMoveToSvDlgDsp(const char16_t*) { return false; }
HLT_EXPORT int32_t YklupdtUpdate(const char16_t*, const char16_t*, const char16_t*) { return kNotAvailable; }
HLT_EXPORT bool UpdateHltLog() { return false; }
