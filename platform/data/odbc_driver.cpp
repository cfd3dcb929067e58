/*
 * Runs statements and stored procedures over ODBC, converting between Variant values and the
 * driver's C buffers. A session owns the environment and connection handles and lists its
 * statements, so that it can take their handles away before it disconnects. A statement fills and
 * binds its parameters, runs, describes its result and fetches each cell by the field type found
 * in the description. Procedures go through a call escape with bound outputs or, for PostgreSQL,
 * through a SELECT whose columns are matched to the outputs by name.
 */
#include "platform/data/odbc_driver.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/data/database_error.h"
#include "platform/rtl/string_utils.h"

namespace wz {

// W and the reads of driver text cast between the two character types, which holds only while both
// have the same width.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must speak UTF-16");

namespace {

// Success with information counts as success: ReadPieces relies on it for values that do not fit
// one buffer. SQL_NO_DATA does not count, so callers test for it themselves.
bool Ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// ODBC declares its input text without const, hence the cast. The pointer is good only while the
// string lives unchanged.
SQLWCHAR* W(const String& s) { return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(s.c_str())); }

// SQLSTATE class 28 is a refused authorization. The PostgreSQL driver reports every failed
// connect as 08001, so its server's own words for a refused login are looked for as well.
bool IsRefusedLogin(const String& sqlState, const String& message) {
  // A 08001 may also mean a server that cannot be reached, so that state alone is not taken for a
  // refused login; the message has to match too.
  if (sqlState.compare(0, 2, u"28") == 0) return true;
  if (sqlState != u"08001") return false;
  return message.find(u"password authentication failed") != String::npos ||
         (message.find(u"FATAL:  role \"") != String::npos && message.find(u"\" does not exist") != String::npos);
}

// The driver's diagnostics: the first record's message and native code.
[[noreturn]] void Raise(SQLSMALLINT type, SQLHANDLE handle) {
  // Call this before anything else is done with the handle, since the next ODBC call on it clears
  // the diagnostics.
  SQLWCHAR state[6] = {};
  SQLINTEGER native = 0;
  SQLWCHAR text[2048] = {};
  SQLSMALLINT length = 0;
  String message, sqlState;
  if (Ok(SQLGetDiagRecW(type, handle, 1, state, &native, text, 2048, &length))) {
    sqlState.assign(reinterpret_cast<const char16_t*>(state), 5);
    // The driver reports the full length even when it cut the message, so the length is held to
    // the 2047 units that fit before the terminator.
    message.assign(reinterpret_cast<const char16_t*>(text), std::min<SQLSMALLINT>(length, 2047));
  }
  while (!message.empty() && (message.back() == u'\n' || message.back() == u' ')) message.pop_back();
  if (message.empty()) message = u"The ODBC driver reported an error";
  TFDCommandExceptionKind kind = IsRefusedLogin(sqlState, message) ? ekUserPwdInvalid : ekOther;
  throw EFDDBEngineException(message, static_cast<int>(native), 0, kind);
}

// SQL_NO_DATA passes without an error; fetch loops must look for it before they call this.
void CheckHandle(SQLRETURN r, SQLSMALLINT type, SQLHANDLE handle) {
  if (!Ok(r) && r != SQL_NO_DATA) Raise(type, handle);
}

// A statement handle freed on every path.
class StmtHandle {
public:
  // A failed allocation leaves no statement handle to ask, so its error is read from the
  // connection.
  explicit StmtHandle(SQLHDBC dbc) { CheckHandle(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &FH), SQL_HANDLE_DBC, dbc); }
  ~StmtHandle() { Free(); }
  StmtHandle(const StmtHandle&) = delete;
  StmtHandle& operator=(const StmtHandle&) = delete;
  SQLHSTMT get() const { return FH; }
  // Clearing the handle makes a second call harmless, as when the destructor follows an explicit
  // Free.
  void Free() noexcept {
    if (FH) SQLFreeHandle(SQL_HANDLE_STMT, FH);
    FH = nullptr;
  }
  void Check(SQLRETURN r) const { CheckHandle(r, SQL_HANDLE_STMT, FH); }

private:
  SQLHSTMT FH = nullptr;
};

// The field type chosen here also decides in ReadValue which C type a cell is fetched as, so the
// two switches must agree.
TFieldType MapType(SQLSMALLINT type, SQLSMALLINT scale, SQLULEN size) {
  switch (type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_GUID: return ftWideString;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return ftWideMemo;
    case SQL_BIT: return ftBoolean;
    case SQL_TINYINT:
    case SQL_SMALLINT: return ftSmallint;
    case SQL_INTEGER: return ftInteger;
    case SQL_BIGINT: return ftLargeint;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      // Eighteen digits always fit 64 bits. NUMERIC(18,0) thus becomes an integer, NUMERIC(19,0)
      // and NUMERIC(10,2) become Currency, and NUMERIC(12,6) becomes ftFMTBcd because Currency
      // keeps four decimals.
      if (scale == 0 && size <= 18) return ftLargeint;
      return scale <= 4 ? ftCurrency : ftFMTBcd;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return ftFloat;
    case SQL_TYPE_DATE: return ftDate;
    case SQL_TYPE_TIME: return ftTime;
    case SQL_TYPE_TIMESTAMP: return ftDateTime;
    case SQL_BINARY: return ftBytes;
    case SQL_VARBINARY: return ftVarBytes;
    case SQL_LONGVARBINARY: return ftBlob;
    default: return ftWideString;
  }
}

