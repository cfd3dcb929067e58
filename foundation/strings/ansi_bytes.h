#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// Byte helpers for ANSI (CP932) text: a double-byte character is a lead byte and one trail byte.
bool IsDbcsLead(uint8_t b);
// Kind of the byte at p, found by scanning from start: 0 single byte, 1 lead byte, 2 trail byte.
// A zero byte on the way ends the scan with 0.
int DbcsByteType(const char* start, const char* p);
bool IsDbcsLeadAt(const char* start, const char* p);
bool IsDbcsTrailAt(const char* start, const char* p);
// Two bytes: the high byte of code, then its low byte.
AnsiString DbcsCodeToStr(uint16_t code);
// Bytes index .. index + count - 1 (1-based), shrunk inward so that no double-byte character is split.
AnsiString CopyAnsiByBytes(const AnsiString& s, int index, int count);

}  // namespace wz
