#pragma once
// Stop-gap until the shared number-text routines and the path mapper are on main.
#include <string>
#include <string_view>

#include "platform/rtl/exception.h"
#include "platform/rtl/string.h"

namespace wz::pending {

inline bool TryStrToInt(std::u16string_view s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return false;
    v = v * 10 + (s[i] - u'0');
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) return false;
  out = static_cast<int32_t>(v);
  return true;
}

inline int32_t StrToInt(std::u16string_view s) {
  int32_t v;
  if (!TryStrToInt(s, v)) throw EConvertError(u"'" + String(s) + u"' is not a valid integer value");
  return v;
}

inline String IntToStr(int64_t v) { return AsciiToString(std::to_string(v)); }

inline std::string ToHost(const String& path) {
  std::string s = ToUtf8(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

}  // namespace wz::pending

namespace wz::pending {

class EInOutError : public Exception {
public:
  explicit EInOutError(int code)
      : Exception(u"I/Oエラー (" + AsciiToString(std::to_string(code)) + u")", code) {}
};

}  // namespace wz::pending
