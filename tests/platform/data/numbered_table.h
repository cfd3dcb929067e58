#pragma once
#include "platform/data/query.h"
#include "platform/rtl/number_text.h"
#include "tests/platform/data/scratch_database.h"

namespace wz::test {

// A database with table NUMS of `rows` rows (at most 10,000): ID 1..rows, NAME "name<ID>", AMOUNT ID * 10.
class NumberedTableTest : public DatabaseTest {
protected:
  void MakeTable(int rows) {
    // Two ranges of 0..99 crossed: up to 10,000 rows in one statement.
    String fill =
        u"INSERT INTO NUMS WITH RECURSIVE R (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL "
        u"SELECT I + 1 FROM R WHERE I < 99) SELECT N, 'name' || N, N * 10 FROM "
        u"(SELECT A.I * 100 + B.I + 1 AS N FROM R A CROSS JOIN R B) WHERE N <= " +
        IntToStr(rows);
    path = CreateDb(u"NUMS.QDB", {u"CREATE TABLE NUMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                                  u"AMOUNT INTEGER)",
                                  fill.c_str()});
    Setup(con, path);
  }
  // A live query over the whole table, by ID, opened.
  void OpenTable(TFDQuery& q) {
    q.SetConnection(&con);
    q.SetRequestLive(true);
    q.SetSQLText(u"SELECT * FROM NUMS ORDER BY ID");
    q.Open();
  }
  // NAME as the table holds it now, read through a query of its own.
  String NameInTable(int id) {
    TFDQuery q;
    q.SetConnection(&con);
    q.SetSQLText(u"SELECT NAME FROM NUMS WHERE ID = " + IntToStr(id));
    q.Open();
    return q.Fields()[0]->AsString();
  }
  String path;
  TFDConnection con;
};

}  // namespace wz::test