// Decimal text as the drivers give it ("-12.3400", "5E-1" never occurs for NUMERIC) to an exact
// Currency; digits beyond the fourth decimal round half to even.
Currency ParseDecimal(const std::string& text) {
  // Collects all digits as one integer and counts those after the point: "-12.3400" gives digits
  // 123400 and scale 4, passed on as -123400 with scale 4.
  int64_t digits = 0;
  int scale = 0;
  bool negative = false, point = false;
  for (char c : text) {
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Tests before multiplying, so the sum cannot overflow: 922337203685477580 may still take a
      // 7, which makes INT64_MAX, but not an 8. Decimals count towards this limit as well.
      if (digits > (INT64_MAX - (c - '0')) / 10) throw EDatabaseError(u"A decimal value is out of the Currency range");
      digits = digits * 10 + (c - '0');
      if (point) ++scale;
    }
  }
  return Currency::FromScaled(negative ? -digits : digits, scale);
}

// Splits the raw ten-thousandths into whole part and fraction without floating point: -12345 gives
// "-1.2345", and 50 gives "0.0050" thanks to the zero padding.
std::string DecimalText(Currency v) {
  int64_t raw = v.Raw();
  bool negative = raw < 0;
  // Negating in unsigned arithmetic keeps the lowest int64_t value defined, whose positive
  // counterpart does not fit the signed type.
  uint64_t mag = negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  std::string frac = std::to_string(mag % 10000);
  frac.insert(0, 4 - frac.size(), '0');
  return (negative ? "-" : "") + std::to_string(mag / 10000) + "." + frac;
}

TDateTime FromTimestamp(const SQL_TIMESTAMP_STRUCT& t) {
  TDateTime d = EncodeDate(t.year, t.month, t.day);
  // ODBC counts the fraction in nanoseconds; whole milliseconds are kept and the rest is cut off.
  TDateTime time = EncodeTime(t.hour, t.minute, t.second, static_cast<int>(t.fraction / 1000000));
  // In a negative TDateTime the time part still counts away from zero: day -1 at 06:00 is -1.25,
  // so the time is subtracted.
  return d < 0 ? d - time : d + time;
}

// The reverse of FromTimestamp, with milliseconds widened to nanoseconds.
SQL_TIMESTAMP_STRUCT ToTimestamp(TDateTime v) {
  Word y, mo, d, h, mi, s, ms;
  DecodeDate(v, y, mo, d);
  DecodeTime(v, h, mi, s, ms);
  SQL_TIMESTAMP_STRUCT t{};
  t.year = static_cast<SQLSMALLINT>(y);
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  t.fraction = static_cast<SQLUINTEGER>(ms) * 1000000u;
  return t;
}

// Reads a value that may come in pieces (text, binary) into `out`, a string of the C type's
// units (bytes, or UTF-16 code units for SQL_C_WCHAR); false for NULL.
template <class Out>
bool ReadPieces(const StmtHandle& stmt, SQLUSMALLINT column, SQLSMALLINT cType, Out& out) {
  using Unit = typename Out::value_type;
  constexpr size_t kUnits = 4096;
  Unit buf[kUnits];
  // The driver ends each piece of text with a terminator that takes one unit of the buffer; binary
  // pieces fill it wholly.
  const size_t terminator = cType == SQL_C_BINARY ? 0 : 1;  // in units
  out.clear();
  for (;;) {
    SQLLEN ind = 0;
    SQLRETURN r = SQLGetData(stmt.get(), column, cType, buf, sizeof buf, &ind);
    // Comes after a value whose last piece has already been handed over.
    if (r == SQL_NO_DATA) break;
    stmt.Check(r);
    if (ind == SQL_NULL_DATA) return false;
    const size_t room = kUnits - terminator;
    // The indicator tells the bytes left before this call, not those delivered. A UTF-16 text of
    // 10000 units arrives as 4095, 4095 and 1810. When the driver cannot tell the total, the
    // buffer is taken as full.
    const size_t got = ind == SQL_NO_TOTAL ? room : std::min(room, static_cast<size_t>(ind) / sizeof(Unit));
    out.append(buf, got);
    // Plain success means that the rest fitted; success with information means that more is to
    // come.
    if (r == SQL_SUCCESS) break;
  }
  return true;
}

// Fetches one cell of the current row and lets the driver convert it to the C type asked for. NULL
// is known only from the indicator, which is why the value is looked at after it.
Variant ReadValue(const StmtHandle& stmt, SQLUSMALLINT column, TFieldType type) {
  SQLLEN ind = 0;
  switch (type) {
    case ftBoolean: {
      unsigned char v = 0;
      stmt.Check(SQLGetData(stmt.get(), column, SQL_C_BIT, &v, 0, &ind));
      return ind == SQL_NULL_DATA ? Variant() : Variant(v != 0);
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
      SQLBIGINT v = 0;
      stmt.Check(SQLGetData(stmt.get(), column, SQL_C_SBIGINT, &v, 0, &ind));
      return ind == SQL_NULL_DATA ? Variant() : Variant(static_cast<int64_t>(v));
    }
    case ftCurrency: {
      // Read as text rather than as a double, so that the decimals reach Currency exactly.
      std::string text;
      return ReadPieces(stmt, column, SQL_C_CHAR, text) ? Variant(ParseDecimal(text)) : Variant();
    }
    case ftFloat:
    case ftFMTBcd: {
      double v = 0;
      stmt.Check(SQLGetData(stmt.get(), column, SQL_C_DOUBLE, &v, 0, &ind));
      return ind == SQL_NULL_DATA ? Variant() : Variant(v);
    }
    case ftDate:
    case ftDateTime:
    case ftTime: {
      SQL_TIMESTAMP_STRUCT t{};
      stmt.Check(SQLGetData(stmt.get(), column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &ind));
      if (ind == SQL_NULL_DATA) return Variant();
      // A time converted to a timestamp carries the current date, so only its time fields are
      // used; fractions of a second are dropped.
      if (type == ftTime) return Variant::FromDateTime(EncodeTime(t.hour, t.minute, t.second, 0));
      return Variant::FromDateTime(FromTimestamp(t));
    }
    case ftBytes:
    case ftVarBytes:
    case ftBlob: {
      std::string bytes;
      return ReadPieces(stmt, column, SQL_C_BINARY, bytes) ? Variant::FromBytes(std::move(bytes)) : Variant();
    }
    // Text, memo and GUID columns are read as UTF-16 in pieces, whatever their length.
    default: {
      String text;
      return ReadPieces(stmt, column, SQL_C_WCHAR, text) ? Variant(std::move(text)) : Variant();
    }
  }
}

