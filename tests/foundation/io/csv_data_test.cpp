/*
 * Tests the two CSV classes, which share the calls for putting and getting items: TssCSVStream
 * works through a file in order, and TssCSVData keeps the lines in memory with a cursor that Seek
 * can move. Writers quote text that needs it and keep numbers bare, and PutCsvEol closes a line.
 * Readers move over line ends by themselves, and GetCsvItem picks a type from the look of the raw
 * field. Wrong modes, wrong argument types and reads past the end raise.
 */
#include "foundation/io/csv_data.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"
#include "support/suite_root.h"

namespace wz {
namespace {

constexpr char16_t kFile[] = u"C:\\CSV\\T.CSV";

class CsvTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    MakeFolder(u"C:\\CSV");
  }
  // A second call replaces the same file, so the earlier reader is not used after it.
  std::unique_ptr<TssCSVStream> ReaderOf(const std::string& bytes) {
    WriteFile(kFile, bytes);
    return TssCSVStream::CreateFromFile(kFile, TssCSVStream::kRead);
  }
};

TEST(CsvFloatTest, WritesWithoutExponentUpToTheMagnitudeLimit) {
  // Small values are written out in full, as 1.5e-7 shows, while 1e20 is past the limit and keeps
  // its exponent. The sign makes no difference.
  struct Case {
    Extended x;
    String text;
  } cases[] = {{0.00001L, u"0.00001"}, {-0.00001L, u"-0.00001"}, {2.5L, u"2.5"},          {123, u"123"},
               {1e20L, u"1E20"},       {-1e20L, u"-1E20"},       {1.5e-7L, u"0.00000015"}};
  for (const Case& c : cases) EXPECT_EQ(CsvFloatToStr(c.x), c.text) << double(c.x);
}

TEST_F(CsvTest, StreamWritesQuotedOrForcedItemsAndAppends) {
  {
    auto csv = TssCSVStream::CreateFromFile(kFile, TssCSVStream::kAppend);  // missing: created
    // The blank in the text is what brings the quotes here; x further down gets them through
    // SetForceQuot alone.
    csv->PutCsvStr(u"a b");
    csv->PutCsvInt(5);
    csv->PutCsvEol();
    csv->SetForceQuot(true);
    csv->PutCsvStr(u"x");
    csv->PutCsvStr(u"a\"b");  // between quotes, unchanged
    csv->PutCsvInt(5);
    csv->PutCsvEol();
    // The result is the number of items written.
    EXPECT_EQ(csv->PutCsvLine({u"日本", 7, true, StrToCurr(u"1.5")}), 4);
  }
  {
    auto csv = TssCSVStream::CreateFromFile(kFile, TssCSVStream::kAppend);
    // Forced quoting belongs to the object, so this new stream again quotes just what needs it.
    csv->PutCsvLine({String(u"p q"), 2.5});
  }
  EXPECT_EQ(ReadFile(kFile),
            "\"a b\",5\r\n\"x\",\"a\"b\",5\r\n\"" + ToAnsi(u"日本") + "\",7,True,1.5\r\n\"p q\",2.5\r\n");
  auto rewrite = TssCSVStream::CreateFromFile(kFile, TssCSVStream::kRewrite);
  // An empty text is written as a pair of quotes, which keeps the line from being blank.
  rewrite->PutCsvLine({u""});
  rewrite.reset();
  EXPECT_EQ(ReadFile(kFile), "\"\"\r\n");
}

TEST_F(CsvTest, StreamOpenErrors) {
  // 2 is none of the open modes, so this fails before the file matters.
  EXPECT_THROW(TssCSVStream::CreateFromFile(kFile, 2), ECsvStreamError);
  EXPECT_THROW(TssCSVStream::CreateFromFile(u"C:\\NONE\\X.CSV", TssCSVStream::kRead), EInOutError);
  auto csv = TssCSVStream::CreateFromFile(kFile, TssCSVStream::kRewrite);
  EXPECT_THROW(csv->PutCsvLine({static_cast<const void*>(nullptr)}), ECsvStreamError);
  EXPECT_THROW(csv->PutCsvItem(Variant()), ECsvStreamError);
}

TEST_F(CsvTest, ReadsItemsWithTrailingCommaAndBlanksKept) {
  auto csv = ReaderOf("a,,b,\r\n x ,y\nlast");
  std::vector<String> items;
  while (!csv->IsEof()) items.push_back(csv->GetCsvStr());
  // The comma after b announces one more item, which is empty, before the reader goes on to the
  // next line. Blanks around x belong to the item.
  EXPECT_EQ(items, (std::vector<String>{u"a", u"", u"b", u"", u" x ", u"y", u"last"}));
  try {
    csv->GetCsvStr();
    FAIL();
  } catch (const EInOutError& e) {
    // 100 is the Pascal run-time code for reading past the end of a file.
    EXPECT_EQ(e.ErrorCode(), 100);
    EXPECT_EQ(e.Message(), u"I/Oエラー (100)");
  }
  auto spaced = ReaderOf("p q,r\r\n");
  spaced->SetSpaceDiv(true);
  EXPECT_EQ(spaced->GetCsvStr(), u"p");
  EXPECT_EQ(spaced->GetCsvStr(), u"q");
}

