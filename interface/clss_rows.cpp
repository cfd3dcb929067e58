/*
 * Turns the current row of a query into a TWZ_CLSS_Rec and copies whole groups of fields between
 * such records. DecodeClssRow reads columns by name through the shared converters, with TovColumn
 * and KaiColumn building the names of the repeated columns. The Copy functions work on records
 * alone and touch no query. A target has to be decoded before a group is copied into it, because
 * decoding clears the whole record.
 */
#include "interface/clss_rows.h"

#include <cstring>

#include "dbaccess/code_converters.h"
#include "dbaccess/wz_query.h"
#include "interface/record_fields.h"
#include "interface/wzinfo_func.h"
#include "platform/rtl/format.h"

namespace wz {

using namespace WZInfo_Func;

// The index is zero-based: 0 gives TOVNAMEA and 7 gives TOVNAMEH. u'A' + i is an int, so the cast
// is needed to append a character. The range of i is not checked.
String TovColumn(const char16_t* stem, int i) { return String(stem) + static_cast<char16_t>(u'A' + i); }
// Numbers start at 1 while the index starts at 0, so i = 4 gives KAINAME5.
String KaiColumn(const char16_t* stem, int i) { return Format(u"%s%d", stem, i + 1); }

void DecodeClssRow(TwzQuery& q, TWZ_CLSS_Rec& rec) {
  // Must come first: it zeroes the padding and the fields not assigned below, such as the rate
  // block that CopyHealthRates moves.
  std::memset(&rec, 0, sizeof rec);
  auto field = [&](const String& name) { return q.FieldByName(name); };
  auto text = [&](const String& name) {
    TField* f = field(name);
    // A NULL column becomes empty text.
    return f->IsNull() ? String() : f->AsString();
  };
  auto curr = [&](const String& name) { return ToRecCurr(GetFieldCurr(field(name))); };

  rec.WZ_ID = GetFieldInt(field(u"ID"));
  rec.WZ_CD = GetFieldInt(field(u"CD"));
  SetStrField(rec.CLSS_NM, text(u"NAME"));
  SetStrField(rec.CLSS_SNM, text(u"SHORTNAME"));
  // These three values are constants and do not come from the row.
  rec.PARENTCD = -1;
  rec.LEVELORDER = 0;
  rec.DPORDER = 999999;
  rec.SYOTEIDAY = curr(u"SYOTEIDAY");
  rec.SYOTEITIME = curr(u"SYOTEITIME");
  for (int i = 0; i < 8; ++i) {
    SetStrField(rec.TOVNAME[i], text(TovColumn(u"TOVNAME", i)));
    rec.TOVPER[i] = curr(TovColumn(u"TOVPER", i));
  }
  for (int i = 0; i < 5; ++i) {
    SetStrField(rec.KAINAME[i], text(KaiColumn(u"KAINAME", i)));
    rec.KAIUNIT[i] = curr(KaiColumn(u"KAIUNIT", i));
  }
  // The second argument is the converter's default and differs by column: 1 here, 0 for
  // KOYOUHOCALCWAY, 5 for KOYOUHOREST.
  rec.SECCUSTOM = Flag12FromField(field(u"SECCUSTOM"), 1);
  rec.KOYOUHOENTDIV = Flag12FromField(field(u"KOYOUHOENTDIV"), 1);
  SetStrField(rec.ROUHONOTODOUFU, text(u"ROUHONOTODOFU"));
  SetStrField(rec.ROUHONOSYOSYO, text(u"ROUHONOSYOSYO"));
  SetStrField(rec.ROUHONOKANKATU, text(u"ROUHONOKANKATU"));
  SetStrField(rec.ROUHONOKIKAN, text(u"ROUHONOKIKAN"));
  SetStrField(rec.ROUHONOEDABAN, text(u"ROUHONOEDABAN"));
  rec.HOKENDATE = GetFieldYMD(field(u"HOKENDATE"));
  SetStrField(rec.KOYOUHONO1, text(u"KOYOUHONO1"));
  SetStrField(rec.KOYOUHONO2, text(u"KOYOUHONO2"));
  SetStrField(rec.KOYOUHONO3, text(u"KOYOUHONO3"));
  rec.KOYOUHOCALCWAY = Flag12FromField(field(u"KOYOUHOCALCWAY"), 0);
  rec.KOYOUHOTASKDIV = JigyoDivFromField(field(u"KOYOUHOTASKDIV"), 0);
  rec.KOYOUHOUSE200210 = GetFieldYMD(field(u"KOYOUHOUSE200210"));
  rec.KOYOUHOREST = KoyouhoRestFromField(field(u"KOYOUHOREST"), 5);
  rec.ROUSAIHOENTDIV = Flag12FromField(field(u"ROUSAIHOENTDIV"), 1);
  rec.ROUSAIHOPER = curr(u"ROUSAIHOPER");
  rec.ROUSAIHONEWPER = curr(u"ROUSAIHONEWPER");
  rec.KOYOUHOPERALL = curr(u"KOYOUHOPERALL");
  rec.KOYOUHOPERSTAFF = curr(u"KOYOUHOPERSTAFF");
  rec.ROUSAIHOKENDATE = GetFieldYMD(field(u"ROUSAIHOKENDATE"));
  rec.GAISANHOKENRYO = curr(u"GAISANHOKENRYO");
  rec.ISHIWATAKYOPER = curr(u"ISHIWATAKYOPER");
  // The sense is reversed for this flag and the next: a converter result of 0 is stored as 1, and
  // the default 1 as 0. SECCUSTOM is stored unreversed.
  rec.KKENPOCUSTOM = Flag12FromField(field(u"KKENPOCUSTOM"), 1) == 0;
  rec.KKENPOENTDIV = Flag12FromField(field(u"KKENPOENTDIV"), 1) == 0;
  SetStrField(rec.KKENPOL, text(u"KKENPOL"));
  SetStrField(rec.KKENPOR, text(u"KKENPOR"));
  SetStrField(rec.KKENPONO, text(u"KKENPONO"));
}

// SECCUSTOM is not copied, so the target keeps its own. A field added to this group needs a line
// here as well as in DecodeClssRow. The two records must be distinct, since memcpy does not allow
// overlap.
void CopyLabourGroup(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to) {
  to.KOYOUHOENTDIV = from.KOYOUHOENTDIV;
  std::memcpy(to.ROUHONOTODOUFU, from.ROUHONOTODOUFU, sizeof to.ROUHONOTODOUFU);
  std::memcpy(to.ROUHONOSYOSYO, from.ROUHONOSYOSYO, sizeof to.ROUHONOSYOSYO);
  std::memcpy(to.ROUHONOKANKATU, from.ROUHONOKANKATU, sizeof to.ROUHONOKANKATU);
  std::memcpy(to.ROUHONOKIKAN, from.ROUHONOKIKAN, sizeof to.ROUHONOKIKAN);
  std::memcpy(to.ROUHONOEDABAN, from.ROUHONOEDABAN, sizeof to.ROUHONOEDABAN);
  to.HOKENDATE = from.HOKENDATE;
  std::memcpy(to.KOYOUHONO1, from.KOYOUHONO1, sizeof to.KOYOUHONO1);
  std::memcpy(to.KOYOUHONO2, from.KOYOUHONO2, sizeof to.KOYOUHONO2);
  std::memcpy(to.KOYOUHONO3, from.KOYOUHONO3, sizeof to.KOYOUHONO3);
  to.KOYOUHOCALCWAY = from.KOYOUHOCALCWAY;
  to.KOYOUHOTASKDIV = from.KOYOUHOTASKDIV;
  to.KOYOUHOUSE200210 = from.KOYOUHOUSE200210;
  to.KOYOUHOREST = from.KOYOUHOREST;
  to.ROUSAIHOENTDIV = from.ROUSAIHOENTDIV;
  to.ROUSAIHOPER = from.ROUSAIHOPER;
  to.ROUSAIHONEWPER = from.ROUSAIHONEWPER;
  to.KOYOUHOPERALL = from.KOYOUHOPERALL;
  to.KOYOUHOPERSTAFF = from.KOYOUHOPERSTAFF;
  to.ROUSAIHOKENDATE = from.ROUSAIHOKENDATE;
  to.GAISANHOKENRYO = from.GAISANHOKENRYO;
  to.ISHIWATAKYOPER = from.ISHIWATAKYOPER;
}

// Leaves KKENPOCUSTOM and the rates alone; the rates move only through CopyHealthRates.
void CopyHealthIdentity(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to) {
  to.KKENPOENTDIV = from.KKENPOENTDIV;
  std::memcpy(to.KKENPOL, from.KKENPOL, sizeof to.KKENPOL);
  std::memcpy(to.KKENPOR, from.KKENPOR, sizeof to.KKENPOR);
  std::memcpy(to.KKENPONO, from.KKENPONO, sizeof to.KKENPONO);
}

void CopyHealthRates(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to) {
  // KKENPOSEKOUDATE to OLDSECKKENPOTOKJYUPER lie together, padding included.
  const size_t begin = offsetof(TWZ_CLSS_Rec, KKENPOSEKOUDATE);
  // The end is exclusive, so KKENPOENTDIV itself is left to CopyHealthIdentity. A field declared
  // inside the range is copied automatically; one moved outside it silently drops out.
  const size_t end = offsetof(TWZ_CLSS_Rec, KKENPOENTDIV);
  std::memcpy(reinterpret_cast<char*>(&to) + begin, reinterpret_cast<const char*>(&from) + begin, end - begin);
}

}  // namespace wz

