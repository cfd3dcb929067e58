#include "dbaccess/wz_query.h"

#include <vector>

#include "dbaccess/call_connections.h"
#include "foundation/strings/string_routines.h"
#include "platform/data/database_path.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/file_names.h"

namespace wz {

namespace {

Char UpAscii(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }

// Upper-cases a-z outside quoted runs of one line; an unclosed quote runs to the end of the line.
String UpperOutsideQuotes(const String& line) {
  String s = line;
  size_t p = 0;
  while (p < s.size()) {
    Char c = s[p];
    if (c == u'"' || c == u'\'') {
      size_t close = s.find(c, p + 1);
      p = close == String::npos ? s.size() : close + 1;
      continue;
    }
    s[p] = UpAscii(c);
    ++p;
  }
  return s;
}

// Words split at blanks outside quotes; a word left open inside a quote at the end is dropped.
std::vector<String> SplitWords(const String& text) {
  std::vector<String> words;
  String cur;
  bool inWord = false, inQuote = false;
  for (Char c : text) {
    if (!inWord) {
      if (c == u' ') continue;
      inWord = true;
      cur.clear();
    }
    if (c == u' ' && !inQuote) {
      words.push_back(cur);
      inWord = false;
      continue;
    }
    if (c == u'\'' || c == u'"') inQuote = !inQuote;
    cur.push_back(c);
  }
  return words;
}

bool Has(const String& word, std::u16string_view part) { return word.find(part) != String::npos; }

}  // namespace

String UpperFileExt(const String& name) { return UpperCase(ExtractFileExt(name)); }

String EmbeddedClientPath(const String& folder) {
  if (folder.empty() || folder.back() == u'\\') return folder + u"fbembed.dll";
  return folder + u"\\fbembed.dll";
}

void SetFBConnectParams(TFDConnection& connection, const String& database) {
  connection.Params().Clear();
  connection.SetDriverName(u"FB");
  connection.Params().Add(u"Database=" + database);
  connection.Params().Add(u"CharacterSet=UTF8");
  connection.Params().Add(u"User_Name=SYSDBA");
}

TwzQuery::TwzQuery() : FQry(std::make_unique<TFDQuery>()) { FQry->SetFetchMode(fmAll); }

TwzQuery::~TwzQuery() {
  FQry->Close();
  FQry->Unprepare();
  FreePrivateConnection();
  FQry.reset();
}

void TwzQuery::FreePrivateConnection() {
  if (!FConnection) return;
  FQry->SetConnection(nullptr);
  FConnection->Close();
  FConnection.reset();
  FDGUIxWaitCursor.reset();
  FDPhysFBDriverLink.reset();
}

void TwzQuery::SetDatabaseName(const String& name) {
  bool isConnectionName = UpperFileExt(name) != u".QDB";
  FDatabaseName = name;
  FreePrivateConnection();
  FQry->SetConnection(nullptr);
  FQry->SetConnectionName(String());
  if (isConnectionName) {
    FQry->SetConnectionName(FDatabaseName);
    return;
  }
  if (TFDConnection* c = TCallConnections::ForFile(FDatabaseName)) {
    FQry->SetConnectionName(c->ConnectionName());
    return;
  }
  FConnection = std::make_unique<TFDConnection>();
  FDGUIxWaitCursor = std::make_unique<TFDGUIxWaitCursor>();
  FDPhysFBDriverLink = std::make_unique<TFDPhysFBDriverLink>();
  FDPhysFBDriverLink->SetVendorLib(EmbeddedClientPath(HostProgramFolder()));
  FQry->SetConnection(FConnection.get());
  SetFBConnectParams(*FConnection, FDatabaseName);
}

void TwzQuery::SyncSQL() {
  bool same = static_cast<int>(FSyncedLines.size()) == FSQL.Count();
  for (int i = 0; same && i < FSQL.Count(); ++i) same = FSyncedLines[i] == FSQL[i];
  if (same && FSynced) return;
  FSyncedLines.clear();
  for (int i = 0; i < FSQL.Count(); ++i) FSyncedLines.push_back(FSQL[i]);
  FSynced = true;
  FQry->SetSQLText(FSQL.Text());
}

TFDParam* TwzQuery::FindSyncedParam(const String& name) {
  // The lines are compared only when they may have changed; a name not found is looked up again
  // after a full comparison, for a caller that kept the list and changed it.
  if (FSQLTouched || !FSynced) {
    SyncSQL();
    FSQLTouched = false;
  }
  if (TFDParam* p = FQry->FindParam(name)) return p;
  SyncSQL();
  return FQry->FindParam(name);
}

TFDParam& TwzQuery::ParamByName(const String& name) {
  if (TFDParam* p = FindSyncedParam(name)) return *p;
  return FQry->ParamByName(name);  // raises the platform's error
}

TFDParams& TwzQuery::Params() {
  SyncSQL();
  return FQry->Params();
}

uint16_t TwzQuery::ParamCount() {
  int n = Params().Count();
  if (n > 65535) throw ERangeError(u"Range check error");
  return static_cast<uint16_t>(n);
}

void TwzQuery::CnvSQLLines(TStringList& sql) {
  TStringList lines;
  for (int i = 0; i < sql.Count(); ++i) lines.Add(UpperOutsideQuotes(sql[i]));
  // Owner prefixes end in lower case wherever they stand, literals included.
  String text;
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += u"\r\n";
    text += lines[i];
  }
  ReplaceAll(text, u"DBO.", u"dbo.");
  sql.SetText(text);
  if (lines.Count() == 0) sql.Clear();
}