TEST_F(CsvTest, ItemsAreTypedByTheirRawField) {
  // Up to four decimals give a Currency, five a floating-point value. 1234567890 would fit 32 bits
  // but still becomes a Currency. Quotes force text, so "7" is no number, and a doubled quote
  // inside them is read as one.
  auto csv = ReaderOf("1,1.25,1.23456,\"7\",True,1234567890,-3,x1,\"a,\"\"b\",\r\n");
  const Variant expected[] = {Variant(1),
                              Variant(StrToCurr(u"1.25")),
                              Variant(1.23456),
                              Variant(String(u"7")),
                              Variant(true),
                              Variant(StrToCurr(u"1234567890")),
                              Variant(-3),
                              Variant(String(u"x1")),
                              Variant(String(u"a,\"b")),
                              Variant(String())};
  for (const Variant& v : expected) {
    const Variant got = csv->GetCsvItem();
    EXPECT_EQ(got.Type(), v.Type()) << ToUtf8(v.AsString());
    EXPECT_EQ(got.AsString(), v.AsString());
  }
  // A point with no digits after it is taken for a number and then fails to convert, instead of
  // falling back to text.
  auto bad = ReaderOf("12.\r\n");
  EXPECT_THROW(bad->GetCsvItem(), EConvertError);
}

TEST_F(CsvTest, LineEndAndWholeLineReads) {
  auto csv = ReaderOf("a,b,c\r\n1.5,txt\r\n\r\n");
  csv->GetCsvStr();
  csv->GetCsvStr();
  // The line end is refused while c is unread, and the failed call does not use c up.
  EXPECT_THROW(csv->GetCsvEol(), ECsvStreamError);
  csv->GetCsvStr();
  csv->GetCsvEol();
  Extended f = 0;
  String s;
  Currency c = StrToCurr(u"9");
  // Two items are found for three targets. The third is reset to zero and does not keep its 9.
  EXPECT_EQ(csv->GetCsvLine({&f, &s, &c}), 2);
  EXPECT_EQ(f, 1.5L);
  EXPECT_EQ(s, u"txt");
  EXPECT_EQ(c, Currency());
  int wrong = 0;
  // A pointer to int is no accepted target. The empty third line is used up all the same, so the
  // end is reached.
  EXPECT_THROW(csv->GetCsvLine({&wrong}), ECsvStreamError);
  EXPECT_TRUE(csv->IsEof());
}

TEST_F(CsvTest, EmptyLineItemIsTheListIndexError) {
  // An empty line holds no items, so asking for its first one fails in the item list.
  auto csv = ReaderOf("\r\nx\r\n");
  EXPECT_THROW(csv->GetCsvStr(), EListError);
}

TEST_F(CsvTest, DataSavesShiftJisLinesAndSeeksBack) {
  {
    TssCSVData data;
    data.PutCsvLine({u"名前", 1});
    data.PutCsvLine({u"b c", 2});
    data.SaveToFile(kFile);
  }
  EXPECT_EQ(ReadFile(kFile), ToAnsi(u"名前") + ",1\r\n\"b c\",2\r\n");
  TssCSVData data;
  data.LoadFromFile(kFile);
  data.PutCsvStr(u"new");  // positioned after the last line: appends
  data.PutCsvEol();
  // Line and item both count from 1, so this is the text b c on the second line. Reading then runs
  // on into the appended line.
  data.Seek(2, 1);
  EXPECT_EQ(data.GetCsvStr(), u"b c");
  EXPECT_EQ(data.GetCsvInt(), 2);
  EXPECT_EQ(data.GetCsvStr(), u"new");
  EXPECT_TRUE(data.IsEof());
}

TEST_F(CsvTest, DataOverwritesItemsInPlaceAndCutsAtLineEnd) {
  WriteFile(kFile, "a,b,c\r\nd,e\r\n");
  TssCSVData data;
  data.LoadFromFile(kFile);
  data.Seek(1, 2);
  data.PutCsvStr(u"X Y");
  data.PutCsvEol();         // c is dropped
  data.PutCsvInt(9);        // now on line 2
  data.PutCsvLine({u"z"});  // keeps the 9, replaces the rest, moves on
  ASSERT_EQ(data.LineCount(), 2);
  EXPECT_EQ(data.Lines(0), u"a,\"X Y\"");
  EXPECT_EQ(data.Lines(1), u"9,z");
  EXPECT_TRUE(data.IsEof());

  TssCSVData copy;
  data.Seek(1, 1);
  copy.Assign(data);
  EXPECT_EQ(copy.GetCsvStr(), u"a");

  data.SetForceQuot(true);
  data.Seek(1, 2);
  // Writing one item rebuilds the whole line, so the untouched a gains quotes too.
  data.PutCsvInt(4);
  EXPECT_EQ(data.Lines(0), u"\"a\",4");  // text items are quoted, numbers stay bare
}

TEST_F(CsvTest, DataReaderMovesPastEmptyLines) {
  WriteFile(kFile, "a\r\n\r\n\r\nb\r\n");
  TssCSVData data;
  data.LoadFromFile(kFile);
  data.Seek(1, 1);
  std::vector<String> firsts;
  // The guard ends the loop after 10 rounds, so a reader stuck on an empty line fails the
  // comparison below instead of hanging.
  for (int guard = 0; !data.IsEof() && guard < 10; ++guard) {
    String s;
    data.GetCsvLine({&s});
    firsts.push_back(s);
  }
  EXPECT_EQ(firsts, (std::vector<String>{u"a", u"", u"", u"b"}));
}

}  // namespace
}  // namespace wz
