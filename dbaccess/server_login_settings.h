#pragma once
#include <string>

#include "platform/rtl/string.h"

namespace wz {

// The installation's settings for the server logins, kept out of the code: the password table of
// the derived logins by server version index, and how SQL Server is reached. The file
// "Wz4SvLogin.ini" in the suite folder must be a regular file of the running user that nobody
// else may read or write (mode 0600); any other file is refused. The file:
//
//   [Passwords]
//   0=...            ; one password per server version index
//   [SqlServer]
//   Driver=...       ; the ODBC driver (a name or a library path); FreeTDS's library when empty
//   Options=...      ; "KEY=value;..." added to the driver's connection text
//
// Passwords are never written to a log, a report or an exception message.
class ServerLoginSettings {
public:
  // Reads the suite folder's file. A missing file reads as empty: no passwords, FreeTDS.
  // Raises EInOutError naming the file (never its content) when it is not private to its owner.
  ServerLoginSettings();
  explicit ServerLoginSettings(std::string hostPath);

  static std::string DefaultPath();  // host path of the suite folder's file

  // The password of a server version index; empty when the table has none for it.
  String Password(int index) const;
  const String& Driver() const { return FDriver; }
  const String& Options() const { return FOptions; }

private:
  std::string FPath;
  String FDriver;
  String FOptions;
};

}  // namespace wz
