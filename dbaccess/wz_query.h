#pragma once
#include <cstdint>
#include <memory>

#include "platform/data/connection.h"
#include "platform/data/driver_link.h"
#include "platform/data/query.h"
#include "platform/rtl/string_list.h"

namespace wz {

// The library's statement object. The database name is either a registered connection's name or
// a ".QDB" database file; a file is reached through the connection registered as "WZINFO:" + path
// when there is one, else through a private connection that this object owns and attaches on
// every Open. The SQL text is upper-cased outside quotes before it runs, and whether the result
// may be edited is judged from the text.
class TwzQuery {
public:
  TwzQuery();
  ~TwzQuery();
  TwzQuery(const TwzQuery&) = delete;
  TwzQuery& operator=(const TwzQuery&) = delete;

  void Prepare();
  void UnPrepare();
  void Open();
  void Close();
  void ExecSQL();

  void Append() { FQry->Append(); }
  void Edit() { FQry->Edit(); }
  void Insert() { FQry->Insert(); }
  void Delete() { FQry->Delete(); }
  void Post() { FQry->Post(); }
  void Cancel() { FQry->Cancel(); }
  void First() { FQry->First(); }
  void Last() { FQry->Last(); }
  void Next() { FQry->Next(); }
  void Prior() { FQry->Prior(); }
  int MoveBy(int distance) { return FQry->MoveBy(distance); }
  bool Locate(const String& keyFields, const Variant& keyValue, TLocateOptions options) {
    return FQry->Locate(keyFields, keyValue, options);
  }
  bool Locate(const String& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options) {
    return FQry->Locate(keyFields, keyValues, options);
  }
  TBookmark GetBookmark() const { return FQry->GetBookmark(); }
  void GotoBookmark(const TBookmark& b) { FQry->GotoBookmark(b); }
  void FreeBookmark(TBookmark& b) { FQry->FreeBookmark(b); }
  TField* FindField(const String& name) const { return FQry->FindField(name); }
  TField* FieldByName(const String& name) const { return FQry->FieldByName(name); }
  TFDParam& ParamByName(const String& name);
  bool IsEmpty() const { return FQry->IsEmpty(); }

  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& name);
  TStringList& SQL() {
    FSQLTouched = true;
    return FSQL;
  }
  void SetSQL(const TStringList& lines) { SQL().Assign(lines); }
  TFDParams& Params();
  uint16_t ParamCount();
  bool Active() const { return FQry->Active(); }
  void SetActive(bool value);
  bool Prepared() const { return FQry->Prepared(); }
  void SetPrepared(bool value);
  bool RequestLive() const { return FQry->RequestLive(); }
  void SetRequestLive(bool value) { FQry->SetRequestLive(value); }
  TFields& Fields() { return FQry->Fields(); }
  TFields& FieldList() { return FQry->Fields(); }
  int FieldCount() const { return FQry->FieldCount(); }
  bool Bof() const { return FQry->Bof(); }
  bool Eof() const { return FQry->Eof(); }
  int RecNo() const { return FQry->RecNo(); }
  void SetRecNo(int value) { FQry->SetRecNo(value); }
  int RecordCount() const { return FQry->RecordCount(); }
  int RowsAffected() const { return FQry->RowsAffected(); }
  bool Filtered() const { return FQry->Filtered(); }
  void SetFiltered(bool value) { FQry->SetFiltered(value); }
  bool CachedUpdates() const { return FQry->CachedUpdates(); }
  void SetCachedUpdates(bool value) { FQry->SetCachedUpdates(value); }
  int Tag() const { return FQry->Tag(); }
  void SetTag(int value) { FQry->SetTag(value); }
  void SetFetchMode(TFDFetchMode mode) { FQry->SetFetchMode(mode); }
  bool DoCnvSQL() const { return FDoCnvSQL; }
  void SetDoCnvSQL(bool value) { FDoCnvSQL = value; }
  bool AutoRequestLive() const { return FAutoRequestLive; }
  void SetAutoRequestLive(bool value) { FAutoRequestLive = value; }

  // The private connection and its driver link; null when the name is a registered connection.
  TFDConnection* PrivateConnection() const { return FConnection.get(); }
  const TFDPhysFBDriverLink* DriverLink() const { return FDPhysFBDriverLink.get(); }
  TFDQuery& Inner() { return *FQry; }

  // The text rules, on their own.
  static void CnvSQLLines(TStringList& sql);
  static bool JudgeLive(const TStringList& sql);

private:
  void CnvSQL();
  void JudgeRequestLive();
  void SyncSQL();
  TFDParam* FindSyncedParam(const String& name);
  void FreePrivateConnection();

  std::unique_ptr<TFDQuery> FQry;
  bool FDoCnvSQL = true;
  bool FAutoRequestLive = true;
  std::unique_ptr<TFDPhysFBDriverLink> FDPhysFBDriverLink;
  std::unique_ptr<TFDGUIxWaitCursor> FDGUIxWaitCursor;
  std::unique_ptr<TFDConnection> FConnection;
  String FDatabaseName;
  TStringList FSQL;
  std::vector<String> FSyncedLines;  // the lines the inner query holds
  bool FSynced = false;
  bool FSQLTouched = false;  // SQL() was handed out since the last sync
};

// "Database=", "CharacterSet=UTF8", "User_Name=SYSDBA" on driver "FB", no password.
void SetFBConnectParams(TFDConnection& connection, const String& database);
// Upper-cased extension of a file name ("" when it has none), ".QDB" for a database file.
String UpperFileExt(const String& name);
// The embedded client library the original takes from the host program's folder.
String EmbeddedClientPath(const String& folder);

}  // namespace wz
