/*
 * Parses, formats and compares program versions. SetVersion is the one place that fills year,
 * month and release: both display forms are first cut by character position into "YYYYMM" plus
 * release and handed to it. Formatting goes the other way and picks the older form for years
 * before 2000. The separate display text overrides the formatted one for showing and takes no part
 * in comparing.
 */
#include "foundation/environment/program_version.h"

#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

constexpr char16_t kYear[] = u"年";
constexpr char16_t kMonthEdition[] = u"月版";
constexpr char16_t kEmptyVersion[] = u"    年  月版";
constexpr char16_t kOldPrefix[] = u"第";
constexpr char16_t kOldSuffix[] = u"版";
constexpr char16_t kEmptyOldVersion[] = u"第  .  版";

// 1-based character at pos, or 0 past the end.
Char At(const String& s, size_t pos) { return pos >= 1 && pos <= s.size() ? s[pos - 1] : 0; }

// 1-based copy with the platform's tolerant bounds.
String Mid(const String& s, size_t pos, size_t count = String::npos) {
  // substr throws when the start lies beyond the end; a count that runs over the end is simply
  // cut.
  if (pos < 1 || pos > s.size()) return String();
  return s.substr(pos - 1, count);
}

}  // namespace

TaaVersion::TaaVersion(const String& versionYYYYMMA) { SetVersion(versionYYYYMMA); }

TaaVersion TaaVersion::CreateFromVersionString(const String& versionString) {
  TaaVersion v;
  v.SetVersionString(versionString);
  return v;
}

void TaaVersion::SetVersion(const String& versionYYYYMMA) {
  const String s = TrimRight(versionYYYYMMA);
  FVersionYYYY = 0;
  FVersionMM = 0;
  FReleaseNo.clear();
  if (s.size() <= 5) return;
  // Both numbers are converted before either is stored, so a conversion error leaves the version
  // empty and not half set. "201706A" gives 2017, 6 and "A".
  const int32_t year = StrToInt(Mid(s, 1, 4));
  const int32_t month = StrToInt(Mid(s, 5, 2));
  FVersionYYYY = year;
  FVersionMM = month;
  if (s.size() > 6) FReleaseNo = Mid(s, 7);
}

String TaaVersion::DispVersionString() const {
  return FDispVersionString.empty() ? VersionString() : FDispVersionString;
}

String TaaVersion::VersionString() const {
  if (IsEmpty()) return kEmptyVersion;
  if (FVersionYYYY < 2000) return DosVersionString();
  return Format(u"%4d%s%.2d%s%s", FVersionYYYY, kYear, FVersionMM, kMonthEdition, FReleaseNo);
}

String TaaVersion::DosVersionString() const {
  if (IsEmpty()) return kEmptyOldVersion;
  return Format(u"%s%.2d.%.2d%s%s", kOldPrefix, FVersionYYYY % 100, FVersionMM, kOldSuffix, FReleaseNo);
}

// The marks are checked at fixed positions; At gives 0 past the end, so a short text fails the
// tests. "2017年06月版A" becomes "201706A". The blank form "    年  月版" also matches, but its six
// blanks are trimmed away and give the empty version. Text in neither form gives the empty version
// too.
void TaaVersion::SetVersionString(const String& value) {
  if (value.empty()) {
    SetVersion(String());
  } else if (At(value, 1) == kOldPrefix[0] && At(value, 4) == u'.' && At(value, 7) == kOldSuffix[0]) {
    SetOlderForm(value);
  } else if (At(value, 5) == kYear[0] && Mid(value, 8, 2) == kMonthEdition) {
    SetVersion(Mid(value, 1, 4) + Mid(value, 6, 2) + Mid(value, 10));
  } else {
    SetVersion(String());
  }
}

// Takes the older form without checking its marks; the digits must stand at their positions, or
// the conversion may raise.
void TaaVersion::SetDosVersionString(const String& value) {
  if (value.empty()) {
    SetVersion(String());
  } else {
    SetOlderForm(value);
  }
}

void TaaVersion::SetOlderForm(const String& value) {
  // Two-digit years below 80 belong to this century.
  const String century = At(value, 2) < u'8' ? u"20" : u"19";
  // "第98.04版A" becomes "199804A"; the release starts at character 8, after the closing mark. The
  // blank older form becomes "20" plus blanks, which is trimmed to two characters and so reads as
  // empty.
  String text = century + Mid(value, 2, 2) + Mid(value, 5, 2);
  if (value.size() > 7) text += Mid(value, 8);
  SetVersion(text);
}

int TaaVersion::Compare(const TaaVersion& other) const {
  if (FVersionYYYY != other.FVersionYYYY) return FVersionYYYY < other.FVersionYYYY ? -1 : 1;
  if (FVersionMM != other.FVersionMM) return FVersionMM < other.FVersionMM ? -1 : 1;
  // Reached with equal year and month: "201706" comes before "201706A".
  const int c = CompareStr(FReleaseNo, other.FReleaseNo);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Copies through the display form, so an empty source passes as the blank form and arrives empty.
// SetVersionString leaves the display text alone, hence the second line.
void TaaVersion::Assign(const TaaVersion& source) {
  SetVersionString(source.VersionString());
  FDispVersionString = source.FDispVersionString;
}

void TaaVersion::Clear() {
  SetVersion(String());
  FDispVersionString.clear();
}

}  // namespace wz
