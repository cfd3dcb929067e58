/*
 * Checks that database passwords and driver options are taken from a settings file that is private
 * to its owner, and that any other access mode tried here makes construction throw. The tests put
 * the file at DefaultPath() before building a ServerLoginSettings, because the constructor is
 * where a file is refused.
 */
#include "dbaccess/server_login_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/suite_root.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

class ServerLoginSettingsTest : public test::SuiteRootTest {
protected:
  // The mode is set by chmod after writing, as the mode of a newly created file depends on the
  // process umask.
  std::string Write(const std::string& text, mode_t mode) {
    std::string path = ServerLoginSettings::DefaultPath();
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
    return path;
  }
};

TEST_F(ServerLoginSettingsTest, APrivateFileGivesThePasswordsAndTheDriver) {
  Write("[Passwords]\n0=ABCDE\n1=fourteenchars1\n[SqlServer]\nDriver=/opt/tds.so\nOptions=TDS_Version=7.4\n", 0600);
  ServerLoginSettings s;
  EXPECT_EQ(s.Password(0), u"ABCDE");
  EXPECT_EQ(s.Password(1), u"fourteenchars1");
  EXPECT_EQ(s.Password(3), u"");  // none defined for it
  EXPECT_EQ(s.Driver(), u"/opt/tds.so");
  EXPECT_EQ(s.Options(), u"TDS_Version=7.4");
}

TEST_F(ServerLoginSettingsTest, AMissingFileHasNoPasswords) {
  ServerLoginSettings s;
  EXPECT_EQ(s.Password(0), u"");
  EXPECT_EQ(s.Driver(), u"");
}

TEST_F(ServerLoginSettingsTest, AFileOthersMayReadIsRefusedWithoutShowingItsContent) {
  // Removing the file after each round also leaves the path free for the link below, since symlink
  // fails on an existing name.
  for (mode_t mode : {0640, 0604, 0660}) {
    std::string path = Write("[Passwords]\n0=ABCDE\n", mode);
    try {
      ServerLoginSettings s;
      FAIL() << "mode " << std::oct << mode << " was accepted";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find("0600"), std::string::npos);
      EXPECT_EQ(std::string(e.what()).find("ABCDE"), std::string::npos);
    }
    ::unlink(path.c_str());
  }
  // A link is refused too: it could lead anywhere.
  std::string target = Root() + "/elsewhere.ini";
  // The target itself is private, so its mode cannot be the reason for the refusal.
  std::ofstream(target) << "[Passwords]\n0=ABCDE\n";
  ::chmod(target.c_str(), 0600);
  ASSERT_EQ(::symlink(target.c_str(), ServerLoginSettings::DefaultPath().c_str()), 0);
  EXPECT_THROW(ServerLoginSettings(), EInOutError);
}

}  // namespace
}  // namespace wz
