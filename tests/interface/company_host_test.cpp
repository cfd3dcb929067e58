// A host's view: the library copied into the program folder, loaded with dlopen, companies opened
// and closed through the exported functions on real embedded Firebird files.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "dbaccess/server_fixture.h"
#include "platform/rtl/string.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"

namespace wz::test {
namespace {

// Loads a copy of the library, looks up its exported functions by name and takes companies through
// opening, upgrading, failing and closing on database files made for two companies in
// CompanyHostTest::SetUp. LoadedLibrary owns the handle and unloads in its destructor, so function
// pointers taken from it are valid only while it lives. PathOut wraps the exports that write a
// path into the host's buffer. The two symbol tests at the end load nothing: they read the dynamic
// symbol table with nm and compare it with kExportNames and with C++ names that must or must not
// appear.
class LoadedLibrary {
public:
  // RTLD_NOW resolves every undefined symbol while loading, so a missing dependency fails here and
  // not at some later call. The constructor itself reports no failure: callers ask Loaded() first
  // and take the reason from dlerror().
  explicit LoadedLibrary(const std::string& path) : FHandle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (FHandle) ::dlclose(FHandle);
  }
  bool Loaded() const { return FHandle != nullptr; }
  // F has to be the export's exact function pointer type, because dlsym returns a bare address and
  // the cast cannot check the signature. An unknown name marks the test as failed and returns
  // null.
  template <class F>
  F Get(const char* name) const {
    auto f = reinterpret_cast<F>(::dlsym(FHandle, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }

private:
  void* FHandle;
};

class CompanyHostTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{1, u"第一商事"}, {2, u"第二工業"}});
  }
};

// The export gets the address of the host's pointer and writes through it, so the text lands in
// buffer while p must still point to its start. The buffer needs room for WZ_PATH_CAPACITY
// characters, and the result is read up to the terminator.
std::u16string PathOut(const LoadedLibrary& lib, const char* name, char16_t* buffer) {
  auto f = lib.Get<void (*)(char16_t**)>(name);
  char16_t* p = buffer;
  f(&p);
  EXPECT_EQ(p, buffer) << "the host's pointer variable is not changed";
  return std::u16string(buffer);
}

TEST_F(CompanyHostTest, OpensAndClosesCompaniesThroughTheExports) {
  LoadedLibrary lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  auto openDB = lib.Get<void (*)(int32_t, int32_t)>("WZ_OPENDB");
  auto isOpen = lib.Get<bool (*)()>("WZ_ISDBOPEN");
  auto closeDB = lib.Get<void (*)()>("WZ_CLOSEDB");
  auto finalKanyo = lib.Get<void (*)()>("WZ_FINALKANYO");
  auto shutdown = lib.Get<void (*)()>("Shutdown");
  auto kanyoList = lib.Get<void (*)(TKDN_List*)>("GETKANYOLIST");
  auto kanyoRec = lib.Get<bool (*)(int32_t, TWZ_Kanyo_Rec*)>("GETKANYOREC");

  EXPECT_FALSE(isOpen());
  openDB(1, 0);
  EXPECT_TRUE(isOpen());
  // The older name runs the upgrade check again for the open company and answers it.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 0));

  char16_t buffer[WZ_PATH_CAPACITY + 8];
  // The places from WZ_PATH_CAPACITY on serve as a guard: they start as # and the first of them
  // must still be # after the export has written its path.
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath", buffer), CompanyDB(1));
  EXPECT_EQ(buffer[WZ_PATH_CAPACITY], u'#');
  EXPECT_EQ(PathOut(lib, "WZ_ComDBPath", buffer), String(kProgramFolder) + u"\\DB\\WZCOM.QDB");

  // The list is made with the size of one TStr3 per item, so Items(i) gives the address of one
  // company code, which is read as zero-terminated text.
  TKDN_List codes(sizeof(TStr3));
  kanyoList(&codes);
  std::set<std::u16string> listed;
  for (int32_t i = 0; i < codes.Count(); ++i) listed.insert(static_cast<const char16_t*>(codes.Items(i)));
  EXPECT_EQ(listed, (std::set<std::u16string>{u"001", u"002"}));

  TWZ_Kanyo_Rec rec;
  // The pattern makes a written field tell itself from an untouched one. It is filled in again
  // before the call for company 9, since the successful call for company 2 has overwritten it.
  std::memset(&rec, 0x5A, sizeof rec);
  EXPECT_TRUE(kanyoRec(2, &rec));
  EXPECT_EQ(rec.Code, 2);
  EXPECT_EQ(std::u16string(rec.Name), u"第二工業");
  std::memset(&rec, 0x5A, sizeof rec);
  EXPECT_FALSE(kanyoRec(9, &rec));
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&rec)[0], 0x5A) << "an unknown company leaves the record as it was";

  closeDB();
  EXPECT_FALSE(isOpen());
  // The same load can open a second company once the first is closed, and WZ_NowDBPath then
  // answers for the new one.
  openDB(2, 0);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath", buffer), CompanyDB(2));
  closeDB();
  finalKanyo();
  shutdown();
  // Shutdown is called twice to show that a repeated call is accepted after the first has already
  // ended the library.
  shutdown();
}

