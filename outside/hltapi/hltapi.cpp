// The office-management library. The logged-in person is whatever "LoginTantoInf.json" beside the
// library says (UTF-8); without that file nobody is logged in and every answer is a failure, so
// no right is ever granted that was not written down. The start flag, data moves, ledger update
// and log update belong to the office-management system itself and report failure here.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#define HLT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kNotLoggedIn = 1;
constexpr int32_t kNotAvailable = -1;

std::string BesideLibrary(const char* name) {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&BesideLibrary), &info) == 0 || !info.dli_fname) return {};
  std::string self = info.dli_fname;
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + name;
}

// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      cp = (c & 0x1Fu) << 6 | (s[i + 1] & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = (c & 0x0Fu) << 12 | (s[i + 1] & 0x3Fu) << 6 | (s[i + 2] & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = (c & 0x07u) << 18 | (s[i + 1] & 0x3Fu) << 12 | (s[i + 2] & 0x3Fu) << 6 | (s[i + 3] & 0x3Fu);
      len = 4;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
    i += len;
  }
  return out;
}

bool LoginTanto(std::u16string& text) {
  std::ifstream in(BesideLibrary("LoginTantoInf.json"), std::ios::binary);
  if (!in) return false;
  text = Utf16(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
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
