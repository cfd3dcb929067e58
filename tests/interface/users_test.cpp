// Users and roles, whether users must log in, and the logged-in user, through the exports.
#include <cstring>

#include "interface/company/company_state.h"
#include "platform/rtl/exception.h"
#include "user_host.h"
#include "wzeinfo/record_types.h"
#include "wzeinfo/user_exports.h"

namespace wz::test {
namespace {

TKDNUserRec UserRec(const std::u16string& name, const std::u16string& hash, int32_t authSeq) {
  TKDNUserRec rec;
  // Zeroing ends every shorter text with a terminator. A name of 21 characters fills its field and
  // has none, a case the library must handle.
  std::memset(&rec, 0, sizeof rec);
  std::memcpy(rec.UserID, name.data(), std::min<size_t>(name.size(), 21) * sizeof(char16_t));
  std::memcpy(rec.Password_Hash, hash.data(), std::min<size_t>(hash.size(), 33) * sizeof(char16_t));
  rec.AuthSeq = authSeq;
  return rec;
}

class UsersTest : public UserHostTest {
protected:
  bool GetUserRec(const char16_t* name, TKDNUserRec* rec) {
    return Call<bool (*)(const char16_t*, TKDNUserRec*)>("USER_GETUSERREC", name, rec);
  }
  bool Update(const TKDNUserRec& rec) { return Call<bool (*)(const TKDNUserRec*)>("USER_UPDATEUSERREC", &rec); }
  bool Delete(const TKDNUserRec& rec) { return Call<bool (*)(const TKDNUserRec*)>("USER_DELETEUSERREC", &rec); }
  bool GetKind(int32_t code) { return Call<bool (*)(int32_t)>("USER_GETUSERKIND", code); }
  bool UpdateKind(int32_t code, bool kind) { return Call<bool (*)(int32_t, bool)>("USER_UPDATEUSERKIND", code, kind); }
  // The name and role are SQL literals, quotes included, so that callers can also pass NULL. The
  // hash is "h" and the ID.
  static void AddUser(int32_t id, const String& nameLiteral, const String& roleLiteral) {
    Exec(u"INSERT INTO USERINF (ID, USERNAME, PW_HASH, ROLEID) VALUES (" + FromUtf8(std::to_string(id)) + u", " +
         nameLiteral + u", 'h" + FromUtf8(std::to_string(id)) + u"', " + roleLiteral + u")");
  }
};

TEST_F(UsersTest, RightsFollowTheRoleAndAnUnknownOrMissingRoleGrantsNothing) {
  StartHost(0);
  struct Case {
    const char16_t* name;
    const char16_t* role;
    // The role in the table and the right in the record run in opposite directions: role 1 gives
    // 2, role 2 gives 1, role 3 gives 0, and everything else gives -2.
    int32_t authSeq;
  } cases[] = {{u"owner", u"1", 2},   {u"admin", u"2", 1},      {u"oper", u"3", 0},
               {u"barred", u"4", -2}, {u"norole", u"NULL", -2}, {u"other", u"7", -2}};
  int32_t id = 0;
  for (const Case& c : cases) AddUser(id++, String(u"'") + c.name + u"'", c.role);
  for (const Case& c : cases) {
    TKDNUserRec rec;
    // The filler shows up in any field the library fails to write.
    std::memset(&rec, 0x55, sizeof rec);
    ASSERT_TRUE(GetUserRec(c.name, &rec)) << ToUtf8(c.name);
    EXPECT_EQ(rec.AuthSeq, c.authSeq) << ToUtf8(c.name);
    EXPECT_EQ(String(rec.UserID), c.name);
    EXPECT_EQ(rec.Password_Hash[0], u'h');
  }

  TKDNUserRec rec;
  std::memset(&rec, 0x55, sizeof rec);
  EXPECT_FALSE(GetUserRec(u"nobody", &rec));
  // A failed lookup still overwrites the record, with no rights and empty texts, so a host that
  // ignores the result does not act on old data.
  EXPECT_EQ(rec.AuthSeq, -2);
  EXPECT_EQ(rec.UserID[0], 0);
  EXPECT_EQ(rec.Password_Hash[32], 0);

  EXPECT_FALSE(GetUserRec(nullptr, &rec)) << "no user without a name yet";
  AddUser(9, u"NULL", u"3");
  // A null pointer and an empty name both mean the user whose USERNAME is NULL; before that row
  // existed the lookup failed.
  EXPECT_TRUE(GetUserRec(nullptr, &rec));
  EXPECT_TRUE(GetUserRec(u"", &rec));
  EXPECT_EQ(rec.AuthSeq, 0);
}

TEST_F(UsersTest, NewUsersTakeTheNextIDAndChangedUsersKeepTheirs) {
  StartHost(0);
  ASSERT_TRUE(Update(UserRec(u"first", u"0123456789abcdef0123456789abcdef", 2)));
  // The first user of an empty table gets ID 0, and right 2 is stored as role 1.
  EXPECT_EQ(Texts(u"SELECT ID || ':' || ROLEID || ':' || PW_HASH FROM USERINF"),
            std::vector<String>{u"0:1:0123456789abcdef0123456789abcdef"});

  // Moving the only user to 9 tells the highest ID plus one, 10, apart from a row count, which
  // would give 1.
  Exec(u"UPDATE USERINF SET ID = 9");
  struct Case {
    const char16_t* name;
    int32_t authSeq;
    // Each row is the expected ID and role. Rights outside 0 to 2, such as 5 and -2, are stored as
    // role 4, which grants nothing.
    const char16_t* row;
  } cases[] = {{u"second", 0, u"10:3"}, {u"third", 1, u"11:2"}, {u"fourth", 5, u"12:4"}, {u"fifth", -2, u"13:4"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Update(UserRec(c.name, u"x", c.authSeq)));
    EXPECT_EQ(Texts(String(u"SELECT ID || ':' || ROLEID FROM USERINF WHERE USERNAME = '") + c.name + u"'"),
              std::vector<String>{c.row});
  }

  // A name of the full 21 characters without a terminator is stored whole.
  TKDNUserRec longName = UserRec(u"abcdefghijklmnopqrstu", u"y", 0);
  ASSERT_TRUE(Update(longName));
  EXPECT_EQ(Texts(u"SELECT ID FROM USERINF WHERE USERNAME = 'abcdefghijklmnopqrstu'"), std::vector<String>{u"14"});

  // The login name decides between insert and update: "first" exists, so it keeps ID 9 while role
  // and hash change.
  const TKDNUserRec changed = UserRec(u"first", u"newhash", 0);
  const TKDNUserRec before = changed;
  ASSERT_TRUE(Update(changed));
  EXPECT_EQ(std::memcmp(&before, &changed, sizeof before), 0) << "the host's record is not written";
  EXPECT_EQ(Texts(u"SELECT ID || ':' || ROLEID || ':' || PW_HASH FROM USERINF WHERE USERNAME = 'first'"),
            std::vector<String>{u"9:3:newhash"});

  EXPECT_FALSE(Update(UserRec(u"", u"z", 2))) << "no login name";
  // The first user, the four of the table and the long name make 6; the refused one left no row.
  EXPECT_EQ(Texts(u"SELECT COUNT(*) FROM USERINF"), std::vector<String>{u"6"});
}

TEST_F(UsersTest, DeletingAUserCleansItsRowsInEveryPerUserTableThatHasThem) {
  StartHost(0);
  // Doubled here because it is a literal; the stored name, and the one in the record below, has a
  // single quote.
  AddUser(3, u"'O''Brien'", u"3");
  AddUser(4, u"'keep'", u"3");
  // One table of an older layout without the user column.
  Exec(u"DROP TABLE SHAHODEF");
  Exec(u"CREATE TABLE SHAHODEF (OTHERID INTEGER)");
  Exec(u"INSERT INTO SHAHODEF (OTHERID) VALUES (3)");
  const char16_t* tables[] = {u"MENUCTRL", u"SENTDEF1", u"SENTDEF2", u"BENTDEF1",
                              u"BENTDEF2", u"EXPITEM",  u"VERUPINF", u"USERKBN"};
  for (const char16_t* t : tables) {
    Exec(String(u"INSERT INTO ") + t + u" (USERID) VALUES (3)");
    // A second user's row in each table shows that the cleaning is limited to the deleted ID.
    Exec(String(u"INSERT INTO ") + t + u" (USERID) VALUES (4)");
  }

  EXPECT_FALSE(Delete(UserRec(u"nobody", u"", 0)));
  ASSERT_TRUE(Delete(UserRec(u"O'Brien", u"", 0)));
  EXPECT_EQ(Texts(u"SELECT USERNAME FROM USERINF"), std::vector<String>{u"keep"});
  for (const char16_t* t : tables)
    EXPECT_EQ(Texts(String(u"SELECT USERID FROM ") + t), std::vector<String>{u"4"}) << ToUtf8(t);
  // The value equals the deleted user's ID but sits in another column, so it stays.
  EXPECT_EQ(Texts(u"SELECT OTHERID FROM SHAHODEF"), std::vector<String>{u"3"});

  // The user without a name is found and removed by an empty login name.
  AddUser(5, u"NULL", u"3");
  Exec(u"INSERT INTO MENUCTRL (USERID) VALUES (5)");
  ASSERT_TRUE(Delete(UserRec(u"", u"", 0)));
  EXPECT_EQ(Texts(u"SELECT USERNAME FROM USERINF"), std::vector<String>{u"keep"});
  EXPECT_EQ(Texts(u"SELECT USERID FROM MENUCTRL"), std::vector<String>{u"4"});
}

TEST_F(UsersTest, InternalControlEditionsKeepEveryUserUnderTheSystemsFirstRole) {
  StartHost(6);
  AddUser(0, u"'oper'", u"3");
  TKDNUserRec rec{};
  ASSERT_TRUE(GetUserRec(u"oper", &rec));
  // Role 3 would give 0 under edition 0. Here the stored role does not limit the right.
  EXPECT_EQ(rec.AuthSeq, 2);

  ASSERT_TRUE(Update(UserRec(u"new", u"h", 0)));
  // The right 0 in the record would normally be stored as role 3. Here the role is taken from the
  // ROLE table instead.
  EXPECT_EQ(Texts(u"SELECT ROLEID FROM USERINF WHERE USERNAME = 'new'"), std::vector<String>{u"5"});

  Exec(u"DELETE FROM ROLE WHERE ISSYSTEM = '2'");
  // Without a system role there is no ID to store, and the call fails before a user row is made.
  EXPECT_THROW(Update(UserRec(u"later", u"h", 0)), EConvertError);
  EXPECT_EQ(Texts(u"SELECT COUNT(*) FROM USERINF WHERE USERNAME = 'later'"), std::vector<String>{u"0"});
}

TEST_F(UsersTest, UserListAndLoginSettingOfTheSelectedCompanyOnly) {
  StartHost(0);
  // A null list has to be tolerated without a crash.
  Call<void (*)(TKDN_List*)>("USER_GETUSERLIST", nullptr);
  TKDN_List users(sizeof(TStr64));
  Call<void (*)(TKDN_List*)>("USER_GETUSERLIST", &users);
  EXPECT_EQ(users.Count(), 0);

  Exec(u"UPDATE KANYO SET PASSWORDDIV = NULL");
  // While PASSWORDDIV is NULL the answer depends on whether there are users, so adding two turns
  // it to true.
  EXPECT_FALSE(GetKind(kCompany)) << "no setting and no user";
  AddUser(0, u"'佐藤'", u"1");
  AddUser(1, u"'鈴木'", u"2");
  EXPECT_TRUE(GetKind(kCompany)) << "no setting, but users";

  Call<void (*)(TKDN_List*)>("USER_GETUSERLIST", &users);
  ASSERT_EQ(users.Count(), 2);
  EXPECT_EQ(String(static_cast<const char16_t*>(users.Items(0))), u"佐藤");
  EXPECT_EQ(String(static_cast<const char16_t*>(users.Items(1))), u"鈴木");

  // A code other than the selected company's is refused, and the selected company's setting stays
  // NULL.
  EXPECT_FALSE(UpdateKind(kCompany + 1, true)) << "another company";
  EXPECT_EQ(Texts(u"SELECT PASSWORDDIV FROM KANYO WHERE EXTRACTNO = 2147483647"), std::vector<String>{u"<null>"});
  EXPECT_FALSE(GetKind(kCompany + 1));

  ASSERT_TRUE(UpdateKind(kCompany, false));
  EXPECT_EQ(Texts(u"SELECT PASSWORDDIV FROM KANYO WHERE EXTRACTNO = 2147483647"), std::vector<String>{u"2"});
  // A stored "2" outweighs the two users: the fallback applies only when nothing is set.
  EXPECT_FALSE(GetKind(kCompany));
  ASSERT_TRUE(UpdateKind(kCompany, true));
  EXPECT_TRUE(GetKind(kCompany));

  Exec(u"DELETE FROM KANYO");
  // The setting is changed in an existing row and never creates one.
  EXPECT_FALSE(UpdateKind(kCompany, true)) << "no settings row";
}

TEST_F(UsersTest, PersonalNumbersStoredAtTheDataCentreOnlyWhenSoSet) {
  StartHost(0);
  EXPECT_FALSE(Call<bool (*)()>("USER_PNOBRAQSAVEDIV"));
  Exec(u"UPDATE WEBINFO SET IS_USE_PNOBRAQSTRAGE = '1'");
  EXPECT_TRUE(Call<bool (*)()>("USER_PNOBRAQSAVEDIV"));
  Exec(u"UPDATE WEBINFO SET IS_USE_PNOBRAQSTRAGE = NULL");
  EXPECT_FALSE(Call<bool (*)()>("USER_PNOBRAQSAVEDIV"));
}

// The logged-in user's name is kept by the state, which the host does not see: in this process.
class LoggedInUserTest : public UserHostTest {
protected:
  void SetUp() override {
    UserHostTest::SetUp();
    // The edition has to be settled before the library starts, as in StartHost.
    HoldEditionKind(0);
    CreateCompany(kCompany, u"見本商事");
    StartLibraryHere();
  }
};

TEST_F(LoggedInUserTest, TheNameComesFromTheUsersBlockOnceACompanyIsSelected) {
  // The block's name ends in company 7 and user 12, so it can be found only once both are known.
  PublishBlock(u"WZ4STF00700000012", 564, -1, 0, 8, u"山田太郎");
  DMWZInfo_Main->SetWz4UserID(12);
  EXPECT_EQ(DMWZInfo_Main->WZ4UserID(), 12);
  EXPECT_EQ(DMWZInfo_Main->WZ4UserName(), u"") << "no company selected: the ID only";

  DMWZInfo_Main->InitKanyo(kCompany, 0);
  // The name is fetched while the ID is being set, so the ID is given again after the company has
  // been selected.
  DMWZInfo_Main->SetWz4UserID(12);
  EXPECT_EQ(DMWZInfo_Main->WZ4UserName(), u"山田太郎");

  // MaxLong leaves the earlier name standing, whereas user 14 below, an ordinary ID without a
  // block, clears it.
  DMWZInfo_Main->SetWz4UserID(MaxLong);
  EXPECT_EQ(DMWZInfo_Main->WZ4UserID(), MaxLong);
  EXPECT_EQ(DMWZInfo_Main->WZ4UserName(), u"山田太郎") << "no user declared: nothing read";

  // A name of the full 21 characters without its terminator, and a block nobody wrote.
  PublishBlock(u"WZ4STF00700000013", 564, -1, 0, 8, u"abcdefghijklmnopqrstuvwxyz");
  DMWZInfo_Main->SetWz4UserID(13);
  // The block holds 26 letters, and reading stops after 21, at "u".
  EXPECT_EQ(DMWZInfo_Main->WZ4UserName(), u"abcdefghijklmnopqrstu");
  DMWZInfo_Main->SetWz4UserID(14);
  EXPECT_EQ(DMWZInfo_Main->WZ4UserName(), u"");
}

TEST_F(LoggedInUserTest, ABlockHeldByItsWriterRaisesNotReadyAfterStoringTheID) {
  DMWZInfo_Main->InitKanyo(kCompany, 0);
  TssSharedMemory writer(u"WZ4STF00700000012", 564);
  // The lock stays held during the call, so the reader cannot get at the block.
  ASSERT_TRUE(writer.Lock(1000));
  EXPECT_THROW(DMWZInfo_Main->SetWz4UserID(12), EMemoryMapError);
  // The ID is stored before the block is read, so it is already 12 when the exception arrives.
  EXPECT_EQ(DMWZInfo_Main->WZ4UserID(), 12);
  writer.UnLock();
}

}  // namespace
}  // namespace wz::test