// The buffer behind one bound parameter; it must live until the statement has run.
struct Bound {
  // The defaults describe a text parameter, which is what a NULL without a usable type hint is
  // sent as.
  SQLSMALLINT CType = SQL_C_WCHAR, SqlType = SQL_WVARCHAR, Digits = 0;
  SQLULEN ColumnSize = 1;
  // Going in, the length in bytes of text and binary values, or SQL_NULL_DATA. For outputs the
  // driver writes the length or NULL mark back here.
  SQLLEN Indicator = 0;
  SQLBIGINT Int = 0;
  SQLINTEGER Int32 = 0;
  double Float = 0;
  unsigned char Bit = 0;
  SQL_TIMESTAMP_STRUCT Stamp{};
  std::string Bytes;  // text (UTF-16 or decimal) and binary values
  String Text;
  SQLLEN Capacity = 0;  // bytes of an output buffer

  // Address of the member that CType selects. For text and bytes it points into the string's own
  // buffer, so it must be taken after the last resize.
  void* Data() {
    switch (CType) {
      case SQL_C_SBIGINT: return &Int;
      case SQL_C_SLONG: return &Int32;
      case SQL_C_DOUBLE: return &Float;
      case SQL_C_BIT: return &Bit;
      case SQL_C_TYPE_TIMESTAMP: return &Stamp;
      case SQL_C_WCHAR: return Text.data();
      default: return Bytes.data();
    }
  }
};

constexpr SQLLEN kOutputTextChars = 4000;

// Fills a parameter buffer from a value; `hint` is the declared type of a value still to come
// (NULL inputs and outputs).
void Fill(Bound& b, const Variant& v, TFieldType hint) {
  switch (v.Type()) {
    case TVarType::Null:
      // A NULL has no type of its own, but an output parameter starts as NULL and needs a buffer
      // fit for what returns, so the declared type picks it.
      switch (hint) {
        case ftSmallint:
        case ftInteger:
          b.CType = SQL_C_SLONG;
          b.SqlType = SQL_INTEGER;
          break;
        case ftLargeint:
          b.CType = SQL_C_SBIGINT;
          b.SqlType = SQL_BIGINT;
          break;
        case ftFloat:
          b.CType = SQL_C_DOUBLE;
          b.SqlType = SQL_DOUBLE;
          break;
        case ftDate:
        case ftDateTime:
          b.CType = SQL_C_TYPE_TIMESTAMP;
          b.SqlType = SQL_TYPE_TIMESTAMP;
          // A timestamp written as "yyyy-mm-dd hh:mm:ss.fff" has 23 characters, 3 of them decimals
          // of the second.
          b.ColumnSize = 23;
          b.Digits = 3;
          break;
        // Other types, Currency among them, keep the text buffer; such an output comes back as a
        // string.
        default: break;
      }
      b.Indicator = SQL_NULL_DATA;
      break;
    case TVarType::Integer:
    case TVarType::Boolean:
      // A Boolean goes as a bit unless the parameter is declared as a small or normal integer;
      // then it takes the integer path below as a number.
      if (v.Type() == TVarType::Boolean && hint != ftInteger && hint != ftSmallint) {
        b.CType = SQL_C_BIT;
        b.SqlType = SQL_BIT;
        b.Bit = v.AsBoolean() ? 1 : 0;
      } else if (v.AsInt64() >= INT32_MIN && v.AsInt64() <= INT32_MAX && hint != ftLargeint) {
        b.CType = SQL_C_SLONG;
        b.SqlType = SQL_INTEGER;
        b.Int32 = static_cast<SQLINTEGER>(v.AsInt64());
      } else {
        // Reached by values outside 32 bits, such as 2147483648, and by numbers of any size
        // declared as ftLargeint.
        b.CType = SQL_C_SBIGINT;
        b.SqlType = SQL_BIGINT;
        b.Int = v.AsInt64();
      }
      break;
    case TVarType::Float:
      b.CType = SQL_C_DOUBLE;
      b.SqlType = SQL_DOUBLE;
      b.Float = v.AsFloat();
      break;
    case TVarType::Currency:
      b.CType = SQL_C_CHAR;
      b.SqlType = SQL_DECIMAL;
      // Nineteen digits with four decimals cover the whole Currency range, whose largest value is
      // 922337203685477.5807. It travels as text to stay exact.
      b.ColumnSize = 19;
      b.Digits = 4;
      b.Bytes = DecimalText(v.AsCurrency());
      b.Indicator = static_cast<SQLLEN>(b.Bytes.size());
      break;
    case TVarType::DateTime:
      b.CType = SQL_C_TYPE_TIMESTAMP;
      b.SqlType = SQL_TYPE_TIMESTAMP;
      b.ColumnSize = 23;
      b.Digits = 3;
      b.Stamp = ToTimestamp(v.AsDateTime());
      break;
    case TVarType::Bytes:
      b.CType = SQL_C_BINARY;
      b.Bytes = v.AsBytes();
      b.SqlType = b.Bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
      // An empty value still declares a size of 1, as a parameter's column size should not be 0;
      // the indicator carries the real length of 0.
      b.ColumnSize = std::max<size_t>(1, b.Bytes.size());
      b.Indicator = static_cast<SQLLEN>(b.Bytes.size());
      break;
    case TVarType::String:
      b.Text = v.AsString();
      b.SqlType = b.Text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
      b.ColumnSize = std::max<size_t>(1, b.Text.size());
      // The indicator counts bytes, not characters: "abc" gives 6.
      b.Indicator = static_cast<SQLLEN>(b.Text.size() * 2);
      break;
  }
}

