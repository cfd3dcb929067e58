/*
 * Puts one block of memory between callers and an inner stream, and builds a file stream and CP932
 * text reading and writing on top of it. Read drains the block and calls FillBuffer when it is
 * used up; Write fills it and calls FlushBuffer when it is full. Both share fBufPtr, fBufLast,
 * fBufEnd and fState, while fLogicalPosition ties the block to its place in the inner stream, so
 * Seek can often move inside it without touching that stream. Written bytes stay pending until
 * FlushBuffer runs, which must happen before the inner stream is closed or destroyed.
 */
#include "foundation/io/buffered_stream.h"

#include "platform/win/file_stream.h"

#include <algorithm>
#include <cstring>

namespace wz {

TssStream::TssStream(TStream* stream)
    : fStream(stream), fBuffer(std::make_unique<uint8_t[]>(DefaultBufSize)), fLogicalSize(stream->Size()) {}

TssStream::~TssStream() { FlushQuietly(); }

void TssStream::FlushQuietly() noexcept {
  try {
    if (fState == bsWrite && fStream) FlushBuffer();
  } catch (...) {
    // A destructor cannot report it; explicit FlushBuffer and Close do.
  }
}

void TssStream::ReleaseInner() { fStream = nullptr; }

// Ignores a size of 0, and any call while the block is in use, since replacing the array would
// lose its bytes. After a flush the state is bsUnknown again and the size can change.
void TssStream::SetBuffSize(uint32_t size) {
  if (fState != bsUnknown || size == 0) return;
  fBuffer = std::make_unique<uint8_t[]>(size);
  fBufSize = size;
  fBufPtr = -1;
  fBufLast = 0;
  fBufEnd = 0;
}

// Distance from the inner stream's position to the caller's. After a fill the inner stream stands
// behind the block, so with 100 bytes read and fBufPtr at 30 the result is -70. While writing it
// still stands at the block's start, so the result is fBufPtr itself.
int64_t TssStream::BufferOffset() const {
  switch (fState) {
    case bsUnknown: return 0;
    case bsRead: return fBufPtr - fBufEnd;
    case bsWrite: return fBufPtr;
  }
  throw EStreamError(u"不正なバッファ状態");
}

void TssStream::DoFillBuffer() {
  if (fOnFillBuffer) fOnFillBuffer(this);
}

void TssStream::DoFlushBuffer() {
  if (fOnFlushBuffer) fOnFlushBuffer(this);
}

bool TssStream::FillBuffer() {
  // Taken before the read moves the inner stream: Seek and Write need the place where the block
  // starts.
  fLogicalPosition = fStream ? fStream->Position() : 0;
  int32_t n = fStream ? fStream->Read(fBuffer.get(), static_cast<int32_t>(fBufSize)) : 0;
  if (n <= 0) {
    fState = bsUnknown;
    fBufPtr = -1;
    return false;
  }
  fBufPtr = 0;
  fBufEnd = fBufLast = n;
  fState = bsRead;
  fBufIsUpdate = false;
  DoFillBuffer();
  return true;
}

bool TssStream::FlushBuffer() {
  // Only bytes written since the last fill go out; writing back read data would put it at the
  // inner stream's current position, after the data.
  if (!fBufIsUpdate) return true;
  int32_t want = static_cast<int32_t>(fBufLast);
  int32_t done = fStream ? fStream->Write(fBuffer.get(), want) : 0;
  // Raised before the fields are reset, so the bytes still count as pending.
  if (done < want) throw EWriteError(u"出力時にエラー発生");
  fBufPtr = 0;
  fBufLast = 0;
  fBufIsUpdate = false;
  fState = bsUnknown;
  fLogicalPosition = fStream ? fStream->Position() : 0;
  DoFlushBuffer();
  return true;
}

int32_t TssStream::Read(void* buffer, int32_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  // A failed fill or a seek leaves -1; moving to fBufLast makes the loop below start with a fill.
  if (fBufPtr < 0) fBufPtr = fBufLast;
  int32_t done = 0;
  while (count > 0) {
    if (fBufPtr >= fBufLast) {
      // Written bytes must go out before FillBuffer loads new data over them.
      if (fBufIsUpdate) FlushBuffer();
      if (!FillBuffer()) break;
    }
    int32_t n = static_cast<int32_t>(std::min<int64_t>(count, fBufLast - fBufPtr));
    std::memcpy(out + done, fBuffer.get() + fBufPtr, n);
    fBufPtr += n;
    done += n;
    count -= n;
  }
  return done;
}

int32_t TssStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(buffer);
  if (fState == bsRead) {
    // The buffer goes back where it was read from, with the new bytes laid over it.
    fStream->Seek(fLogicalPosition, soBeginning);
  } else if (fBufPtr < 0 || fBufPtr >= fBufEnd) {
    // No usable position in the block: start an empty one at the inner stream's present position,
    // with the whole capacity open to writing.
    fBufPtr = fBufLast = 0;
    fBufEnd = fBufSize;
    fLogicalPosition = fStream ? fStream->Position() : 0;
  }
  int32_t done = 0;
  while (count > 0) {
    // Over read data fBufEnd is the count that was read. With 100 bytes read and fBufPtr at 40,
    // writing 80 bytes lays 60 over the old ones, flushes all 100, and starts the next block with
    // the last 20.
    int32_t n = static_cast<int32_t>(std::min<int64_t>(count, fBufEnd - fBufPtr));
    std::memcpy(fBuffer.get() + fBufPtr, in + done, n);
    fBufPtr += n;
    done += n;
    count -= n;
    if (fBufPtr > fBufLast) fBufLast = fBufPtr;
    fBufIsUpdate = true;
    if (fBufPtr >= fBufEnd) {
      if (!FlushBuffer()) break;
    }
  }
  // When the last byte exactly filled the block, the flush has left fBufPtr at 0 and nothing is
  // pending, so the state stays bsUnknown.
  if (fBufPtr != 0) {
    fState = bsWrite;
    fBufIsUpdate = true;
  }
  // The logical size grows to the furthest byte written.
  int64_t pos = (fStream ? fStream->Position() : 0) + BufferOffset();
  if (pos > fLogicalSize) fLogicalSize = pos;
  return done;
}

