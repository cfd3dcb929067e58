/*
 * Fetches the year and program version from the first NENVER row of the named database into the
 * caller's record, which is reset first so that nothing from an earlier read survives.
 */
#include "interface/company/nen_ver_inf.h"

#include "interface/company/company_sql.h"
#include "platform/rtl/exception.h"

namespace wz {

void ReadNenVerInf(const String& dbPath, TNenVerInf& inf) {
  inf = TNenVerInf{};
  if (dbPath.empty()) throw ERangeError(u"Range check error");
  String name = dbPath;
  if (name.back() == u'\\') name.pop_back();
  // Set before the query opens, so it stays true when the open throws or the table is empty.
  inf.ExistVerFile = true;
  auto q = NewQuery(name, {u"select * from NENVER"});
  q->SetRequestLive(true);
  q->SetFiltered(false);
  q->Open();
  if (q->IsEmpty()) return;
  q->First();
  TField* year = q->FieldByName(u"NENYEAR");
  TField* version = q->FieldByName(u"PRGVER");
  inf.Year = year->IsNull() ? 0 : year->AsInteger();
  inf.PrgVer = version->IsNull() ? String() : version->AsString();
}

}  // namespace wz