// Hands the driver the addresses of the value and its indicator. The driver reads them at
// execution and writes outputs there later, so the Bound may neither move nor be refilled in
// between.
void Bind(const StmtHandle& stmt, SQLUSMALLINT place, SQLSMALLINT io, Bound& b) {
  if (io != SQL_PARAM_INPUT) {
    // Outputs need room for what comes back, whatever the input was.
    if (b.CType == SQL_C_WCHAR) {
      // Growing keeps the input text at the front, with the indicator still giving its length. The
      // extra unit is for the terminator that the driver writes.
      b.Text.resize(std::max<size_t>(b.Text.size(), kOutputTextChars) + 1);
      b.Capacity = static_cast<SQLLEN>(b.Text.size() * 2);
      b.ColumnSize = kOutputTextChars;
    } else if (b.CType == SQL_C_CHAR) {
      // Enough for the sign, digits and point of a decimal; the input text stays at the front.
      b.Bytes.resize(64);
      b.Capacity = 64;
    }
  }
  // Input text that needs no room for an answer gives its own size; for fixed-size C types the
  // driver ignores the capacity.
  SQLLEN capacity = b.Capacity ? b.Capacity : b.CType == SQL_C_WCHAR ? static_cast<SQLLEN>(b.Text.size() * 2) : 0;
  stmt.Check(SQLBindParameter(stmt.get(), place, io, b.CType, b.SqlType, b.ColumnSize, b.Digits, b.Data(), capacity,
                              &b.Indicator));
}

// Reads a bound parameter back by the C type that Fill chose for it, not by the parameter's
// declared type.
Variant Output(const Bound& b) {
  if (b.Indicator == SQL_NULL_DATA) return Variant();
  switch (b.CType) {
    case SQL_C_SLONG: return Variant(static_cast<int64_t>(b.Int32));
    case SQL_C_SBIGINT: return Variant(static_cast<int64_t>(b.Int));
    case SQL_C_DOUBLE: return Variant(b.Float);
    case SQL_C_BIT: return Variant(b.Bit != 0);
    case SQL_C_TYPE_TIMESTAMP: return Variant::FromDateTime(FromTimestamp(b.Stamp));
    // Going through c_str ends the text at the terminator, leaving out the unused rest of the
    // buffer.
    case SQL_C_CHAR: return Variant(ParseDecimal(std::string(b.Bytes.c_str())));
    case SQL_C_WCHAR: {
      // The indicator may tell the full length of a value that was cut, so it is limited to what
      // the buffer holds.
      size_t chars = std::min<size_t>(static_cast<size_t>(b.Indicator) / 2, b.Text.size());
      return Variant(String(b.Text.data(), chars));
    }
    default: return Variant::FromBytes(b.Bytes.substr(0, static_cast<size_t>(b.Indicator)));
  }
}

// A parameter of unknown direction counts as an input, in agreement with SendsValue.
SQLSMALLINT IoType(TParamType t) {
  switch (t) {
    case ptOutput:
    case ptResult: return SQL_PARAM_OUTPUT;
    case ptInputOutput: return SQL_PARAM_INPUT_OUTPUT;
    default: return SQL_PARAM_INPUT;
  }
}

// An input/output parameter satisfies both this test and the next one; a result or plain output is
// sent no value.
bool SendsValue(TParamType t) { return t == ptInput || t == ptInputOutput || t == ptUnknown; }
bool TakesValue(TParamType t) { return t == ptOutput || t == ptInputOutput || t == ptResult; }

// Gives the column to look for in a PostgreSQL function's row: "@Total" is looked for as "Total".
String ParamColumnName(const DbProcParam& p) {
  if (p.Direction == ptResult) return kOdbcReturnColumn;
  return !p.Name.empty() && p.Name.front() == u'@' ? p.Name.substr(1) : p.Name;
}

String ColumnAttribute(SQLHSTMT h, SQLUSMALLINT column, SQLUSMALLINT field) {
  SQLWCHAR buf[256] = {};
  SQLSMALLINT bytes = 0;
  // A failure is not raised: the empty string means that the driver knows no origin for the
  // column.
  if (!Ok(SQLColAttributeW(h, column, field, buf, sizeof buf, &bytes, nullptr))) return String();
  return String(reinterpret_cast<const char16_t*>(buf));
}

