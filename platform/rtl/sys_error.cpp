/*
 * Translates errno values into Windows error codes and those codes into message texts. An errno
 * with no counterpart travels inside the code under a marker bit, so SysErrorMessage can recover
 * it and ask strerror.
 */
#include "platform/rtl/sys_error.h"

#include <cerrno>
#include <cstring>

namespace wz {

namespace {

constexpr int CustomerBit = 0x20000000;

}  // namespace

int WinErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    // The bit keeps raw errno values apart from Windows codes: on Linux EIO is 5, which would
    // otherwise read as ERROR_ACCESS_DENIED.
    default: return CustomerBit | err;
  }
}

String SysErrorMessage(int winError) {
  switch (winError) {
    case ERROR_FILE_NOT_FOUND: return u"指定されたファイルが見つかりません。";
    case ERROR_PATH_NOT_FOUND: return u"指定されたパスが見つかりません。";
    case ERROR_ACCESS_DENIED: return u"アクセスが拒否されました。";
    case ERROR_SHARING_VIOLATION: return u"プロセスはファイルにアクセスできません。別のプロセスが使用中です。";
    case ERROR_FILE_EXISTS: return u"ファイルが存在します。";
    case ERROR_DISK_FULL: return u"ディスクに十分な空き領域がありません。";
    default: break;
  }
  if (winError & CustomerBit) return FromUtf8(std::strerror(winError & ~CustomerBit));
  // A code without a text above and without the marker bit, such as ERROR_NOT_READY, gives an
  // empty string.
  return String();
}

}  // namespace wz