// The opening runs its statements on one attachment per file (the updater attaches on its own):
// the engine numbers attachments to a file one after the other.
TEST_F(CompanyHostTest, OpeningAttachesOncePerFile) {
  LoadedLibrary lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  struct Case {
    const char* name;
    bool olderData;  // the company's schema upgrade runs in between
    int64_t attachments;
  } cases[] = {{"OPENDB", false, 1}, {"OPENDB", true, 2}};
  for (const Case& c : cases) {
    // Closing first makes each case attach anew; with the company still open from the case before,
    // the call would not have to attach at all. In the first case nothing is open yet, so the call
    // must also cope with that.
    lib.Get<void (*)()>("WZ_CLOSEDB")();
    // The older version is written before the first reading of the attachment number, so the
    // attachment made by this statement does not enter the difference.
    if (c.olderData) ExecOnDB(CompanyDB(1), u"UPDATE KANYO SET DATAVER = '200001A'");
    // Reading the number takes an attachment of its own. If this reading gets 10, a plain opening
    // takes 11 and the reading after it 12, and 12 - 10 - 1 leaves 1. With an upgrade the opening
    // uses 11 and 12, the reading gets 13, and 2 are left.
    const int64_t before = AttachmentNumber(CompanyDB(1));
    EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>(c.name)(1, 0));
    const int64_t after = AttachmentNumber(CompanyDB(1));
    // Besides the test's own reading. An upgrade adds the updater's attachment; the call's own stays
    // attached beside it and is taken up again after it.
    EXPECT_EQ(after - before - 1, c.attachments) << c.name << " " << c.olderData;
  }
  lib.Get<void (*)()>("WZ_CLOSEDB")();
  lib.Get<void (*)()>("Shutdown")();
}