// Whether a statement's text begins with SELECT, after blanks, comments and opening brackets.
bool IsSelect(const String& sql) {
  size_t i = 0;
  while (i < sql.size()) {
    if (sql[i] == u' ' || sql[i] == u'\t' || sql[i] == u'\r' || sql[i] == u'\n' || sql[i] == u'(') {
      ++i;
    } else if (sql.compare(i, 2, u"--") == 0) {
      // Without a line end this becomes npos, which ends the loop and gives false below; an
      // unclosed block comment does the same.
      i = sql.find(u'\n', i);
    } else if (sql.compare(i, 2, u"/*") == 0) {
      i = sql.find(u"*/", i + 2);
      if (i != String::npos) i += 2;
    } else {
      break;
    }
  }
  if (i == String::npos || !SameText(std::u16string_view(sql).substr(i, 6), u"SELECT")) return false;
  if (i + 6 == sql.size()) return true;
  const Char next = sql[i + 6];
  // The word must end here: "SELECT*" passes, "SELECTED" does not.
  return !(next == u'_' || (next >= u'0' && next <= u'9') || (next >= u'a' && next <= u'z') ||
           (next >= u'A' && next <= u'Z'));
}

// A numeric field of a column's descriptor; 0 when the driver does not give it.
SQLLEN NumberAttribute(const StmtHandle& stmt, SQLUSMALLINT column, SQLUSMALLINT field) {
  SQLLEN v = 0;
  return Ok(SQLColAttributeW(stmt.get(), column, field, nullptr, 0, nullptr, &v)) ? v : 0;
}

// The concise type of a date or time column by its subtype code; when the driver gives none (the
// PostgreSQL driver), by the length of its text form, less the fractional seconds: 10 for a date,
// 8 for a time, 16 or more for a timestamp.
SQLSMALLINT DateTimeType(const StmtHandle& stmt, SQLUSMALLINT column) {
  switch (NumberAttribute(stmt, column, SQL_DESC_DATETIME_INTERVAL_CODE)) {
    case SQL_CODE_DATE: return SQL_TYPE_DATE;
    case SQL_CODE_TIME: return SQL_TYPE_TIME;
    case SQL_CODE_TIMESTAMP: return SQL_TYPE_TIMESTAMP;
    default: break;
  }
  const SQLLEN fraction = NumberAttribute(stmt, column, SQL_DESC_PRECISION);
  // The fraction and its point are taken off first: a timestamp of 26 characters with 6 decimals
  // leaves 19, and a time of 15 leaves 8.
  const SQLLEN length = NumberAttribute(stmt, column, SQL_DESC_LENGTH) - (fraction > 0 ? fraction + 1 : 0);
  return length == 10 ? SQL_TYPE_DATE : length < 10 ? SQL_TYPE_TIME : SQL_TYPE_TIMESTAMP;
}

// A column's name and type from the descriptor's verbose fields. The concise type and the
// nullability, which SQLDescribeCol gives as well, are never asked: the PostgreSQL driver looks
// them up in the server's catalogue, one query for each column.
DbColumn DescribeColumn(const StmtHandle& stmt, SQLUSMALLINT column) {
  DbColumn c;
  SQLWCHAR name[256] = {};
  SQLSMALLINT bytes = 0;
  // The name is the one attribute whose failure is raised here; the numeric ones fall back to 0.
  stmt.Check(SQLColAttributeW(stmt.get(), column, SQL_DESC_NAME, name, sizeof name, &bytes, nullptr));
  c.Name = reinterpret_cast<const char16_t*>(name);
  auto type = static_cast<SQLSMALLINT>(NumberAttribute(stmt, column, SQL_DESC_TYPE));
  SQLLEN size = 0, scale = 0;
  // The verbose type is the same for dates, times and timestamps, so a second look is needed to
  // tell them apart.
  if (type == SQL_DATETIME) {
    type = DateTimeType(stmt, column);
  } else if (type == SQL_DECIMAL || type == SQL_NUMERIC) {
    size = NumberAttribute(stmt, column, SQL_DESC_PRECISION);
    scale = NumberAttribute(stmt, column, SQL_DESC_SCALE);
  }
  c.FieldType = MapType(type, static_cast<SQLSMALLINT>(scale), static_cast<SQLULEN>(size));
  // Only short text gets a size; memo columns and all other types keep the default.
  if (c.FieldType == ftWideString) c.Size = static_cast<int>(NumberAttribute(stmt, column, SQL_DESC_LENGTH));
  return c;
}

}  // namespace

// Writes "KEY=value;" and braces the value where a separator, a brace or an outer blank would be
// misread. Inside braces a closing one is doubled: PWD with "a;b}c" becomes "PWD={a;b}}c};".
String OdbcAttribute(const String& key, const String& value) {
  bool brace = value.find_first_of(u";{}") != String::npos ||
               (!value.empty() && (value.front() == u' ' || value.back() == u' '));
  if (!brace) return key + u"=" + value + u";";
  String s = key + u"={";
  for (Char c : value) {
    if (c == u'}') s.push_back(u'}');
    s.push_back(c);
  }
  return s + u"};";
}

