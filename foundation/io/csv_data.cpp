/*
 * Reads and writes comma-separated lines by item or by whole line, either on a file or in a list
 * of lines in memory. The base class keeps the current line split in fStrings, with fWhere as the
 * next item, and unsplit in fPLine for telling types apart; reading past the last item fetches the
 * next line. TssCSVStream loads the file when opened for reading and writes each finished line
 * directly. TssCSVData stores each put item into fLineStrings at once and uses a file only in
 * LoadFromFile and SaveToFile.
 */
#include "foundation/io/csv_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "foundation/strings/string_routines.h"
#include "foundation/system/process_routines.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/float_decimal.h"
#include "platform/rtl/sys_error.h"
#include "platform/win/file_replace.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

constexpr char16_t kPutUnsupported[] = u"PutCsvLine：サポートされていない型です";
constexpr char16_t kGetUnsupported[] = u"GetCsvLine:サポートされていない型です";
constexpr char16_t kNotAtEol[] = u"行末ではありません。";
constexpr int kLineUsedUp = 2147483647;
constexpr int kIoReadPastEnd = 100;

[[noreturn]] void RaisePastEnd() { throw CreateInOutError(kIoReadPastEnd); }
[[noreturn]] void RaiseOsError(int err) { throw CreateInOutError(WinErrorFromErrno(err)); }

// The length test keeps a lone quote from counting as both the opening and the closing one.
bool IsQuoted(const String& s) { return s.size() >= 2 && s.front() == u'"' && s.back() == u'"'; }

}  // namespace

// Avoids exponent form up to a magnitude of 1e18. For 0.00001 FloatToStr gives "1E-5"; the fixed
// form with 18 decimals is cut back to "0.00001".
String CsvFloatToStr(Extended x) {
  String t = FloatToStr(x);
  const bool exponent = t.find(u'E') != String::npos || t.find(u'e') != String::npos;
  // The magnitude decides: a large negative number keeps its exponent form as a large positive does.
  if ((x < 0 ? -x : x) <= 1e18L && exponent) {
    t = FloatRecToText(FloatToDecimal(x, 18, 18), TFloatFormat::ffFixed, 18, 18);
    // Zeros are stripped only behind a decimal point; in a whole number such as 100 they are part
    // of the value.
    if (t.find(u'.') != String::npos && t.find(u'E') == String::npos) {
      while (!t.empty() && t.back() == u'0') t.pop_back();
      if (!t.empty() && t.back() == u'.') t.pop_back();
    }
  }
  return t;
}

// --- TssCustomCSVData

TssCustomCSVData::TssCustomCSVData() = default;

// Turns "a,b," into "a,b,,"; other lines, and an empty one, pass unchanged. The reading methods
// give the result to both ParseLine and SetRawLine, so the split and unsplit forms describe the
// same text.
String TssCustomCSVData::FixTrailingComma(const String& s) { return !s.empty() && s.back() == u',' ? s + u"," : s; }

// With fForceQuot the items already carry their quotes, so they are joined as they stand;
// CommaText would quote them a second time.
void TssCustomCSVData::BuildLine(String& line) {
  if (!fForceQuot) {
    line = fStrings.CommaText();
    return;
  }
  line.clear();
  for (int i = 0; i < fStrings.Count(); ++i) {
    if (i > 0) line += u',';
    line += fStrings[i];
  }
}

String TssCustomCSVData::QuoteItem(const String& s) { return fForceQuot ? u"\"" + s + u"\"" : s; }

void TssCustomCSVData::ParseLine(const String& line) {
  if (fSpaceDiv)
    fStrings.SetCommaText(line);
  else
    fStrings.SetSpaceDivCommaText(line);
}

// Each new line restarts the raw scan, so NextRawField begins again at the first field.
void TssCustomCSVData::SetRawLine(const String& line) {
  fPLine = line;
  fNowp = 0;
}

void TssCustomCSVData::Seek(int, int) {}