TEST_F(CompanyHostTest, APathLongerThanTheBufferIsCutAndTerminated) {
  LoadedLibrary lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  // A company whose list row names a path of 260 characters; on system kind 1 selecting it
  // reads nothing from that path.
  String longPath = u"C:\\" + String(252, u'x') + u".QDB";
  ExecOnDB(String(kProgramFolder) + u"\\DB\\WZCOM.QDB",
           u"UPDATE KANYOTBL SET PATH = '" + longPath + u"' WHERE KANYOCD = 2");
  lib.Get<void (*)(int32_t)>("WZ_DECLARESYSKIND")(1);
  // The system kind has to be declared before the company is selected. Selecting is enough here,
  // as WZ_NowDBPath answers the selected company's path without the company being open.
  lib.Get<void (*)(int32_t, int32_t)>("WZ_INITKANYO")(2, 0);
  char16_t buffer[WZ_PATH_CAPACITY + 8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  std::u16string out = PathOut(lib, "WZ_NowDBPath", buffer);
  // One place of the capacity belongs to the terminator, so at most WZ_PATH_CAPACITY - 1
  // characters of the path come out.
  EXPECT_EQ(out, longPath.substr(0, WZ_PATH_CAPACITY - 1));
  // All eight guard places are checked, since a copy that ignored the capacity would run on
  // through them.
  for (int i = WZ_PATH_CAPACITY; i < WZ_PATH_CAPACITY + 8; ++i) EXPECT_EQ(buffer[i], u'#') << i;
}

TEST_F(CompanyHostTest, AnOlderDataVersionRunsTheUpdaterAndAFailedUpgradeIsTriedAgain) {
  LoadedLibrary lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  auto openDB = lib.Get<void (*)(int32_t, int32_t)>("WZ_OPENDB");
  auto isOpen = lib.Get<bool (*)()>("WZ_ISDBOPEN");
  const String kanyoUpdate = u"UPDATE KANYO SET DATAVER = '201904A' WHERE EXTRACTNO = 2147483647";

  // The updater fails once (its marker file), so the company stays not open.
  ExecOnDB(CompanyDB(1), kanyoUpdate);
  // The empty marker has to exist before the opening. The updater removes it when it fails, which
  // is why the second opening below succeeds without any clearing up.
  WriteFile(String(kProgramFolder) + u"\\WZ2DBUPD.FAIL", "");
  openDB(1, 0);
  EXPECT_FALSE(isOpen());
  // WZ_OPENDB returns nothing, and a company that is not open could have other causes. The
  // vanished marker is the evidence that the updater really ran.
  EXPECT_FALSE(FileExists(String(kProgramFolder) + u"\\WZ2DBUPD.FAIL")) << "the updater was asked";

  // The next open runs the whole sequence again; the updater brings the company up to date.
  openDB(1, 0);
  EXPECT_TRUE(isOpen());
  // The version is read from the database file itself, not asked from the library: 201904A has
  // become 202008A, so the upgrade reached the data.
  EXPECT_EQ(DataVersion(CompanyDB(1)), u"202008A");
}

// The server edition's server refuses the common database's login: the open raises its error.
// The process's server may already know the login from an earlier test, never with this password.
TEST_F(CompanyHostTest, AServerEditionWhoseServerRefusesTheLoginDoesNotOpen) {
  WriteFile(String(kFolder) + u"Wz4SvCnf.ini", ServerConfiguration());
  WriteServerLoginSettings("refused");
  LoadedLibrary lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  // Kind 2 makes the opening go to the configured server, so it has to be declared before
  // WZ_OPENDB.
  lib.Get<void (*)(int32_t)>("WZ_DECLARESYSKIND")(2);
  auto openDB = lib.Get<void (*)(int32_t, int32_t)>("WZ_OPENDB");
  // A try block is used because the message is compared too, which EXPECT_THROW cannot do. The
  // exception is thrown inside the library and caught here by type. lib is declared outside the
  // block, so the library stays loaded while the exception object is in use.
  try {
    openDB(1, 0);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Cant Connect DataBase ! [WZADMIN]");
  }
  // An opening that raised must leave no company marked as open.
  EXPECT_FALSE(lib.Get<bool (*)()>("WZ_ISDBOPEN")());
}

// The 212 names of the exported interface, and nothing else but the public classes' symbols.
constexpr std::array<const char*, 212> kExportNames = {{
    "CLOSEDB",
    "GETKANYOLIST",
    "GETKANYOREC",
    "GETLINKVERSION",
    "OPENDB",
    "Shutdown",
    "USER_DELETEUSERREC",
    "USER_GETUSERKIND",
    "USER_GETUSERLIST",
    "USER_GETUSERREC",
    "USER_PNOBRAQSAVEDIV",
    "USER_UPDATEUSERKIND",
    "USER_UPDATEUSERREC",
    "WZCLSS_CANDELETECLSS",
    "WZCLSS_CLSSCODETOID",
    "WZCLSS_CLSSIDTOCODE",
    "WZCLSS_DELETECLSSREC",
    "WZCLSS_GETCLSSLIST",
    "WZCLSS_GETCLSSREC",
    "WZCLSS_GETCOMPANYINFO",
    "WZCLSS_GETCOUNTCLSS",
    "WZCLSS_GETNEWCLSSCODE",
    "WZCLSS_GETNEWCLSSID",
    "WZCLSS_UPDATECLSSREC",
    "WZCLSS_UPDATECLSSRECALL",
    "WZCLSS_UPDATECLSSRECCHGCD",
    "WZPNO_CANREFERENCE",
    "WZPNO_CANUPDATE",
    "WZPNO_CHECKPNO",
    "WZPNO_CHECKPNOJCODE",
    "WZPNO_DELETERETIREDPNO",
    "WZPNO_GETFAMILYID",
    "WZPNO_GETGUID",
    "WZPNO_GETJIMUCODE",
    "WZPNO_GETNOTINPREASON",
    "WZPNO_GETPNO",
    "WZPNO_GETUSERIDFROMNM",
    "WZPNO_ISEXISTPNOJCODE",
    "WZPNO_LOGWRITE",
    "WZPNO_PUTNOTINPREASON",
    "WZPNO_WRITEACCESSLOG",
    "WZPNO_WRITEPNO",
    "WZSTAFF_CANADDSTFIDOU",
    "WZSTAFF_CANDELETESTAFF",
    "WZSTAFF_DELETESTAFFREC",
    "WZSTAFF_DELETESTFBONUS",
    "WZSTAFF_DELETESTFCAPACITY",
    "WZSTAFF_DELETESTFFAMILY",
    "WZSTAFF_DELETESTFIDOUREC",
    "WZSTAFF_DELETESTFPAYWAY",
    "WZSTAFF_DELETESTFRENRAKU",
    "WZSTAFF_DELETESTFSALARY",
    "WZSTAFF_DELETESTFTUKIN",
    "WZSTAFF_DELETESTFWORKHISTORY",
    "WZSTAFF_GETBANKBRANCHLIST",
    "WZSTAFF_GETBANKLIST",
    "WZSTAFF_GETBOSYSLIST",
    "WZSTAFF_GETCOUNTSTAFF",
    "WZSTAFF_GETGQSWKSECLIST",
    "WZSTAFF_GETJIGYOSHOLIST",
    "WZSTAFF_GETMOTOBANKLIST",
    "WZSTAFF_GETNENCHOTOWN",
    "WZSTAFF_GETNEWSTAFFCODE",
    "WZSTAFF_GETNEWSTAFFID",
    "WZSTAFF_GETSASYSLIST",
    "WZSTAFF_GETSEARCHTOWNLIST",
    "WZSTAFF_GETSECLIST",
    "WZSTAFF_GETSHIKAKULIST",
    "WZSTAFF_GETSHOKUKAILIST",
    "WZSTAFF_GETSHOKUSHULIST",
    "WZSTAFF_GETSTAFFHEADLIST",
    "WZSTAFF_GETSTAFFLIST",
    "WZSTAFF_GETSTAFFQUERY",
    "WZSTAFF_GETSTAFFREC",
    "WZSTAFF_GETSTFCALINFREC",
    "WZSTAFF_GETSTFCAPACITYLIST",
    "WZSTAFF_GETSTFFAMILYLIST",
    "WZSTAFF_GETSTFIDOULIST",
    "WZSTAFF_GETSTFPAYWAYLIST",
    "WZSTAFF_GETSTFRELINFO",
    "WZSTAFF_GETSTFRENRAKULIST",
    "WZSTAFF_GETSTFSKOMOKUITEM",
    "WZSTAFF_GETSTFSKOMOKUUCHIITEM",
    "WZSTAFF_GETSTFSTKOMOKUITEM",
    "WZSTAFF_GETSTFSTKOMOKUUCHIITEM",
    "WZSTAFF_GETSTFTUKINLIST",
    "WZSTAFF_GETSTFWORKHISTORYLIST",
    "WZSTAFF_GETTOWNLIST",
    "WZSTAFF_GETYUKYUGIVEPATTERNLIST",
    "WZSTAFF_ISUSEFAMILYFUYOUDIV2018",
    "WZSTAFF_SETBANKBRANCHLIST",
    "WZSTAFF_SETBANKLIST",
    "WZSTAFF_SETSSHIKAKULIST",
    "WZSTAFF_SETTOWNLIST",
    "WZSTAFF_STAFFCODETOID",
    "WZSTAFF_STAFFIDTOCODE",
    "WZSTAFF_UPDATESTAFFINITIAL",
    "WZSTAFF_UPDATESTAFFREC",
    "WZSTAFF_UPDATESTFCALINFREC",
    "WZSTAFF_UPDATESTFCAPACITY",
    "WZSTAFF_UPDATESTFFAMILY",
    "WZSTAFF_UPDATESTFIDOULIST",
    "WZSTAFF_UPDATESTFIDOUREC",
    "WZSTAFF_UPDATESTFINITIALLIST",
    "WZSTAFF_UPDATESTFKIHON",
    "WZSTAFF_UPDATESTFMEMNO",
    "WZSTAFF_UPDATESTFPAYWAY",
    "WZSTAFF_UPDATESTFRENRAKU",
    "WZSTAFF_UPDATESTFSALARYITEM",
    "WZSTAFF_UPDATESTFSALARYUCHIITEM",
    "WZSTAFF_UPDATESTFTUKIN",
    "WZSTAFF_UPDATESTFWORKHISTORY",
    "WZ_BOCALCED",
    "WZ_CALLENTKKENPO",
    "WZ_CALLENTROUHO",
    "WZ_CANENTRYSTAFF",
    "WZ_CHANGECODE",
    "WZ_CHANGECODECLSS",
    "WZ_CHANGECODEINCPOS",
    "WZ_CHANGECODEINITSTAFF",
    "WZ_CHANGECODEMAX",
    "WZ_CHANGECODEMULTI",
    "WZ_CHANGECODESTAFF",
    "WZ_CHGSTFHEAD",
    "WZ_CLOSEDB",
    "WZ_CLOSEHERONROLEBROWSE",
    "WZ_COMMITTRAN",
    "WZ_CURRENTBOPAYMONTH",
    "WZ_CURRENTPAYMONTH",
    "WZ_CURRENTYEAR",
    "WZ_ComDBPath",
    "WZ_DECLAREEXECPROCESS",
    "WZ_DECLARESYSKIND",
    "WZ_DECLAREUSEDATA",
    "WZ_DECLAREUSETOWNDATA",
    "WZ_DELETEWEBSTFID",
    "WZ_EXECCAREDESKMENU",
    "WZ_EXEPATH",
    "WZ_EXISTBOREC",
    "WZ_EXISTSAREC",
    "WZ_FINALKANYO",
    "WZ_GETCAREDESKTYPE",
    "WZ_GETDBPATH",
    "WZ_GETISDEMOCOMPANY",
    "WZ_GETISUSEVORQA",
    "WZ_GETKANYOLIST",
    "WZ_GETKANYOREC",
    "WZ_GETLASTPROCYM",
    "WZ_GETLINKVERSION",
    "WZ_GETLOADTIME",
    "WZ_GETLUFACONFISPCASAO",
    "WZ_GETPHONENOFORVORQA",
    "WZ_INITKANYO",
    "WZ_INSTALLED",
    "WZ_ISBOCALCNOW",
    "WZ_ISDBOPEN",
    "WZ_ISDSPSECKKENPO",
    "WZ_ISEXISTKANYO",
    "WZ_ISEXISTREINREC",
    "WZ_ISINTRANSACTION",
    "WZ_ISNEEDUPDATE",
    "WZ_ISNENCHOKIKAN",
    "WZ_ISNEWNOWRATE",
    "WZ_ISSACALCNOW",
    "WZ_ISSAMESTAFF",
    "WZ_ISSHAHOADJUST",
    "WZ_ISSWKRENDO",
    "WZ_ISSWKWZSECUSE",
    "WZ_ISWEBMEISAIUSE",
    "WZ_ISYUKYUGIVECARRY",
    "WZ_KAIGOPREMIUM",
    "WZ_KIKINPREMIUM",
    "WZ_LATESTBOPAYDATE",
    "WZ_LATESTSAPAYDATE",
    "WZ_LEVELUPDB",
    "WZ_LOADTBL",
    "WZ_NEEDRELOAD",
    "WZ_NENCHOISPAYDATEBASE",
    "WZ_NENCHOPRGISINSTALLED",
    "WZ_NowDBPath",
    "WZ_OPENDB",
    "WZ_OPENHERONROLE",
    "WZ_OPENPDFHELP",
    "WZ_READAUTOSAVEFLG",
    "WZ_RESETNEEDUPDATE",
    "WZ_ROLLBACKTRAN",
    "WZ_ROUSAIHOSTNEW",
    "WZ_SACALCED",
    "WZ_SECKKENPOPREMIUM",
    "WZ_SECTBLCTRL",
    "WZ_SECTION_LOGWRITE",
    "WZ_SETNEEDUPDATE",
    "WZ_SETWZ4USERID",
    "WZ_SHAHOSEKOUDATENOW",
    "WZ_STARTTRAN",
    "WZ_STFEDT_LOGWRITE",
    "WZ_STFIDO_LOGWRITE",
    "WZ_STFNEW_LOGWRITE",
    "WZ_TBLCTRL",
    "WZ_THIKAZEICTRL",
    "WZ_TOSHAHOSEKOUDATENOW",
    "WZ_TREATASTIME60",
    "WZ_UNDECLAREEXECPROCESS",
    "WZ_UNDECLAREUSEDATA",
    "WZ_UNDECLAREUSETOWNDATA",
    "WZ_UNLOADTBL",
    "WZ_UPDATEPNOGUID2NENSTKZK",
    "WZ_WORKTMPBANK",
    "WZ_WORKTMPSHIKAKU",
    "WZ_WORKTMPSHITEN",
    "WZ_WORKTMPSTAFF",
    "WZ_WRITEAUTOSAVEFLG",
}};

TEST(CompanyLibrarySymbolsTest, ExportsOnlyTheInterface) {
  // The options read the dynamic symbols, leave out those the library only imports, and demangle
  // C++ names. WZ_BINARY_DIR must expand to a quoted string, since the compiler joins it with the
  // literals beside it.
  std::string cmd = "nm -D --defined-only -C " WZ_BINARY_DIR "/libwzeinfo.so";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    if (text.size() < 20) continue;
    // nm puts 16 hexadecimal digits of address, a space, a type letter and another space before
    // the name: 16 + 1 + 1 + 1 = 19 characters. Lines shorter than 20 hold no name and are skipped
    // above.
    std::string name = text.substr(19);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    names.insert(name);
  }
  ::pclose(pipe);
  const std::set<std::string> interface(kExportNames.begin(), kExportNames.end());
  // A set keeps one copy of a repeated name, so the sizes agree only when the list has no doubles.
  ASSERT_EQ(interface.size(), kExportNames.size()) << "a name listed twice";
  for (const char* expected : kExportNames) EXPECT_EQ(names.count(expected), 1u) << "not exported: " << expected;
  // The loop above finds interface names the library lacks; this one goes the other way and finds
  // names it exports without being entitled to.
  for (const std::string& name : names) {
    bool publicClass = name.find("wz::") != std::string::npos;
    // nm writes a symbol's version behind an @, and _init and _fini come from linking a shared
    // library, so neither counts as an addition to the interface.
    bool versionNode = name.find('@') != std::string::npos || name == "_init" || name == "_fini";
    EXPECT_TRUE(interface.count(name) == 1 || publicClass || versionNode) << "exported beyond the interface: " << name;
  }
}

