/*
 * Converts text between UTF-16 and two byte encodings: UTF-8 by its own bit arithmetic, CP932
 * through iconv. The CP932 conversions share one descriptor per direction, opened on first use and
 * kept until the program ends, and hold its mutex for the whole call because iconv keeps state in
 * the descriptor. Input that cannot be converted does not stop a conversion: a replacement
 * character is written and the loop goes on.
 */
#include "platform/rtl/string.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace wz {

namespace {

// Picks the shortest form by range; the lead byte holds the top bits and each later byte six more.
// U+3042 gives E3 81 82.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Needs cp to be at most 0x10FFFF, which FromUtf8 checks first; a larger value would overflow the
// surrogate ranges.
void AppendUtf16(String& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// One iconv descriptor per direction; iconv state is reset before each conversion.
class IconvPair {
public:
  IconvPair(const char* to, const char* from) : FCd(iconv_open(to, from)) {}
  ~IconvPair() {
    // iconv_open reports failure as -1, which must not be passed to iconv_close.
    if (FCd != reinterpret_cast<iconv_t>(-1)) iconv_close(FCd);
  }
  IconvPair(const IconvPair&) = delete;
  IconvPair& operator=(const IconvPair&) = delete;
  iconv_t get() const { return FCd; }
  std::mutex& lock() { return FLock; }

private:
  iconv_t FCd;
  std::mutex FLock;
};

IconvPair& ToCp932() {
  // Initialising a function-level static is thread-safe, so concurrent first calls open just one
  // descriptor.
  static IconvPair cd("CP932", "UTF-16LE");
  return cd;
}
IconvPair& FromCp932() {
  static IconvPair cd("UTF-16LE", "CP932");
  return cd;
}

}  // namespace

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
      // surrogate without its partner takes the next branch and becomes U+FFFD.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

String FromUtf8(std::string_view s) {
  String out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The leading one bits of the first byte give the sequence length; 0 marks a byte that cannot
    // start a character, such as a stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
      out += u'\uFFFD';
      // Only the lead byte is skipped, so decoding resumes at the very next byte: E3 81 41 gives
      // U+FFFD, U+FFFD and then 'A'.
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += len;
  }
  return out;
}

AnsiString ToAnsi(std::u16string_view s) {
  IconvPair& cd = ToCp932();
  std::lock_guard<std::mutex> guard(cd.lock());
  AnsiString out;
  out.reserve(s.size() * 2);
  // With null buffers iconv only returns the descriptor to its initial state, so nothing left by
  // an earlier call affects this one.
  iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  // Convert one character (or surrogate pair) at a time so that an unmappable one becomes '?'.
  for (size_t i = 0; i < s.size();) {
    size_t n = (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) ? 2 : 1;
    char16_t units[2] = {s[i], n == 2 ? s[i + 1] : u'\0'};
    char* in = reinterpret_cast<char*>(units);
    size_t inLeft = n * 2;
    char buf[8];
    char* outp = buf;
    size_t outLeft = sizeof buf;
    if (s[i] < 0x80) {
      out += static_cast<char>(s[i]);
    } else if (iconv(cd.get(), &in, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      out += '?';
    } else {
      out.append(buf, outp - buf);
    }
    i += n;
  }
  return out;
}

String FromAnsi(std::string_view s) {
  IconvPair& cd = FromCp932();
  std::lock_guard<std::mutex> guard(cd.lock());
  String out;
  out.reserve(s.size());
  iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // Bytes below 0x80 bypass iconv and keep their value as the code unit.
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    // A lead byte takes its trail byte along, as in 82 A0 for U+3042. A lead byte that ends the
    // text goes alone, which iconv rejects as incomplete, giving '?'.
    size_t n = (IsCp932LeadByte(b) && i + 1 < s.size()) ? 2 : 1;
    char* in = const_cast<char*>(s.data() + i);
    size_t inLeft = n;
    char16_t buf[4];
    char* outp = reinterpret_cast<char*>(buf);
    size_t outLeft = sizeof buf;
    if (iconv(cd.get(), &in, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      out += u'?';
    } else {
      out.append(buf, (reinterpret_cast<char16_t*>(outp) - buf));
    }
    i += n;
  }
  return out;
}

// Each byte is widened, not decoded, so the input has to be plain ASCII.
String AsciiToString(std::string_view s) { return String(s.begin(), s.end()); }

}  // namespace wz