int64_t TssStream::Seek(int64_t offset, uint16_t origin) {
  if (origin > soEnd) throw EStreamError(::wz::Format(u"Seek基準が不正です (%d)", static_cast<int>(origin)));
  int64_t current = (fStream ? fStream->Position() : 0) + BufferOffset();
  int64_t target = origin == soBeginning ? offset : (origin == soCurrent ? offset + current : offset + fLogicalSize);
  if (target < 0) target = 0;
  if (target == current) return target;
  // A target inside the block only moves fBufPtr. If the block starts at 8192 and holds 8192
  // bytes, a seek to 10000 sets fBufPtr to 1808. The end itself, 16384, is allowed too; the next
  // Read then refills.
  if (fState != bsUnknown && fBufPtr >= 0 && target >= fLogicalPosition && target <= fLogicalPosition + fBufLast) {
    fBufPtr = target - fLogicalPosition;
    return target;
  }
  // Pending bytes belong at the old position, so they go out before the inner stream moves.
  if (fState == bsWrite && !FlushBuffer()) throw EStreamError(u"シークエラー");
  if (fStream) fStream->Seek(target, soBeginning);
  fBufPtr = -1;
  fBufLast = 0;
  fState = bsUnknown;
  return target;
}

// Needs a byte before fBufPtr in the block, which a successful one-byte Read guarantees even just
// after a refill. fBufIsUpdate is left alone, so putting a byte back does not by itself cause a
// write.
void TssStream::PutBack(uint8_t ch) {
  if (fBufPtr <= 0) throw EStreamError(u"Putback オーバーフロー");
  fBuffer[--fBufPtr] = ch;
}

