#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// A program version of the suite: year, month and an optional release text, kept in files as
// "YYYYMM" + release and shown as "2017年06月版A" (or "第98.04版A" before 2000).
class TaaVersion {
public:
  // "YYYYMM" followed by the release text; five characters or fewer give the empty version.
  explicit TaaVersion(const String& versionYYYYMMA = String());
  // From either display form.
  static TaaVersion CreateFromVersionString(const String& versionString);

  int32_t VersionYYYY() const { return FVersionYYYY; }
  int32_t VersionMM() const { return FVersionMM; }
  const String& ReleaseNo() const { return FReleaseNo; }

  String DispVersionString() const;
  void SetDispVersionString(const String& value) { FDispVersionString = value; }

  String VersionString() const;
  void SetVersionString(const String& value);
  String DosVersionString() const;
  void SetDosVersionString(const String& value);

  // A year or month that is not a decimal number raises EConvertError.
  void SetVersion(const String& versionYYYYMMA);
  bool IsGoodVersion() const { return FVersionYYYY != 0 && FVersionMM != 0; }
  int Compare(const TaaVersion& other) const;
  void Assign(const TaaVersion& source);
  void Clear();

private:
  bool IsEmpty() const { return FVersionYYYY == 0 && FVersionMM == 0; }
  // The older form without its marks: century from the first year digit, then year, month, release.
  void SetOlderForm(const String& value);

  int32_t FVersionYYYY = 0;
  int32_t FVersionMM = 0;
  String FReleaseNo;
  String FDispVersionString;
};

}  // namespace wz