// The next line is fetched only when an item is asked for and none is left, so the end error comes
// from the read after the last item, not from the last item itself.
void TssCustomCSVData::GetNextItem(String& s) {
  if (fWhere >= fStrings.Count()) {
    if (IsEof()) RaisePastEnd();
    String line;
    ReadLine(line);
    line = FixTrailingComma(line);
    ParseLine(line);
    fWhere = 0;
    SetRawLine(line);
  }
  s = fStrings[fWhere];  // an empty line has no item: the list's index error
  ++fWhere;
}

// Cuts the next field out of fPLine with its quotes kept. Commas inside quotes do not split:
// "a,b",12 gives "a,b" in its quotes and then 12. fNowp ends up behind the comma, or at the end of
// the line.
String TssCustomCSVData::NextRawField() {
  const size_t start = fNowp;
  bool quoted = false;
  size_t p = fNowp;
  while (p < fPLine.size()) {
    const Char c = fPLine[p];
    if (c == u'"') {
      // A doubled quote inside a quoted field is text and must not end the quoting.
      if (quoted && p + 1 < fPLine.size() && fPLine[p + 1] == u'"') {
        p += 2;
        continue;
      }
      quoted = !quoted;
    } else if (c == u',' && !quoted) {
      break;
    }
    ++p;
  }
  String field = fPLine.substr(start, p - start);
  fNowp = p < fPLine.size() ? p + 1 : p;
  return field;
}

// Finds the type from the spelling alone. Quoted or empty fields are text, and so are forms such
// as ".5", "+5" or "1e5", because digits must come first after an optional minus. True and False
// must match in case.
TssCustomCSVData::TRawKind TssCustomCSVData::Classify(std::u16string_view raw) {
  if (raw.empty() || raw.front() == u'"') return TRawKind::String;
  if (raw == u"True" || raw == u"False") return TRawKind::Boolean;
  size_t p = 0;
  if (raw[p] == u'-') ++p;
  size_t intDigits = 0, decimals = 0;
  while (p < raw.size() && raw[p] >= u'0' && raw[p] <= u'9') ++p, ++intDigits;
  if (p < raw.size() && raw[p] == u'.') {
    ++p;
    while (p < raw.size() && raw[p] >= u'0' && raw[p] <= u'9') ++p, ++decimals;
  }
  if (p != raw.size() || intDigits == 0) return TRawKind::String;
  // Nine digits always fit 32 bits, so -12 is an integer while 1234567890 becomes a currency.
  // Currency holds four decimals: 1.25 stays currency and 1.23456 becomes a float.
  if (decimals == 0) return intDigits < 10 ? TRawKind::Integer : TRawKind::Currency;
  return decimals <= 4 ? TRawKind::Currency : TRawKind::Float;
}

String TssCustomCSVData::GetCsvStr() {
  String s;
  GetNextItem(s);
  return s;
}
int32_t TssCustomCSVData::GetCsvInt() { return StrToInt(GetCsvStr()); }
Extended TssCustomCSVData::GetCsvFloat() { return StrToFloat(GetCsvStr()); }
Currency TssCustomCSVData::GetCsvCurr() { return StrToCurr(GetCsvStr()); }
bool TssCustomCSVData::GetCsvBool() { return StrToBoolTF(GetCsvStr()); }

// The split item has lost its quotes, so the raw field decides the type: 12 gives an integer, the
// same digits in quotes a string. GetCsvStr must come first, as it may fetch a new line and
// restart the raw scan.
Variant TssCustomCSVData::GetCsvItem() {
  const String s = GetCsvStr();
  switch (Classify(NextRawField())) {
    case TRawKind::Integer: return Variant(StrToInt(s));
    case TRawKind::Float: return Variant(double(StrToFloat(s)));
    case TRawKind::Currency: return Variant(StrToCurr(s));
    case TRawKind::Boolean: return Variant(StrToBoolTF(s));
    case TRawKind::String: break;
  }
  return Variant(s);
}

// Raises unless every item of the line was read. Afterwards fWhere is beyond any count, so the
// next read fetches a line, and a second call without a read between raises.
void TssCustomCSVData::GetCsvEol() {
  if (fWhere != fStrings.Count()) throw ECsvStreamError(kNotAtEol);
  fWhere = kLineUsedUp;
}

