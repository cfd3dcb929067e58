#include "foundation/strings/ansi_bytes.h"

namespace wz {

bool IsDbcsLead(uint8_t b) { return IsCp932LeadByte(b); }

int DbcsByteType(const char* start, const char* p) {
  if (!start || !p || p < start) return 0;
  int k = 0;
  for (const char* q = start; q <= p; ++q) {
    uint8_t b = static_cast<uint8_t>(*q);
    if (b == 0) return 0;
    k = (k == 1) ? 2 : (IsDbcsLead(b) ? 1 : 0);
  }
  return k;
}

bool IsDbcsLeadAt(const char* start, const char* p) { return DbcsByteType(start, p) == 1; }
bool IsDbcsTrailAt(const char* start, const char* p) { return DbcsByteType(start, p) == 2; }

AnsiString DbcsCodeToStr(uint16_t code) {
  AnsiString r;
  r += static_cast<char>(code >> 8);
  r += static_cast<char>(code & 0xFF);
  return r;
}

AnsiString CopyAnsiByBytes(const AnsiString& s, int index, int count) {
  if (s.empty()) return AnsiString();
  if (index < 1) index = 1;
  if (count < 1) return AnsiString();
  const long len = static_cast<long>(s.size());
  long start = index, n = count;
  const char* base = s.c_str();
  if (len >= index && IsDbcsTrailAt(base, base + index - 1)) {
    start = index + 1;
    n = count - 1;
  }
  // The lead test scans from the start of the text: a trail byte whose value lies in the lead range
  // must not shorten the range.
  long last = static_cast<long>(index) + count - 1;
  if (len >= start + n - 1 && last >= 1 && last <= len && IsDbcsLeadAt(base, base + last - 1)) n -= 1;
  if (n < 1 || start > len) return AnsiString();
  return s.substr(start - 1, n);
}

}  // namespace wz