// Makes text such as "SELECT * FROM s.f(?, ?)" for PostgreSQL and "{? = call s.p(?, ?)}"
// otherwise. The marks must stay in step with the values that ExecProcBySelect and ExecProcByCall
// supply.
String OdbcProcCallText(OdbcDialect dialect, const String& schema, const String& name,
                        const std::vector<DbProcParam>& params) {
  String qualified = schema.empty() ? name : schema + u"." + name;
  String marks;
  if (dialect == OdbcDialect::PostgreSql) {
    // Pure outputs get no mark, because a PostgreSQL function returns them as columns of its row.
    for (const DbProcParam& p : params)
      if (SendsValue(p.Direction)) marks += marks.empty() ? u"?" : u", ?";
    return u"SELECT * FROM " + qualified + u"(" + marks + u")";
  }
  bool result = false;
  for (const DbProcParam& p : params) {
    // The result's mark stands before the name, so it is left out of the bracketed list.
    if (p.Direction == ptResult) {
      result = true;
      continue;
    }
    marks += marks.empty() ? u"?" : u", ?";
  }
  return String(result ? u"{? = call " : u"{call ") + qualified + u"(" + marks + u")}";
}

// One statement handle. A statement that is run without being prepared first goes to the driver
// in one call (SQLExecDirect), described from its result: preparing costs the PostgreSQL driver a
// round trip to the server of its own, which pays only for a statement that runs again; it is
// prepared at its second run. Its description is kept while its runs give as many columns.
class OdbcStatement : public DbStatement {
public:
  OdbcStatement(OdbcSession& session, String sql) : FSession(&session), FSql(std::move(sql)) {
    // Registering lets the session's destructor reach this statement; the session must therefore
    // keep its address only as long as the statement lives.
    session.FStatements.push_back(this);
  }
  ~OdbcStatement() override {
    Release();
    // After Orphan there is no session left whose list could be changed.
    if (FSession) {
      auto& list = FSession->FStatements;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
  }
  OdbcStatement(const OdbcStatement&) = delete;
  OdbcStatement& operator=(const OdbcStatement&) = delete;

  // Called by the closing session while the connection is still up. The object stays with its
  // owner, but running or preparing it raises from then on.
  void Orphan() noexcept {
    Release();
    FSession = nullptr;
  }

  bool Alive() const override { return FSession != nullptr; }
  // True once the result is described, which a direct run also achieves; FHandlePrepared tells
  // whether the driver holds the statement prepared.
  bool Prepared() const override { return FDescribed; }

  void Prepare() override {
    if (FDescribed) return;
    PrepareHandle();
    Describe();
  }

  DbColumns Columns(bool withOrigins) override {
    // Before the first description there is nothing to add origins to, and the caller gets an
    // empty list, not a null one.
    if (withOrigins && !FOrigins && FDescribed) AddOrigins();
    return FColumns;
  }

  int64_t Execute(const std::vector<Variant>& params, std::vector<DbRow>* rows, bool mustReturnRows) override {
    // Only a SELECT may run before it is known to give a result: whatever else it is, it is
    // described first so that it is refused before it changes anything.
    if (mustReturnRows && !FDescribed && !IsSelect(FSql)) Prepare();
    // With a known description a statement without columns is refused here, before it runs; the
    // check after the run catches a SELECT that was not described beforehand.
    if (mustReturnRows && FDescribed && FColumns->empty()) throw NoResultSet();
    // The first run goes directly and sets FRan. The second finds it set and prepares, and later
    // ones find the handle prepared and skip this.
    if (FRan && !FHandlePrepared) PrepareHandle();
    Handle();
    SQLHSTMT h = FStmt->get();
    // The last run's bindings point at buffers that are gone, so they are dropped before new ones
    // are made.
    FStmt->Check(SQLFreeStmt(h, SQL_RESET_PARAMS));
    // Sized once, so that no element moves after its address has been bound.
    std::vector<Bound> bound(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      Fill(bound[i], params[i], ftUnknown);
      Bind(*FStmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, bound[i]);
    }
    SQLRETURN r = FHandlePrepared ? SQLExecute(h) : SQLExecDirectW(h, W(FSql), SQL_NTS);
    FRan = true;
    // SQL_NO_DATA is no failure here: an UPDATE or DELETE that touches no row may return it.
    if (!Ok(r) && r != SQL_NO_DATA) {
      // Closing the cursor clears the diagnostics: they are read first.
      try {
        Raise(SQL_HANDLE_STMT, h);
      } catch (...) {
        SQLFreeStmt(h, SQL_CLOSE);
        throw;
      }
    }
    int64_t affected = 0;
    try {
      SQLSMALLINT count = 0;
      FStmt->Check(SQLNumResultCols(h, &count));
      // A prepared statement keeps its description from run to run; another number of columns
      // shows that it no longer applies.
      if (!FDescribed || static_cast<size_t>(count) != FColumns->size()) Describe();
      if (mustReturnRows && count == 0) throw NoResultSet();
      if (count > 0) {
        while (true) {
          SQLRETURN f = SQLFetch(h);
          if (f == SQL_NO_DATA) break;
          FStmt->Check(f);
          DbRow row;
          row.reserve(FColumns->size());
          // Cells are read from left to right because many drivers do not let SQLGetData go back
          // to an earlier column.
          for (size_t c = 0; c < FColumns->size(); ++c)
            row.push_back(ReadValue(*FStmt, static_cast<SQLUSMALLINT>(c + 1), (*FColumns)[c].FieldType));
          // Without a place for them the rows are still fetched and counted.
          if (rows) rows->push_back(std::move(row));
          ++affected;
        }
      } else {
        SQLLEN n = 0;
        // A driver that does not know the count gives -1, which is reported as 0.
        if (r != SQL_NO_DATA && Ok(SQLRowCount(h, &n)) && n > 0) affected = n;
      }
      // Later results of a batch are passed over unread; just the first one gives rows or a count.
      while (Ok(SQLMoreResults(h))) {}
    } catch (...) {
      SQLFreeStmt(h, SQL_CLOSE);
      throw;
    }
    // Closes the cursor so that the handle can run again; a prepared statement stays prepared.
    SQLFreeStmt(h, SQL_CLOSE);
    return affected;
  }

private:
  static EDatabaseError NoResultSet() { return EDatabaseError(u"The statement returns no result set; use ExecSQL"); }

  // Creates the handle on first need. Every path that uses FStmt has to come through here first,
  // as this is also where a closed connection is noticed.
  void Handle() {
    if (!FSession) throw EDatabaseError(u"The connection to the database is closed");
    if (!FStmt) FStmt = std::make_unique<StmtHandle>(static_cast<SQLHDBC>(FSession->FDbc));
  }

  void PrepareHandle() {
    Handle();
    FStmt->Check(SQLPrepareW(FStmt->get(), W(FSql), SQL_NTS));
    FHandlePrepared = true;
    // A fresh preparation has not run yet, and AddOrigins depends on knowing that.
    FRan = false;
  }

  void Describe() {
    SQLHSTMT h = FStmt->get();
    SQLSMALLINT count = 0;
    FStmt->Check(SQLNumResultCols(h, &count));
    // A new list replaces the old one instead of changing it, so callers that still hold the old
    // one see no change.
    auto cols = std::make_shared<std::vector<DbColumn>>();
    cols->reserve(count);
    for (SQLUSMALLINT i = 1; i <= count; ++i) cols->push_back(DescribeColumn(*FStmt, i));
    FColumns = std::move(cols);
    FDescribed = true;
    FOrigins = false;
  }

  // Each base name is one more call into the driver per column, which on the PostgreSQL driver
  // costs about as much as reading the row: asked only for an editable result. That driver gives
  // them only while the statement is prepared and not yet run, so a statement that has run is
  // prepared again first.
  void AddOrigins() {
    // Preparing again here does not touch the description, which is copied below and only
    // completed.
    if (FRan || !FHandlePrepared) PrepareHandle();
    SQLHSTMT h = FStmt->get();
    auto cols = std::make_shared<std::vector<DbColumn>>(*FColumns);
    for (size_t i = 0; i < cols->size(); ++i) {
      DbColumn& c = (*cols)[i];
      const auto column = static_cast<SQLUSMALLINT>(i + 1);
      c.Relation = ColumnAttribute(h, column, SQL_DESC_BASE_TABLE_NAME);
      // Without a table the column is an expression or its origin is unknown, so the second call
      // is spared.
      c.Field = c.Relation.empty() ? String() : ColumnAttribute(h, column, SQL_DESC_BASE_COLUMN_NAME);
    }
    FColumns = std::move(cols);
    FOrigins = true;
  }

  void Release() noexcept {
    FStmt.reset();
    // The flags describe the freed handle and must fall with it; FColumns keeps the last
    // description.
    FHandlePrepared = FRan = FDescribed = false;
  }

  // Not owned; null once the session has gone.
  OdbcSession* FSession;
  String FSql;
  std::unique_ptr<StmtHandle> FStmt;
  DbColumns FColumns = std::make_shared<std::vector<DbColumn>>();
  bool FDescribed = false;      // FColumns describe the statement's result
  bool FOrigins = false;        // FColumns hold their tables and fields
  bool FHandlePrepared = false;  // the handle holds the statement prepared
  bool FRan = false;            // the handle has run since it was prepared
};

// Allocates the environment, then the connection, then connects. A constructor that throws gets no
// destructor call, so each failing step frees by hand what the earlier ones made.
OdbcSession::OdbcSession(const String& connectionText) {
  SQLHENV env = nullptr;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
    throw EDatabaseError(u"The ODBC driver manager cannot be used");
  FEnv = env;
  // The version has to be set before a connection handle can be allocated from the environment.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = nullptr;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    throw EDatabaseError(u"The ODBC driver manager cannot be used");
  }
  FDbc = dbc;
  SQLRETURN r = SQLDriverConnectW(dbc, nullptr, W(connectionText), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!Ok(r)) {
    // The error is read while the handle still exists, and the handles are freed on the way out.
    try {
      Raise(SQL_HANDLE_DBC, dbc);
    } catch (...) {
      SQLFreeHandle(SQL_HANDLE_DBC, dbc);
      SQLFreeHandle(SQL_HANDLE_ENV, env);
      throw;
    }
  }
  SQLWCHAR dbms[128] = {};
  SQLSMALLINT length = 0;
  // The server's product name picks the dialect by substring; when it matches neither or cannot be
  // had, FDialect keeps its initial value.
  if (Ok(SQLGetInfoW(dbc, SQL_DBMS_NAME, dbms, sizeof dbms, &length))) {
    String name = reinterpret_cast<const char16_t*>(dbms);
    if (name.find(u"SQL Server") != String::npos)
      FDialect = OdbcDialect::SqlServer;
    else if (name.find(u"PostgreSQL") != String::npos)
      FDialect = OdbcDialect::PostgreSql;
  }
}