// Fills the references from one line and returns the number of items on it, which can differ from
// the number of references. References without an item get 0 or an empty string; strings are cut
// to 255 characters.
int TssCustomCSVData::GetCsvLine(std::initializer_list<TCsvRef> args) {
  if (IsEof()) RaisePastEnd();
  String line;
  ReadLine(line);
  line = FixTrailingComma(line);
  ParseLine(line);
  SetRawLine(line);
  int i = 0;
  for (const TCsvRef& ref : args) {
    const bool has = i < fStrings.Count();
    const String item = has ? fStrings[i] : String();
    switch (ref.kind()) {
      case TCsvRef::Float: *static_cast<Extended*>(ref.ptr()) = has ? StrToFloat(item) : 0; break;
      case TCsvRef::Str: *static_cast<String*>(ref.ptr()) = item.substr(0, 255); break;
      case TCsvRef::Curr: *static_cast<Currency*>(ref.ptr()) = has ? StrToCurr(item) : Currency(); break;
      case TCsvRef::Other: throw ECsvStreamError(kGetUnsupported);
    }
    ++i;
  }
  // Marks the line as used up, so the next item comes from a new line and GetCsvEol succeeds.
  fWhere = fStrings.Count();
  return fStrings.Count();
}

// Only text goes through QuoteItem. Numbers and booleans stay bare, which is how Classify can
// recognize them again.
void TssCustomCSVData::PutCsvStr(const String& item) { PutItemText(QuoteItem(item)); }
void TssCustomCSVData::PutCsvInt(int32_t item) { PutItemText(IntToStr(item)); }
void TssCustomCSVData::PutCsvFloat(Extended item) { PutItemText(CsvFloatToStr(item)); }
void TssCustomCSVData::PutCsvCurr(Currency item) { PutItemText(CurrToStr(item)); }
void TssCustomCSVData::PutCsvBool(bool item) { PutItemText(item ? u"True" : u"False"); }

void TssCustomCSVData::PutCsvItem(const Variant& item) {
  switch (item.Type()) {
    case TVarType::Integer: PutCsvInt(int32_t(item.AsInt64())); break;
    case TVarType::Float: PutCsvFloat(item.AsFloat()); break;
    case TVarType::Currency: PutCsvCurr(item.AsCurrency()); break;
    case TVarType::Boolean: PutCsvBool(item.AsBoolean()); break;
    case TVarType::String: PutCsvStr(item.AsString()); break;
    default: throw ECsvStreamError(kPutUnsupported);
  }
}

void TssCustomCSVData::PutCsvEol() {
  String line;
  BuildLine(line);
  WriteLine(line);
  fWhere = 0;
}

// Builds the line from the arguments alone. An unsupported type raises before WriteLine is
// reached, so no partial line is written.
int TssCustomCSVData::PutCsvLine(std::initializer_list<TVarRec> args) {
  fStrings.Clear();
  for (const TVarRec& v : args) {
    switch (v.VType()) {
      case TVarRec::vtInteger: fStrings.Add(IntToStr(v.AsInt())); break;
      case TVarRec::vtBoolean: fStrings.Add(v.AsBool() ? u"True" : u"False"); break;
      case TVarRec::vtExtended: fStrings.Add(CsvFloatToStr(v.AsExtended())); break;
      case TVarRec::vtCurrency: fStrings.Add(CurrToStr(v.AsCurrency())); break;
      case TVarRec::vtChar: fStrings.Add(QuoteItem(FromAnsi(std::string(1, v.AsChar())))); break;
      case TVarRec::vtWideChar: fStrings.Add(QuoteItem(String(1, v.AsWideChar()))); break;
      case TVarRec::vtPChar:
      case TVarRec::vtAnsiString: fStrings.Add(QuoteItem(FromAnsi(v.AsAnsi()))); break;
      case TVarRec::vtPWideChar:
      case TVarRec::vtUnicodeString: fStrings.Add(QuoteItem(String(v.AsUnicode()))); break;
      default: throw ECsvStreamError(kPutUnsupported);
    }
  }
  String line;
  BuildLine(line);
  WriteLine(line);
  // Reset only after WriteLine, because TssCSVData::WriteLine uses fWhere to decide how many items
  // of the old line to keep.
  fWhere = 0;
  return int(args.size());
}

// --- TssCSVStream