// fLogicalSize is taken at construction and afterwards raised only by Write, so bytes not yet
// flushed count, but growth of the file by other means does not.
bool TssStream::IsEof() { return Position() >= fLogicalSize; }

TssFileStream::TssFileStream(const String& fileName, uint16_t mode)
    : TssFileStream(std::make_unique<TFileStream>(fileName, mode)) {}

// The base takes the raw pointer before the move; moving the unique_ptr does not move the stream,
// so the pointer stays valid.
TssFileStream::TssFileStream(std::unique_ptr<THandleStream> inner) : TssStream(inner.get()), fOwned(std::move(inner)) {}

std::unique_ptr<TssFileStream> TssFileStream::CreateByHandle(int handle) {
  return std::unique_ptr<TssFileStream>(new TssFileStream(std::make_unique<THandleStream>(handle)));
}

TssFileStream::~TssFileStream() {
  // Pending bytes go out before the inner stream is released.
  FlushQuietly();
  // fOwned is destroyed before the base destructor runs. With the pointer cleared, FlushQuietly in
  // that destructor has no dead stream to use.
  ReleaseInner();
}

// Pending bytes are written while the file is still open. A stream made by CreateByHandle holds no
// TFileStream, so it is flushed but its descriptor is not closed.
void TssFileStream::Close() {
  if (!fOwned) return;
  if (State() == bsWrite) FlushBuffer();
  if (auto* file = dynamic_cast<TFileStream*>(fOwned.get())) file->Close();
}

std::unique_ptr<TssTextStream> TssTextStream::CreateByHandle(int handle) {
  return std::unique_ptr<TssTextStream>(new TssTextStream(std::make_unique<THandleStream>(handle)));
}

void TssTextStream::RaiseEof() { throw EStreamEOF(u"ファイル終端です"); }

bool TssTextStream::ReadByte(uint8_t& b) { return Read(&b, 1) == 1; }

void TssTextStream::SkipSpaces() {
  uint8_t b;
  while (!IsEof() && ReadByte(b)) {
    if (b > 0x20) {
      PutBack(b);
      return;
    }
  }
}

// Returns CR LF as a single LF. A CR followed by another byte is returned as CR, and that byte is
// put back for the next call.
uint8_t TssTextStream::GetChar() {
  if (IsEof()) RaiseEof();
  uint8_t b;
  if (!ReadByte(b)) throw EReadError(u"入力時にエラーが発生");
  if (b == '\r' && !IsEof()) {
    uint8_t next;
    if (ReadByte(next)) {
      if (next == '\n') return next;
      PutBack(next);
    }
  }
  return b;
}

// Runs of delimiters count as one, so "a,,b" with "," gives "a" and then "b", with no empty token
// between. Raises the end error when only delimiters are left; a last token may end with the
// stream.
AnsiString TssTextStream::GetToken(const AnsiString& delimiters) {
  auto isDelimiter = [&](uint8_t b) {
    if (delimiters.empty()) return b <= 0x20;
    return b == '\r' || b == '\n' || delimiters.find(static_cast<char>(b)) != AnsiString::npos;
  };
  uint8_t b = 0;
  do {
    if (IsEof() || !ReadByte(b)) RaiseEof();
  } while (isDelimiter(b));
  AnsiString token(1, static_cast<char>(b));
  while (!IsEof() && ReadByte(b)) {
    if (isDelimiter(b)) {
      PutBack(b);
      break;
    }
    token += static_cast<char>(b);
  }
  return token;
}

int32_t TssTextStream::GetInteger() {
  SkipSpaces();
  return StrToInt(FromAnsi(GetToken(AnsiString())));
}

Extended TssTextStream::GetFloat() {
  SkipSpaces();
  return StrToFloat(FromAnsi(GetToken(AnsiString())));
}