OdbcSession::~OdbcSession() {
  // Statement handles have to be freed before the connection goes. The statement objects belong to
  // their callers and may outlive the session.
  for (OdbcStatement* s : std::vector<OdbcStatement*>(FStatements)) s->Orphan();
  auto dbc = static_cast<SQLHDBC>(FDbc);
  // ODBC refuses to disconnect while a transaction is open, so it is rolled back first.
  if (FInTransaction) SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
  SQLDisconnect(dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(FEnv));
}

// ODBC has no call to begin a transaction: with autocommit off, the next statement opens one.
void OdbcSession::StartTransaction() {
  if (FInTransaction) throw EDatabaseError(u"A transaction is already active");
  auto dbc = static_cast<SQLHDBC>(FDbc);
  CheckHandle(SQLSetConnectAttrW(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, dbc);
  FInTransaction = true;
}

void OdbcSession::EndTransaction(bool commit) {
  if (!FInTransaction) throw EDatabaseError(u"No transaction is active");
  auto dbc = static_cast<SQLHDBC>(FDbc);
  SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
  // When ending fails, FInTransaction stays set, so a failed commit can still be followed by a
  // rollback.
  if (!Ok(r)) Raise(SQL_HANDLE_DBC, dbc);
  FInTransaction = false;
  // Comes after the end of the transaction, because switching autocommit on would commit one that
  // is still open.
  CheckHandle(SQLSetConnectAttrW(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
              SQL_HANDLE_DBC, dbc);
}

void OdbcSession::Commit() { EndTransaction(true); }
void OdbcSession::Rollback() { EndTransaction(false); }

std::unique_ptr<DbStatement> OdbcSession::NewStatement(const String& sql) {
  return std::make_unique<OdbcStatement>(*this, sql);
}

void OdbcSession::ExecProc(const String& schema, const String& name, std::vector<DbProcParam>& params) {
  String sql = OdbcProcCallText(FDialect, schema, name, params);
  if (FDialect == OdbcDialect::PostgreSql)
    ExecProcBySelect(sql, params);
  else
    ExecProcByCall(sql, params);
}

// Binds every parameter to a place in the call text, runs it and copies the outputs back. The
// buffers are indexed by list position, the places by call order.
void OdbcSession::ExecProcByCall(const String& sql, std::vector<DbProcParam>& params) {
  StmtHandle stmt(static_cast<SQLHDBC>(FDbc));
  std::vector<Bound> bound(params.size());
  // The result place comes first in the call text whatever its position in the list.
  std::vector<size_t> order;
  // With an input, the result and an output in the list, the order becomes 1, 0, 2, matching "{? =
  // call p(?, ?)}".
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].Direction == ptResult)
      order.insert(order.begin(), i);
    else
      order.push_back(i);
  for (size_t place = 0; place < order.size(); ++place) {
    size_t i = order[place];
    // A pure output or result starts as NULL, so its declared type decides the buffer that
    // receives it.
    Fill(bound[i], SendsValue(params[i].Direction) ? params[i].Value : Variant(), params[i].DataType);
    Bind(stmt, static_cast<SQLUSMALLINT>(place + 1), IoType(params[i].Direction), bound[i]);
  }
  stmt.Check(SQLExecDirectW(stmt.get(), W(sql), SQL_NTS));
  // Output values arrive once every result of the call has been passed.
  while (Ok(SQLMoreResults(stmt.get()))) {}
  for (size_t i = 0; i < params.size(); ++i)
    if (TakesValue(params[i].Direction)) params[i].Value = Output(bound[i]);
}