std::unique_ptr<TssCSVStream> TssCSVStream::CreateFromFile(const String& fileName, uint16_t mode) {
  return std::make_unique<TssCSVStream>(fileName, mode);
}

TssCSVStream::TssCSVStream(const String& fileName, uint16_t mode) {
  int flags;
  switch (mode) {
    case kRead: flags = O_RDONLY; break;
    case kRewrite: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case kAppend: flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: throw ECsvStreamError(u"Mode Error");
  }
  const std::string host = PathMapper::ToHost(fileName);
  fFile = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fFile < 0) RaiseOsError(errno);
  fOpen = true;
  if (mode == kRead) {
    char buf[1024];
    ssize_t n;
    while ((n = ::read(fFile, buf, sizeof buf)) > 0) fReadBuffer.append(buf, size_t(n));
    if (n < 0) {
      // Saved first because close can change errno. The file is closed here since a destructor
      // does not run for an object whose constructor throws.
      const int err = errno;
      ::close(fFile);
      fOpen = false;
      RaiseOsError(err);
    }
  }
}

TssCSVStream::~TssCSVStream() {
  if (fOpen) ::close(fFile);
}

// An exhausted buffer is not yet the end: the items of the last line may still be waiting in
// fStrings.
bool TssCSVStream::IsEof() { return fReadPos >= fReadBuffer.size() && fWhere >= fStrings.Count(); }

void TssCSVStream::PutItemText(const String& s) { fStrings.Add(s); }

// Ends a line at CR, LF or CR LF, taking the pair as one break. Two LFs in a row therefore give an
// empty line, and a last line needs no break.
void TssCSVStream::ReadLine(String& s) {
  const size_t start = fReadPos;
  while (fReadPos < fReadBuffer.size() && fReadBuffer[fReadPos] != '\r' && fReadBuffer[fReadPos] != '\n') ++fReadPos;
  s = FromAnsi(std::string_view(fReadBuffer).substr(start, fReadPos - start));
  if (fReadPos < fReadBuffer.size() && fReadBuffer[fReadPos] == '\r') ++fReadPos;
  if (fReadPos < fReadBuffer.size() && fReadBuffer[fReadPos] == '\n') ++fReadPos;
}

// The system may accept only part of the bytes, so the loop continues from where it stopped and
// repeats an interrupted call. The items are cleared only once the whole line is out.
void TssCSVStream::WriteLine(const String& s) {
  const std::string bytes = ToAnsi(s) + "\r\n";
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fFile, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseOsError(errno);
    }
    done += size_t(n);
  }
  fStrings.Clear();
}

// --- TssCSVData

TssCSVData::TssCSVData() = default;

// Rebuilds the split items and the raw text from the stored line; past the last line both come
// from an empty one. fWhere is left to the caller.
void TssCSVData::LoadCurrentLine() {
  const String line = FixTrailingComma(AfterLastLine() ? String() : fLineStrings[fLineWhere]);
  ParseLine(line);
  SetRawLine(line);
}

// Writes fStrings back to the line at fLineWhere, which must exist, so callers add an empty line
// first when they are past the end. With fForceQuot, text without quotes gets them, while numbers,
// booleans and items already quoted stay as they are.
void TssCSVData::StoreCurrentLine() {
  if (fForceQuot) {
    for (int i = 0; i < fStrings.Count(); ++i) {
      const String& item = fStrings[i];
      if (Classify(item) == TRawKind::String && !IsQuoted(item)) fStrings.SetStrings(i, QuoteItem(item));
    }
  }
  String line;
  BuildLine(line);
  fLineStrings.SetStrings(fLineWhere, line);
}

void TssCSVData::MoveToNextLine() {
  ++fLineWhere;
  fLineTaken = false;
  if (AfterLastLine()) {
    fStrings.Clear();
    SetRawLine(String());
  } else {
    LoadCurrentLine();
  }
}

