#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/var_rec.h"
#include "wzeinfo/errors.h"

namespace wz {

enum TssBufferState { bsUnknown, bsRead, bsWrite };

// A stream that reads and writes another one in whole buffers (8192 bytes by default), with
// put-back of the last bytes read. The inner stream is not owned. Destruction writes pending bytes
// but cannot report a failure: call FlushBuffer (or Close of the file forms) to learn of one.
class TssStream : public TStream {
  WZ_CLASS(TssStream, TStream)

public:
  static constexpr uint32_t DefaultBufSize = 8192;

  explicit TssStream(TStream* stream);
  ~TssStream() override;
  TssStream(const TssStream&) = delete;
  TssStream& operator=(const TssStream&) = delete;

  // Only while nothing is buffered.
  void SetBuffSize(uint32_t size);
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, uint16_t origin) override;
  int64_t Size() override { return fLogicalSize; }

  virtual bool FillBuffer();
  // Writes the pending bytes; a short write raises EWriteError.
  virtual bool FlushBuffer();
  // Steps back over the last byte read and stores ch there.
  virtual void PutBack(uint8_t ch);
  virtual bool IsEof();

  TssBufferState State() const { return fState; }
  void SetOnFillBuffer(TNotifyEvent e) { fOnFillBuffer = std::move(e); }
  void SetOnFlushBuffer(TNotifyEvent e) { fOnFlushBuffer = std::move(e); }

protected:
  virtual void DoFillBuffer();
  virtual void DoFlushBuffer();
  // For destructors: writes pending bytes, swallowing a failure.
  void FlushQuietly() noexcept;
  void ReleaseInner();

private:
  int64_t BufferOffset() const;

  TStream* fStream;
  uint32_t fBufSize = DefaultBufSize;
  std::unique_ptr<uint8_t[]> fBuffer;
  int64_t fBufPtr = -1;  // index into the buffer; -1: no buffer position
  int64_t fBufLast = 0;
  int64_t fBufEnd = 0;
  TssBufferState fState = bsUnknown;
  bool fBufIsUpdate = false;
  int64_t fLogicalPosition = 0;
  int64_t fLogicalSize = 0;
  TNotifyEvent fOnFillBuffer;
  TNotifyEvent fOnFlushBuffer;
};

// The buffered stream over a file it opens itself.
class TssFileStream : public TssStream {
  WZ_CLASS(TssFileStream, TssStream)

public:
  TssFileStream(const String& fileName, uint16_t mode);
  // Wraps an open descriptor; the descriptor stays open after the stream is gone.
  static std::unique_ptr<TssFileStream> CreateByHandle(int handle);
  ~TssFileStream() override;

  // Writes pending bytes and closes the file; failures raise EWriteError.
  void Close();

protected:
  explicit TssFileStream(std::unique_ptr<THandleStream> inner);

private:
  std::unique_ptr<THandleStream> fOwned;
};

// Byte-oriented text over the file stream: ANSI (CP932) text, lines written with CR LF and read
// with CR, LF or CR LF. Readers at the end raise EStreamEOF "ファイル終端です".
class TssTextStream : public TssFileStream {
  WZ_CLASS(TssTextStream, TssFileStream)

public:
  using TssFileStream::TssFileStream;
  static std::unique_ptr<TssTextStream> CreateByHandle(int handle);

  virtual void SkipSpaces();
  virtual uint8_t GetChar();
  // Skips delimiters, then reads up to the next one (left for the next call). Empty delimiters:
  // every byte up to U+0020; otherwise the given bytes and CR and LF.
  AnsiString GetToken(const AnsiString& delimiters);
  virtual int32_t GetInteger();
  virtual Extended GetFloat();
  virtual String GetLine();

  virtual TssTextStream& PutChar(char ch);
  virtual TssTextStream& PutInteger(int64_t value);
  virtual TssTextStream& PutFloat(Extended value);
  virtual TssTextStream& PutString(std::u16string_view s);
  virtual TssTextStream& PutLine(std::u16string_view s);
  virtual TssTextStream& PutPChar(const char* s);
  virtual TssTextStream& PutSpace();
  virtual TssTextStream& PutTab();
  virtual TssTextStream& PutEndOfLine();
  virtual TssTextStream& WriteArgs(std::initializer_list<TVarRec> args);
  virtual TssTextStream& WriteArgsLn(std::initializer_list<TVarRec> args);
  virtual TssTextStream& Format(std::u16string_view fmt, std::initializer_list<FormatArg> args);
  virtual TssTextStream& FormatLn(std::u16string_view fmt, std::initializer_list<FormatArg> args);

private:
  bool ReadByte(uint8_t& b);
  [[noreturn]] static void RaiseEof();
  TssTextStream& PutBytes(const AnsiString& bytes);
};

}  // namespace wz