// Only inputs are bound; outputs are then picked from the first row by name, so their order in the
// list does not matter.
void OdbcSession::ExecProcBySelect(const String& sql, std::vector<DbProcParam>& params) {
  OdbcStatement stmt(*this, sql);
  std::vector<Variant> in;
  for (const DbProcParam& p : params)
    if (SendsValue(p.Direction)) in.push_back(p.Value);
  std::vector<DbRow> rows;
  stmt.Execute(in, &rows, false);
  DbColumns cols = stmt.Columns(false);
  for (DbProcParam& p : params) {
    if (!TakesValue(p.Direction)) continue;
    String column = ParamColumnName(p);
    // Set first, so that an output without a matching column, or a function that returned no row,
    // ends as NULL instead of keeping its old value.
    p.Value = Variant();
    for (size_t c = 0; c < cols->size() && !rows.empty(); ++c)
      if (SameText((*cols)[c].Name, column)) p.Value = rows.front()[c];
  }
}

std::vector<String> OdbcSession::PrimaryKey(const String& table) {
  StmtHandle stmt(static_cast<SQLHDBC>(FDbc));
  // Catalog and schema are left open, so the table is looked up by its name alone.
  stmt.Check(SQLPrimaryKeysW(stmt.get(), nullptr, 0, nullptr, 0, W(table), SQL_NTS));
  std::vector<std::pair<int64_t, String>> keys;
  for (;;) {
    SQLRETURN f = SQLFetch(stmt.get());
    if (f == SQL_NO_DATA) break;
    stmt.Check(f);
    // In the standard layout of this result, column 4 is the column's name and 5 its position in
    // the key, counted from 1.
    String column = ReadValue(stmt, 4, ftWideString).AsString();
    int64_t seq = ReadValue(stmt, 5, ftInteger).AsInt64();
    keys.emplace_back(seq, column);
  }
  // The pairs sort by key position first, which gives the key's own order whatever order the
  // driver delivered.
  std::sort(keys.begin(), keys.end());
  std::vector<String> out;
  for (auto& k : keys) out.push_back(std::move(k.second));
  return out;
}

}  // namespace wz