// Leaves the position behind the last line, so puts append and a read raises the end error. Call
// Seek(1, 1) to read from the start.
void TssCSVData::LoadFromFile(const String& fileName) {
  std::ifstream in(PathMapper::ToHost(fileName), std::ios::binary);
  // A file stream need not set errno when opening fails, so a missing code is reported as file not
  // found.
  if (!in) RaiseOsError(errno ? errno : ENOENT);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fLineStrings.SetText(FromAnsi(bytes));
  fLineWhere = fLineStrings.Count();
  fWhere = 0;
  fLineTaken = false;
  fStrings.Clear();
  SetRawLine(String());
}

// Needs no flush beforehand, since puts have already stored their items in fLineStrings.
void TssCSVData::SaveToFile(const String& fileName) {
  int err = 0;
  if (!ReplaceFileContents(PathMapper::ToHost(fileName), ToAnsi(fLineStrings.Text()), &err)) RaiseOsError(err);
}

// Both numbers count from 1: Seek(3, 2) sets fLineWhere to 2 and fWhere to 1, the second item of
// the third line.
void TssCSVData::Seek(int line, int where) {
  fLineWhere = line - 1;
  fWhere = where - 1;
  fLineTaken = false;
  LoadCurrentLine();
}

bool TssCSVData::IsEol() const { return fWhere >= fStrings.Count(); }

bool TssCSVData::IsEof() {
  if (fLineWhere < fLineStrings.Count() - 1) return false;
  return fWhere >= fStrings.Count();
}

// Moves on only when the current line has been used, so the first read after a Seek to item 1
// returns that very line. fLineTaken covers the empty line: it has no items, fWhere stays 0, and
// without the flag it would be returned again and again.
void TssCSVData::ReadLine(String& s) {
  if (fWhere != 0 || fLineTaken) {
    ++fLineWhere;
    fWhere = 0;
  }
  fLineTaken = true;
  s = AfterLastLine() ? String() : fLineStrings[fLineWhere];
}

// Replaces the item at fWhere or adds one right behind the last; a gap raises before anything is
// changed.
void TssCSVData::PutItemText(const String& s) {
  if (fWhere < fStrings.Count())
    fStrings.SetStrings(fWhere, s);
  else if (fWhere == fStrings.Count())
    fStrings.Add(s);
  else
    RaisePastEnd();
  ++fWhere;
  if (AfterLastLine()) {
    fLineWhere = fLineStrings.Count();
    fLineStrings.Add(String());
  }
  StoreCurrentLine();
}

// Past the end the text is appended. Otherwise it replaces the current line from item fWhere on:
// with "a,b,c" stored and fWhere at 1, writing "x,y" gives "a,x,y".
void TssCSVData::WriteLine(const String& s) {
  if (AfterLastLine()) {
    fLineWhere = fLineStrings.Count();
    fLineStrings.Add(s);
  } else {
    String line = s;
    if (fWhere != 0) {
      // The kept items are taken from the stored line because PutCsvLine has already replaced the
      // contents of fStrings.
      ParseLine(FixTrailingComma(fLineStrings[fLineWhere]));
      while (fStrings.Count() > fWhere) fStrings.Delete(fStrings.Count() - 1);
      String kept;
      BuildLine(kept);
      line = kept + u"," + s;
    }
    ParseLine(line);
    StoreCurrentLine();
  }
  MoveToNextLine();
}

// Ends the line at fWhere, dropping older items behind it: putting x at the start of "a,b,c" and
// ending the line leaves "x". The next stored line is then loaded, so further puts overwrite it
// from its first item.
void TssCSVData::PutCsvEol() {
  if (AfterLastLine()) {
    fLineWhere = fLineStrings.Count();
    fLineStrings.Add(String());
  }
  while (fStrings.Count() > fWhere && fWhere >= 0) fStrings.Delete(fStrings.Count() - 1);
  StoreCurrentLine();
  MoveToNextLine();
  fWhere = 0;
}

void TssCSVData::Assign(const TssCSVData& source) {
  fStrings.Assign(source.fStrings);
  fWhere = source.fWhere;
  fForceQuot = source.fForceQuot;
  fSpaceDiv = source.fSpaceDiv;
  fLineStrings.Assign(source.fLineStrings);
  fLineWhere = source.fLineWhere;
  fLineTaken = source.fLineTaken;
  // Comes last because it depends on the copied lines, position and fSpaceDiv.
  LoadCurrentLine();
}

}  // namespace wz
