/*
 * Exercises the buffered TssStream and the text layer TssTextStream above it. The inner stream is
 * mostly a spy that records the size of each read and counts writes, so the tests can tell what
 * stays in the buffer from what reaches the stream below. Reads fill whole buffers; writes wait
 * until a flush, a full buffer, a read beyond the buffer or the destructor sends them on. Files on
 * disk are used for opening, closing and overwriting in place.
 */
#include "foundation/io/buffered_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/file_stream.h"
#include "support/exception_message.h"
#include "support/suite_root.h"

namespace wz {
namespace {

// A memory stream that records what reaches it and can refuse writes.
class SpyStream : public TMemoryStream {
public:
  // The base-class Write loads the bytes without raising the write count, and the Seek lets
  // reading start at the first byte.
  explicit SpyStream(const std::string& bytes = std::string()) {
    TMemoryStream::Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    TMemoryStream::Seek(0, soBeginning);
  }
  int32_t Read(void* buffer, int32_t count) override {
    int32_t n = TMemoryStream::Read(buffer, count);
    // A read that returns nothing at the end of the data is left out, so reads lists just the real
    // fills.
    if (n > 0) reads.push_back(n);
    return n;
  }
  int32_t Write(const void* buffer, int32_t count) override {
    ++writes;
    // A refused write stores nothing and claims half the bytes, which the buffer must notice as a
    // short write.
    if (refuse) return count / 2;
    return TMemoryStream::Write(buffer, count);
  }
  std::string Text() const { return std::string(Bytes().begin(), Bytes().end()); }
  std::vector<int32_t> reads;
  int writes = 0;
  bool refuse = false;
};

// The text layer over a memory stream, as the tests need it.
class MemoryText : public TssTextStream {
public:
  // The spy is held by reference, so it must be declared before the text and outlive it; the text
  // may still flush while it is destroyed.
  explicit MemoryText(SpyStream& inner) : TssTextStream(std::make_unique<Wrapper>(inner)) {}

private:
  // Forwards to the spy so that the owning constructor can be used.
  struct Wrapper : THandleStream {
    // The handle -1 is a dummy: reading, writing and seeking are all overridden to go to the spy.
    explicit Wrapper(SpyStream& s) : THandleStream(-1), S(s) {}
    int32_t Read(void* b, int32_t c) override { return S.Read(b, c); }
    int32_t Write(const void* b, int32_t c) override { return S.Write(b, c); }
    int64_t Seek(int64_t o, uint16_t origin) override { return S.Seek(o, origin); }
    SpyStream& S;
  };
};

using test::MessageOf;

TEST(TssStreamTest, ReadsInWholeBuffers) {
  SpyStream inner(std::string(10000, 'x'));
  TssStream s(&inner);
  int fills = 0;
  s.SetOnFillBuffer([&](TObject*) { ++fills; });
  uint8_t b;
  int n = 0;
  while (!s.IsEof()) {
    ASSERT_EQ(s.Read(&b, 1), 1);
    ++n;
  }
  EXPECT_EQ(n, 10000);
  EXPECT_EQ(fills, 2);
  // 10000 bytes come in as one full buffer of 8192 and a rest of 1808, although they are asked for
  // one at a time.
  EXPECT_EQ(inner.reads, (std::vector<int32_t>{8192, 1808}));
  EXPECT_EQ(s.Read(&b, 1), 0);
}

TEST(TssStreamTest, PutBackAndSeek) {
  SpyStream inner("abc");
  TssStream s(&inner);
  // Nothing has been read yet, so there is no place to put a byte back to.
  EXPECT_EQ(MessageOf([&] { s.PutBack('z'); }), u"Putback オーバーフロー");
  uint8_t b;
  s.Read(&b, 1);
  s.PutBack('q');
  // There is room for one byte until the next read takes it.
  EXPECT_THROW(s.PutBack('r'), EStreamError);
  s.Read(&b, 1);
  EXPECT_EQ(b, 'q');
  EXPECT_EQ(MessageOf([&] { s.Seek(0, 3); }), u"Seek基準が不正です (3)");
  // A target before the start is held at 0, while an unknown origin such as 3 raises.
  EXPECT_EQ(s.Seek(-5, soBeginning), 0);
  EXPECT_EQ(s.Seek(-1, soEnd), 2);
  s.Read(&b, 1);
  EXPECT_EQ(b, 'c');
  EXPECT_TRUE(s.IsEof());
  EXPECT_EQ(inner.Text(), "abc");  // a put-back byte is never written
}

TEST(TssStreamTest, WritesStayBufferedUntilFlush) {
  SpyStream inner;
  {
    TssStream s(&inner);
    s.Write("abc", 3);
    // The target lies inside the buffer, so just the position moves and abc stays pending. Z then
    // replaces b, and the destructor sends aZc in a single write.
    EXPECT_EQ(s.Seek(1, soBeginning), 1);
    EXPECT_EQ(inner.writes, 0);
    // The size counts the pending bytes, although the inner stream is still empty.
    EXPECT_EQ(s.Size(), 3);
    s.Write("Z", 1);
    EXPECT_EQ(s.Position(), 2);
  }
  EXPECT_EQ(inner.writes, 1);
  EXPECT_EQ(inner.Text(), "aZc");
}

TEST(TssStreamTest, SmallBufferSpillsInWholeBuffers) {
  SpyStream inner("..........");
  TssStream s(&inner);
  s.SetBuffSize(4);
  // Four of the seven bytes fill the buffer and go out at once; 456 stays pending until the read
  // below forces the second write.
  s.Write("0123456", 7);
  EXPECT_EQ(inner.writes, 1);
  char buf[3];
  EXPECT_EQ(s.Read(buf, 3), 3);  // pending bytes go out before the file is read on
  EXPECT_EQ(inner.writes, 2);
  EXPECT_EQ(std::string(buf, 3), "...");
  EXPECT_EQ(inner.Text(), "0123456...");
  EXPECT_EQ(s.Position(), 10);
  EXPECT_TRUE(s.IsEof());
}

TEST(TssStreamTest, OverwritingReadDataWritesItBackInPlace) {
  SpyStream inner("0123456789");
  TssStream s(&inner);
  char buf[4];
  s.Read(buf, 4);
  // The write lands at offset 4, where reading stopped, though the inner stream has already been
  // read to its end. The next read goes on at offset 6.
  s.Write("ab", 2);
  s.Read(buf, 2);
  EXPECT_EQ(std::string(buf, 2), "67");
  s.FlushBuffer();
  EXPECT_EQ(inner.Text(), "0123ab6789");
  s.Seek(0, soEnd);
  s.Write("XY", 2);
  s.FlushBuffer();
  EXPECT_EQ(inner.Text(), "0123ab6789XY");
  EXPECT_EQ(s.Size(), 12);
}

TEST(TssStreamTest, ExplicitFlushWritesOnlyWhatWasWritten) {
  SpyStream inner("0123456789");
  TssStream s(&inner);
  char buf[4];
  s.Read(buf, 4);
  EXPECT_TRUE(s.FlushBuffer());
  EXPECT_EQ(inner.writes, 0);
  // Flushing must not move the caller: the fill read all 10 bytes, but the logical position is
  // still 4.
  EXPECT_EQ(s.Position(), 4);
  EXPECT_EQ(inner.Text(), "0123456789");

  SpyStream empty;
  TssStream fresh(&empty);
  fresh.FlushBuffer();
  fresh.Write("ab", 2);  // a flushed new stream still takes writes
  fresh.FlushBuffer();
  EXPECT_EQ(empty.Text(), "ab");
}

TEST(TssStreamTest, WriteErrorsAreReportedByFlushNotByTheDestructor) {
  SpyStream inner;
  inner.refuse = true;
  auto s = std::make_unique<TssStream>(&inner);
  s->Write("abcd", 4);
  EXPECT_EQ(MessageOf([&] { s->FlushBuffer(); }), u"出力時にエラー発生");
  // A failed flush keeps the bytes pending, so a second try fails again instead of passing as
  // done.
  EXPECT_THROW(s->FlushBuffer(), EWriteError);
  // An exception leaving a destructor would end the program, so errors are dropped there. Callers
  // who need to know must flush first.
  EXPECT_NO_THROW(s.reset());
}

TEST(TssTextStreamTest, Lines) {
  struct Case {
    std::string bytes;
    std::vector<String> lines;
  } cases[] = {{"a\rb\nc\r\n", {u"a", u"b", u"c"}},
               {"a\n\rb", {u"a", u"", u"b"}},
               {"\r\n\r\n", {u"", u""}},
               {"last", {u"last"}},
               {ToAnsi(u"日本語\r\nｶﾅ"), {u"日本語", u"ｶﾅ"}}};
  // CR, LF and CR LF each end one line, but LF CR counts as two ends and gives an empty line
  // between. An end at the very end of the data starts no further line, and a last line without
  // one still counts.
  for (const auto& c : cases) {
    SpyStream inner(c.bytes);
    MemoryText t(inner);
    std::vector<String> got;
    while (!t.IsEof()) got.push_back(t.GetLine());
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(MessageOf([&] { t.GetLine(); }), u"ファイル終端です");
  }
}

TEST(TssTextStreamTest, TokensCharsAndNumbers) {
  SpyStream inner("  12\t3");
  MemoryText t(inner);
  // With no delimiters given, blanks and tabs separate the tokens.
  EXPECT_EQ(t.GetToken(""), "12");
  EXPECT_EQ(t.GetToken(""), "3");
  EXPECT_THROW(t.GetToken(""), EStreamEOF);

  SpyStream csv("a;b\r\n;;c");
  MemoryText d(csv);
  EXPECT_EQ(d.GetToken(";"), "a");
  EXPECT_EQ(d.GetToken(";"), "b");
  // Line ends separate tokens too, and a run of separators counts as one, so the CR LF and both
  // semicolons before c yield no empty tokens.
  EXPECT_EQ(d.GetToken(";"), "c");
  EXPECT_THROW(d.GetToken(";"), EStreamEOF);

  SpyStream chars("\r\n\rx\r");
  MemoryText c(chars);
  // CR LF arrives as a single LF, while a CR on its own stays a CR.
  EXPECT_EQ(c.GetChar(), '\n');
  EXPECT_EQ(c.GetChar(), '\r');
  EXPECT_EQ(c.GetChar(), 'x');
  EXPECT_EQ(c.GetChar(), '\r');
  EXPECT_THROW(c.GetChar(), EStreamEOF);

  SpyStream nums(" -42\n 2.5e1 x");
  MemoryText n(nums);
  EXPECT_EQ(n.GetInteger(), -42);
  EXPECT_EQ(n.GetFloat(), 25.0L);
  // The token x is used up although it fails to convert, so just the end is left for SkipSpaces.
  EXPECT_THROW(n.GetInteger(), EConvertError);
  n.SkipSpaces();  // quiet at the end
  EXPECT_TRUE(n.IsEof());
}

// Carries class information, so the writer can print an object as (TItem) and the class itself as
// TItem.
class TItem : public TObject {
  WZ_CLASS(TItem, TObject)
};

TEST(TssTextStreamTest, Writers) {
  SpyStream inner;
  {
    MemoryText t(inner);
    // A blank goes between arguments but not after a character, hence 1 xTrue.
    t.WriteArgs({1, 'x', true}).PutEndOfLine();
    TItem item;
    t.WriteArgsLn({&item, &TItem::StaticClass(), 2.5, StrToCurr(u"123456789012.3456"), u"全角", int64_t{7}});
    // PutChar turns LF into CR LF, and the Put calls add no blanks of their own, so -3 and 0.1 run
    // together as -30.1.
    t.PutChar('\n').PutTab().PutSpace().PutPChar("p").PutInteger(-3).PutFloat(0.1);
    t.FormatLn(u"[%.3d]", {5});
    t.PutLine(u"ｱ");
  }
  EXPECT_EQ(inner.Text(), "1 xTrue\r\n(TItem) TItem 2.5 123456789012.3456 " + ToAnsi(u"全角") +
                              " 7\r\n\r\n\t p-30.1[005]\r\n" + ToAnsi(u"ｱ") + "\r\n");
}

class TssFileStreamTest : public test::SuiteRootTest {};

TEST_F(TssFileStreamTest, FilesOnDisk) {
  EXPECT_EQ(MessageOf([] { TssTextStream t(u"C:\\NoSuch\\IN.TXT", fmOpenRead); }),
            u"Cannot open file \"C:\\NoSuch\\IN.TXT\". 指定されたファイルが見つかりません。");
  EXPECT_THROW(TssTextStream(u"C:\\NoSuch\\OUT.TXT", fmCreate), EFCreateError);
  MakeFolder(u"C:\\Data");
  {
    TssTextStream t(u"C:\\Data\\Out.txt", fmCreate);
    t.PutLine(u"一行目").PutString(u"二");
    t.Close();
  }
  EXPECT_EQ(ReadFile(u"C:\\DATA\\OUT.TXT"), ToAnsi(u"一行目\r\n二"));
  TssTextStream r(u"c:\\data\\out.txt", fmOpenReadWrite);
  EXPECT_EQ(r.GetLine(), u"一行目");
  // The first line takes 6 bytes and its CR LF 2, so the write starts at offset 8 even though the
  // buffer has read further.
  r.PutString(u"X");
  r.Close();
  std::string expected = ToAnsi(u"一行目\r\n二");
  expected[8] = 'X';  // overwrites in place: the second byte of the last character stays
  EXPECT_EQ(ReadFile(u"C:\\Data\\Out.txt"), expected);
}

}  // namespace
}  // namespace wz