bool TwzQuery::JudgeLive(const TStringList& sql) {
  String text;
  for (int i = 0; i < sql.Count(); ++i) text += sql[i] + u" ";
  std::vector<String> words = SplitWords(text);
  if (words.empty() || UpperCase(words[0]) != u"SELECT") return false;
  bool live = true;
  size_t i = 1;
  for (; i < words.size(); ++i) {
    String w = UpperCase(words[i]);
    if (w == u"FROM") break;
    if (Has(w, u"DISTINCT") || Has(w, u"(")) live = false;
    if (i >= 2 && !Has(words[i - 1], u",")) live = false;
    if (!live) return false;
  }
  if (i >= words.size()) i = words.size() - 1;
  for (; i < words.size(); ++i) {
    String w = UpperCase(words[i]);
    if (w == u"WHERE" || w == u"ORDER") break;
    if (w == u"JOIN" || Has(w, u",")) return false;
  }
  return live;
}

void TwzQuery::CnvSQL() {
  if (!FDoCnvSQL) return;
  CnvSQLLines(FSQL);
}

void TwzQuery::JudgeRequestLive() {
  if (!FAutoRequestLive) return;
  FQry->SetRequestLive(JudgeLive(FSQL));
}

void TwzQuery::Prepare() {
  CnvSQL();
  JudgeRequestLive();
  SyncSQL();
  FQry->Prepare();
}

void TwzQuery::UnPrepare() { FQry->Unprepare(); }

void TwzQuery::Open() {
  CnvSQL();
  JudgeRequestLive();
  SyncSQL();
  if (FConnection) {
    if (FConnection->Connected()) FConnection->Close();
    FConnection->Open();
  }
  FQry->Open();
}

void TwzQuery::Close() {
  FQry->Close();
  if (FConnection && FConnection->Connected()) FConnection->Close();
}

void TwzQuery::ExecSQL() {
  CnvSQL();
  FQry->SetRequestLive(false);
  SyncSQL();
  FQry->ExecSQL();
}

void TwzQuery::SetActive(bool value) {
  if (value == Active()) return;
  if (value) {
    CnvSQL();
    JudgeRequestLive();
    SyncSQL();
    FQry->Open();
  } else {
    FQry->Close();
  }
}

void TwzQuery::SetPrepared(bool value) {
  if (value == Prepared()) return;
  if (value)
    Prepare();
  else
    UnPrepare();
}

}  // namespace wz
