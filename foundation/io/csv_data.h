#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "foundation/strings/ss_string_list.h"
#include "platform/data/variant.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "platform/rtl/var_rec.h"
#include "wzeinfo/errors.h"

namespace wz {

// A variable that GetCsvLine fills: Extended, String (at most 255 characters) or Currency; a
// pointer to anything else is refused when the line is read.
class TCsvRef {
public:
  enum Kind { Float, Str, Curr, Other };
  TCsvRef(Extended* p) : FKind(Float), FPtr(p) {}  // NOLINT: references pass as in the original
  TCsvRef(String* p) : FKind(Str), FPtr(p) {}      // NOLINT
  TCsvRef(Currency* p) : FKind(Curr), FPtr(p) {}   // NOLINT
  template <class T>
  TCsvRef(T* p) : FKind(Other), FPtr(p) {}  // NOLINT
  Kind kind() const { return FKind; }
  void* ptr() const { return FPtr; }

private:
  Kind FKind;
  void* FPtr;
};

// Large magnitudes keep the exponent form; everything else is written without one.
String CsvFloatToStr(Extended x);

// The items of the current line with the typed readers and writers.
class TssCustomCSVData : public TObject {
  WZ_CLASS(TssCustomCSVData, TObject)
public:
  TssCustomCSVData();

  bool ForceQuot() const { return fForceQuot; }
  void SetForceQuot(bool value) { fForceQuot = value; }
  bool SpaceDiv() const { return fSpaceDiv; }
  void SetSpaceDiv(bool value) { fSpaceDiv = value; }

  virtual bool IsEof() = 0;

  String GetCsvStr();
  int32_t GetCsvInt();
  Extended GetCsvFloat();
  Currency GetCsvCurr();
  bool GetCsvBool();
  Variant GetCsvItem();
  void GetCsvEol();
  int GetCsvLine(std::initializer_list<TCsvRef> args);

  void PutCsvStr(const String& item);
  void PutCsvInt(int32_t item);
  void PutCsvFloat(Extended item);
  void PutCsvCurr(Currency item);
  void PutCsvBool(bool item);
  void PutCsvItem(const Variant& item);
  virtual void PutCsvEol();
  int PutCsvLine(std::initializer_list<TVarRec> args);

protected:
  virtual void BuildLine(String& line);
  virtual String QuoteItem(const String& s);
  virtual void ParseLine(const String& line);
  virtual void GetNextItem(String& s);
  virtual void PutItemText(const String& s) = 0;
  virtual void Seek(int line, int where);
  virtual void WriteLine(const String& s) = 0;
  virtual void ReadLine(String& s) = 0;

  static String FixTrailingComma(const String& s);
  // Starts the raw-field reading of GetCsvItem over a new line.
  void SetRawLine(const String& line);
  // Kinds of a raw field as written.
  enum class TRawKind { String, Boolean, Integer, Currency, Float };
  static TRawKind Classify(std::u16string_view raw);

  TssStringList fStrings;
  int fWhere = 0;
  String fPLine;
  size_t fNowp = 0;
  bool fForceQuot = false;
  bool fSpaceDiv = false;

private:
  String NextRawField();
};

// CSV over a text file in the system's ANSI code page.
class TssCSVStream : public TssCustomCSVData {
  WZ_CLASS(TssCSVStream, TssCustomCSVData)
public:
  static constexpr uint16_t kRead = 0;
  static constexpr uint16_t kRewrite = 1;
  static constexpr uint16_t kAppend = 0x8001;

  static std::unique_ptr<TssCSVStream> CreateFromFile(const String& fileName, uint16_t mode);
  TssCSVStream(const String& fileName, uint16_t mode);
  ~TssCSVStream() override;
  TssCSVStream(const TssCSVStream&) = delete;
  TssCSVStream& operator=(const TssCSVStream&) = delete;

  bool IsEof() override;

protected:
  void PutItemText(const String& s) override;
  void WriteLine(const String& s) override;
  void ReadLine(String& s) override;

private:
  int fFile = -1;
  bool fOpen = false;
  std::string fReadBuffer;  // the whole file in read mode
  size_t fReadPos = 0;
};

// All lines in memory, Shift-JIS on disk; any line and item can be read or overwritten.
class TssCSVData : public TssCustomCSVData {
  WZ_CLASS(TssCSVData, TssCustomCSVData)
public:
  TssCSVData();

  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName);
  void Seek(int line, int where) override;  // 1-based
  bool IsEol() const;
  bool IsEof() override;
  void PutCsvEol() override;
  void Assign(const TssCSVData& source);

  int LineCount() const { return fLineStrings.Count(); }
  const String& Lines(int index) const { return fLineStrings[index]; }

protected:
  void PutItemText(const String& s) override;
  void WriteLine(const String& s) override;
  void ReadLine(String& s) override;

private:
  bool AfterLastLine() const { return fLineWhere >= fLineStrings.Count(); }
  void LoadCurrentLine();
  void StoreCurrentLine();
  void MoveToNextLine();

  TssStringList fLineStrings;
  int fLineWhere = 0;
  // The current line was taken by ReadLine: the next ReadLine moves on even when the line was empty.
  bool fLineTaken = false;
};

}  // namespace wz