// Hosts catch the exceptions by type: the classes' type information is exported. The list's inline
// code stays each module's own, so a host's copy never replaces the library's.
TEST(CompanyLibrarySymbolsTest, ExportsTheExceptionTypesAndNoneOfTheListsInlineCode) {
  std::string cmd = "nm -D --defined-only -C " WZ_BINARY_DIR "/libwzeinfo.so";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string all;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) all += line;
  ::pclose(pipe);
  // The line break added to each name ties the match to the end of the line. Without it, a longer
  // class name that merely begins with the same letters would pass as the expected one.
  for (const char* expected : {"typeinfo for wz::Exception", "typeinfo for wz::EDatabaseError",
                               "typeinfo for wz::EFDDBEngineException", "typeinfo for wz::EArgumentNilException",
                               "typeinfo name for wz::EDatabaseError", "vtable for wz::EDatabaseError"})
    EXPECT_NE(all.find(std::string(expected) + "\n"), std::string::npos) << expected;
  // These names are searched for without a line break, because a demangled function goes on with
  // its parameter list after the name. One match anywhere in the output is enough to fail.
  for (const char* inlineCode : {"wz::TKDN_List::Bound", "wz::TKDN_List::Grow", "wz::TKDN_List::AllocBlock",
                                 "wz::TKDN_List::Items", "wz::TKDN_List::Sort"})
    EXPECT_EQ(all.find(inlineCode), std::string::npos) << inlineCode;
}

}  // namespace
}  // namespace wz::test
