/*
 * Reads the ODBC driver, options and passwords for the server login from an INI file, after
 * checking its owner and mode. A missing file is allowed and gives empty values.
 */
#include "dbaccess/server_login_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/path_mapper.h"
#include "platform/win/profile_ini_file.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// True when the file exists; raises when it is anything but a private regular file of ours.
bool CheckPrivate(const std::string& path) {
  struct stat st {};
  // lstat looks at a symbolic link itself, so a link fails the regular-file test below whatever it
  // points to.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    throw EInOutError(u"The server login settings \"" + FromUtf8(path) + u"\" cannot be read");
  }
  // 077 covers the group and other bits: mode 0640 leaves 040 and is refused, 0600 leaves 0.
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    throw EInOutError(u"The server login settings \"" + FromUtf8(path) +
                      u"\" must be a file of this user that only this user may read (mode 0600)");
  return true;
}

}  // namespace

std::string ServerLoginSettings::DefaultPath() { return PathMapper::SuiteRoot() + "/Wz4SvLogin.ini"; }

ServerLoginSettings::ServerLoginSettings() : ServerLoginSettings(DefaultPath()) {}

ServerLoginSettings::ServerLoginSettings(std::string hostPath) : FPath(std::move(hostPath)) {
  if (!CheckPrivate(FPath)) return;
  TIniFile ini(FromUtf8(FPath));
  FDriver = ini.ReadString(u"SqlServer", u"Driver", String());
  FOptions = ini.ReadString(u"SqlServer", u"Options", String());
}

String ServerLoginSettings::Password(int index) const {
  // Checked again because the file may have changed since construction. The password is read on
  // each call and not kept in the object.
  if (!CheckPrivate(FPath)) return String();
  return TIniFile(FromUtf8(FPath)).ReadString(u"Passwords", FromUtf8(std::to_string(index)), String());
}

}  // namespace wz
