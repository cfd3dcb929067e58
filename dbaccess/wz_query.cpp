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

// Words split at blanks outside quotes, read one after the other; a word left open inside a
// quote at the end is not given. The quote state carries from word to word.
class WordReader {
public:
  explicit WordReader(std::u16string_view text) : FText(text) {}
  bool Next(String& word) {
    while (FPos < FText.size() && FText[FPos] == u' ') ++FPos;
    word.clear();
    for (; FPos < FText.size(); ++FPos) {
      const Char c = FText[FPos];
      if (c == u' ' && !FInQuote) {
        ++FPos;
        return true;
      }
      if (c == u'\'' || c == u'"') FInQuote = !FInQuote;
      word.push_back(c);
    }
    return false;
  }

private:
  std::u16string_view FText;
  size_t FPos = 0;
  bool FInQuote = false;
};

// Whether a line holds what SetText would split or drop, so that it cannot be changed in place.
bool KeepsItsLines(const TStringList& sql) {
  if (sql.Sorted() || (sql.Count() > 0 && sql[sql.Count() - 1].empty())) return false;
  for (int i = 0; i < sql.Count(); ++i)
    if (sql[i].find_first_of(u"\r\n") != String::npos) return false;
  return true;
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
  // Owner prefixes end in lower case wherever they stand, literals included. The lines are
  // changed one by one unless joining and splitting them again would change the lines themselves.
  if (KeepsItsLines(sql)) {
    for (int i = 0; i < sql.Count(); ++i) {
      String line = UpperOutsideQuotes(sql[i]);
      if (line.find(u"DBO.") != String::npos) ReplaceAll(line, u"DBO.", u"dbo.");
      if (line != sql[i]) sql.SetStrings(i, line);
    }
    return;
  }
  String text;
  for (int i = 0; i < sql.Count(); ++i) {
    if (i > 0) text += u"\r\n";
    text += UpperOutsideQuotes(sql[i]);
  }
  ReplaceAll(text, u"DBO.", u"dbo.");
  sql.SetText(text);
}

bool TwzQuery::JudgeLive(const TStringList& sql) {
  String text;
  for (int i = 0; i < sql.Count(); ++i) text += sql[i] + u" ";
  WordReader words(text);
  String word;
  if (!words.Next(word) || UpperCase(word) != u"SELECT") return false;
  // The select list: single names, each after a word that ends the one before with a comma.
  String previous = word;
  bool from = false;
  for (int i = 1; words.Next(word); ++i) {
    const String w = UpperCase(word);
    if (w == u"FROM") {
      from = true;
      break;
    }
    if (Has(w, u"DISTINCT") || Has(w, u"(")) return false;
    if (i >= 2 && !Has(previous, u",")) return false;
    previous = std::move(word);
  }
  // Up to WHERE or ORDER, one table without a join; without FROM, the last word is looked at.
  if (!from) word = previous;
  do {
    if (SameText(word, u"WHERE") || SameText(word, u"ORDER")) break;
    if (SameText(word, u"JOIN") || Has(word, u",")) return false;
  } while (from && words.Next(word));
  return true;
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
