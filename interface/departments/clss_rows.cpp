/*
 * Turns the current row of an open query into a department record and copies groups of fields
 * between such records. DecodeClssRow clears the record first, then fills it, handing two blocks
 * of columns to DecodeTovKai and DecodeLabourGroup. Those two clear nothing and write just their
 * own fields, so they can also be laid over a record that is already filled. The query must stand
 * on a row before a decode call, since none of them moves it.
 */
#include "interface/departments/clss_rows.h"

#include <cstring>

#include "dbaccess/code_converters.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "records/base/record_fields.h"

namespace wz {

using namespace WZInfo_Func;

// The index counts from 0 and is not checked: i = 0 gives the suffix A and i = 7 gives H.
String TovColumn(const char16_t* stem, int i) { return String(stem) + static_cast<char16_t>(u'A' + i); }
// Numbered columns count from 1 while the array counts from 0, so i = 4 with KAINAME gives
// KAINAME5.
String KaiColumn(const char16_t* stem, int i) { return Format(u"%s%d", stem, i + 1); }

namespace {

String TextOf(TwzQuery& q, const String& name) {
  TField* f = q.FieldByName(name);
  return f->IsNull() ? String() : f->AsString();
}

TWzCurrency CurrOf(TwzQuery& q, const String& name) { return ToRecCurr(GetFieldCurr(q.FieldByName(name))); }

}  // namespace

void DecodeTovKai(TwzQuery& q, TWZ_CLSS_Rec& rec) {
  for (int i = 0; i < 8; ++i) {
    SetStrField(rec.TOVNAME[i], TextOf(q, TovColumn(u"TOVNAME", i)));
    rec.TOVPER[i] = CurrOf(q, TovColumn(u"TOVPER", i));
  }
  for (int i = 0; i < 5; ++i) {
    SetStrField(rec.KAINAME[i], TextOf(q, KaiColumn(u"KAINAME", i)));
    rec.KAIUNIT[i] = CurrOf(q, KaiColumn(u"KAIUNIT", i));
  }
}

// The field set must stay the same as in CopyLabourGroup; a column added to just one of them would
// be lost when the group is taken over from another record.
void DecodeLabourGroup(TwzQuery& q, TWZ_CLSS_Rec& rec, const char16_t* hokenDateColumn,
                       const char16_t* rousaiDateColumn) {
  auto field = [&](const String& name) { return q.FieldByName(name); };
  auto text = [&](const String& name) { return TextOf(q, name); };
  auto curr = [&](const String& name) { return CurrOf(q, name); };
  // The number given to a converter belongs to its column: 1 here, 0 for KOYOUHOCALCWAY, 5 for
  // KOYOUHOREST. A line copied for a new column needs its own.
  rec.KOYOUHOENTDIV = Flag12FromField(field(u"KOYOUHOENTDIV"), 1);
  SetStrField(rec.ROUHONOTODOUFU, text(u"ROUHONOTODOFU"));
  SetStrField(rec.ROUHONOSYOSYO, text(u"ROUHONOSYOSYO"));
  SetStrField(rec.ROUHONOKANKATU, text(u"ROUHONOKANKATU"));
  SetStrField(rec.ROUHONOKIKAN, text(u"ROUHONOKIKAN"));
  SetStrField(rec.ROUHONOEDABAN, text(u"ROUHONOEDABAN"));
  rec.HOKENDATE = GetFieldYMD(field(hokenDateColumn));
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
  rec.ROUSAIHOKENDATE = GetFieldYMD(field(rousaiDateColumn));
  rec.GAISANHOKENRYO = curr(u"GAISANHOKENRYO");
  rec.ISHIWATAKYOPER = curr(u"ISHIWATAKYOPER");
}

void DecodeClssRow(TwzQuery& q, TWZ_CLSS_Rec& rec) {
  // What is not read below, such as the health-insurance rates, stays zero instead of keeping
  // values of an earlier row.
  std::memset(&rec, 0, sizeof rec);
  auto field = [&](const String& name) { return q.FieldByName(name); };
  auto text = [&](const String& name) {
    TField* f = field(name);
    return f->IsNull() ? String() : f->AsString();
  };
  auto curr = [&](const String& name) { return ToRecCurr(GetFieldCurr(field(name))); };

  rec.WZ_ID = GetFieldInt(field(u"ID"));
  rec.WZ_CD = GetFieldInt(field(u"CD"));
  SetStrField(rec.CLSS_NM, text(u"NAME"));
  SetStrField(rec.CLSS_SNM, text(u"SHORTNAME"));
  // These three come from no column. A caller with real values must set them after this call,
  // which would overwrite them.
  rec.PARENTCD = -1;
  rec.LEVELORDER = 0;
  rec.DPORDER = 999999;
  rec.SYOTEIDAY = curr(u"SYOTEIDAY");
  rec.SYOTEITIME = curr(u"SYOTEITIME");
  DecodeTovKai(q, rec);
  rec.SECCUSTOM = Flag12FromField(field(u"SECCUSTOM"), 1);
  DecodeLabourGroup(q, rec, u"HOKENDATE", u"ROUSAIHOKENDATE");
  // Here the converter's result is compared with 0, so 0 is stored as true; SECCUSTOM above keeps
  // the result itself.
  rec.KKENPOCUSTOM = Flag12FromField(field(u"KKENPOCUSTOM"), 1) == 0;
  rec.KKENPOENTDIV = Flag12FromField(field(u"KKENPOENTDIV"), 1) == 0;
  SetStrField(rec.KKENPOL, text(u"KKENPOL"));
  SetStrField(rec.KKENPOR, text(u"KKENPOR"));
  SetStrField(rec.KKENPONO, text(u"KKENPONO"));
}

void CopyHealthRates(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to) {
  // KKENPOSEKOUDATE to OLDSECKKENPOTOKJYUPER lie together, padding included.
  const size_t begin = offsetof(TWZ_CLSS_Rec, KKENPOSEKOUDATE);
  // The end is the first field past the range, so KKENPOENTDIV itself is not copied. A field
  // declared between the two offsets joins the copy without a change here.
  const size_t end = offsetof(TWZ_CLSS_Rec, KKENPOENTDIV);
  std::memcpy(reinterpret_cast<char*>(&to) + begin, reinterpret_cast<const char*>(&from) + begin, end - begin);
}

}  // namespace wz
