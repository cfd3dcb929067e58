/*
 * Opens a host file for a Windows-form name and owns its descriptor until Close or the destructor;
 * only Close reports a failed close.
 */
#include "platform/win/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/sys_error.h"
#include "platform/win/path_mapper.h"

namespace wz {

TFileStream::TFileStream(const String& fileName, uint16_t mode) : THandleStream(-1), FFileName(fileName) {
  std::string host = PathMapper::ToHost(fileName);
  int flags = O_CLOEXEC;
  // All eight high bits must be set, and then the access bits are not looked at.
  bool create = (mode & fmCreate) == fmCreate;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    // The low two bits choose the access: 0x0021 & 3 is 1, write only.
    switch (mode & 3) {
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: flags |= O_RDONLY; break;
    }
  }
  FHandle = ::open(host.c_str(), flags, 0666);
  if (FHandle < 0) {
    String reason = SysErrorMessage(WinErrorFromErrno(errno));
    if (create) throw EFCreateError(u"Cannot create file \"" + fileName + u"\". " + reason);
    throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + reason);
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

void TFileStream::Close() {
  if (FHandle < 0) return;
  int fd = FHandle;
  // Cleared before closing, so that the destructor doesn't close the descriptor again when this
  // throws.
  FHandle = -1;
  if (::close(fd) != 0 && errno != EINTR) throw EWriteError(u"Stream write error");
}

}  // namespace wz