// The line break is consumed but not returned, and an empty line gives an empty string. Bytes are
// collected first and converted together, because a CP932 character can take two of them.
String TssTextStream::GetLine() {
  if (IsEof()) RaiseEof();
  AnsiString line;
  uint8_t b;
  while (!IsEof() && ReadByte(b)) {
    if (b == '\r') {
      uint8_t next;
      // After a CR one byte is read ahead: an LF belongs to the same break, anything else starts
      // the next line.
      if (!IsEof() && ReadByte(next) && next != '\n') PutBack(next);
      break;
    }
    if (b == '\n') break;
    line += static_cast<char>(b);
  }
  return FromAnsi(line);
}

// The other Put methods all end here, so text is already in its byte form at this point.
TssTextStream& TssTextStream::PutBytes(const AnsiString& bytes) {
  WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  return *this;
}

// LF is written as CR LF, so a caller can pass '\n' as the line end.
TssTextStream& TssTextStream::PutChar(char ch) {
  if (ch == '\n') return PutEndOfLine();
  return PutBytes(AnsiString(1, ch));
}

TssTextStream& TssTextStream::PutInteger(int64_t value) { return PutBytes(std::to_string(value)); }
TssTextStream& TssTextStream::PutFloat(Extended value) { return PutString(FloatToStr(value)); }
TssTextStream& TssTextStream::PutString(std::u16string_view s) { return PutBytes(ToAnsi(s)); }
TssTextStream& TssTextStream::PutLine(std::u16string_view s) { return PutString(s).PutEndOfLine(); }
TssTextStream& TssTextStream::PutPChar(const char* s) { return PutBytes(s ? AnsiString(s) : AnsiString()); }
TssTextStream& TssTextStream::PutSpace() { return PutBytes(" "); }
TssTextStream& TssTextStream::PutTab() { return PutBytes("\t"); }
TssTextStream& TssTextStream::PutEndOfLine() { return PutBytes("\r\n"); }

// Puts a space after an item unless it is the last or a single character: 1, 'x', 2 comes out as
// "1 x2". A null object is written as "(nil)", a null class as nothing.
TssTextStream& TssTextStream::WriteArgs(std::initializer_list<TVarRec> args) {
  size_t i = 0;
  for (const TVarRec& a : args) {
    bool character = false;
    switch (a.VType()) {
      case TVarRec::vtInteger:
      case TVarRec::vtInt64: PutInteger(a.AsInt()); break;
      case TVarRec::vtBoolean: PutBytes(a.AsBool() ? "True" : "False"); break;
      case TVarRec::vtChar:
        PutChar(a.AsChar());
        character = true;
        break;
      case TVarRec::vtWideChar:
        PutString(String(1, a.AsWideChar()));
        character = true;
        break;
      case TVarRec::vtExtended: PutFloat(a.AsExtended()); break;
      case TVarRec::vtCurrency: PutString(CurrToStr(a.AsCurrency())); break;
      case TVarRec::vtAnsiString:
      case TVarRec::vtPChar: PutBytes(AnsiString(a.AsAnsi())); break;
      case TVarRec::vtPWideChar:
      case TVarRec::vtUnicodeString: PutString(a.AsUnicode()); break;
      case TVarRec::vtPointer: PutString(::wz::Format(u"%p", a.AsPointer())); break;
      case TVarRec::vtObject:
        PutString(a.AsObject() ? u"(" + a.AsObject()->ClassName() + u")" : String(u"(nil)"));
        break;
      case TVarRec::vtClass:
        if (a.AsClass()) PutBytes(a.AsClass()->Name);
        break;
    }
    if (++i < args.size() && !character) PutSpace();
  }
  return *this;
}

TssTextStream& TssTextStream::WriteArgsLn(std::initializer_list<TVarRec> args) {
  return WriteArgs(args).PutEndOfLine();
}

TssTextStream& TssTextStream::Format(std::u16string_view fmt, std::initializer_list<FormatArg> args) {
  return PutString(::wz::Format(fmt, args));
}

TssTextStream& TssTextStream::FormatLn(std::u16string_view fmt, std::initializer_list<FormatArg> args) {
  return Format(fmt, args).PutEndOfLine();
}

}  // namespace wz
