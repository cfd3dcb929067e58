/*
 * Copies the prefecture table into memory in the constructor and answers lookups by linear search,
 * where GetList's range check turns IndexOf's -1 into an empty record.
 */
#include "records/masters/prefecture_list.h"

#include "dbaccess/wz_query.h"
#include "platform/data/field.h"

namespace wz {

TPrefectureList::TPrefectureList(const String& DBPath) {
  TwzQuery qry;
  qry.SetDatabaseName(DBPath);
  qry.SQL().Add(u"select * from prefect");
  qry.Open();
  while (!qry.Eof()) {
    const TField* code = qry.FieldByName(u"Code");
    // A NULL code becomes 0, so looking up 0 finds that row.
    lst.push_back({static_cast<int16_t>(code->IsNull() ? 0 : code->AsInteger()), qry.FieldByName(u"Name")->AsString()});
    qry.Next();
  }
  qry.Close();
}

TPrefecture TPrefectureList::GetList(int i) const { return i >= 0 && i < Count() ? lst[i] : TPrefecture{}; }

TPrefecture TPrefectureList::Find(int16_t CD) const { return GetList(IndexOf(CD)); }

int TPrefectureList::IndexOf(int16_t CD) const {
  for (int i = 0; i < Count(); ++i)
    if (lst[i].Code == CD) return i;
  return -1;
}

}  // namespace wz
