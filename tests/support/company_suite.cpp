/*
 * Builds an installed suite in a test's own root, and creates and queries the databases in it.
 * SetUp lays out the folders, version files and libraries; CreateCommonDB and CreateCompany then
 * work through the schema updater loaded from that installation, whose handle FUpdater is kept
 * until TearDown. The query helpers open a database, turn its rows into texts or numbers and let
 * the query go again. StartLibraryHere is optional, and FStarted records whether ReleaseLibrary
 * has anything to undo. Shared memory blocks live in FEdition and FBlocks for the rest of the
 * test.
 */
#include "support/company_suite.h"

#include "support/edition_kind.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstring>

#include "dbaccess/wz_query.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/shared_memory.h"
#include "foundation/system/common_folder.h"
#include "platform/data/database_attachments.h"
#include "interface/exports/library_lifecycle.h"
#include "platform/data/connection.h"
#include "platform/rtl/format.h"
#include "platform/win/module_path.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/schema_updater.h"

namespace wz::test {

void CompanySuiteTest::SetUp() {
  SuiteRootTest::SetUp();
  // A library loaded from the copy finds the same suite root.
  ::setenv("WZ_SUITE_ROOT", Root().c_str(), 1);
  MakeFolder(kProgramFolder);
  // The suite's folder library, where the suite installs it.
  InstallHostFile(WZ_BINARY_DIR "/outside/vor3fldr/VOR3FLDR.DLL", u"C:\\VOR\\VOR3FLDR.DLL");
  // Comes before the first GetCommonFolder call, so that a folder object left by an earlier test
  // is not used with this test's root.
  TaaCommonFolder::FreeObject();
  String shared = GetCommonFolder()->SharedFolder();
  MakeFolder(shared);
  WriteFile(shared + u"\\tovra.ini", ToAnsi(String(u"[WZ2W]\r\nVersion=202008A\r\nAppDir=") + kProgramFolder +
                                            u"\r\nExeName=" + kProgramFolder + u"\\WZ2W.exe\r\n"));
  WriteFile(String(kProgramFolder) + u"\\WZ2W.exe", "");
  WriteProgramVersion(u"202008A");
  InstallHostFile(WZ_BINARY_DIR "/libwzeinfo.so", String(kProgramFolder) + u"\\libwzeinfo.so");
  InstallHostFile(WZ_BINARY_DIR "/outside/wz2dbupd/WZ2DBUPD.DLL", String(kProgramFolder) + u"\\WZ2DBUPD.DLL");
  InstallHostFile(WZ_BINARY_DIR "/outside/kdninfo/KDNINFO.DLL",
                  GetCommonFolder()->CompanyRootFolder() + u"\\KDN\\KDNINFO.DLL");
  // The maker's resource library with the dialogs' pictures and the file animations.
  InstallHostFile(WZ_BINARY_DIR "/outside/vor3ss1/Vor3ss1.DLL", GetCommonFolder()->BinFolder() + u"\\Vor3ss1.DLL");
}

void CompanySuiteTest::StartLibraryHere() {
  // The file name is set before the product context and the library start, so both run with the
  // program folder's path in place.
  SetLibraryFileName(String(kProgramFolder) + u"\\libwzeinfo.so");
  InitProductContext();
  LibraryLoad();
  FStarted = true;
}

void CompanySuiteTest::TearDown() {
  // The library goes first, while the updater, the shared blocks, WZ_SUITE_ROOT and the suite root
  // it may still use are in place; the base class ends the root last.
  ReleaseLibrary();
  if (FUpdater != nullptr) ::dlclose(FUpdater);
  FUpdater = nullptr;
  FEdition.reset();
  FBlocks.clear();
  ::unsetenv("WZ_SUITE_ROOT");
  SuiteRootTest::TearDown();
}

void CompanySuiteTest::ReleaseLibrary() {
  if (!FStarted) return;  // nothing of the library's was made
  // Cleared before the calls below, so a test may release the library itself and TearDown's call
  // then does nothing.
  FStarted = false;
  // The order matters: the open company is closed before the company state is let go, and
  // unloading comes last.
  WZ_CLOSEDB();
  WZ_FINALKANYO();
  LibraryUnload();
}

void CompanySuiteTest::HoldEditionKind(uint8_t kind) { FEdition = test::HoldEditionKind(kind); }

void CompanySuiteTest::WriteProgramVersion(const std::u16string& version) {
  // The file is 11 UTF-16 units, 22 bytes, whatever the version's length: "202008A" fills 7 units
  // and leaves 4 zeros, and a longer text is cut at 11 with no terminator.
  char16_t text[11] = {};
  std::memcpy(text, version.data(), std::min<size_t>(version.size(), 11) * sizeof(char16_t));
  WriteFile(String(kProgramFolder) + u"\\_version.vor", std::string(reinterpret_cast<const char*>(text), 22));
}

std::string CompanySuiteTest::LibraryCopy() const { return Host(String(kProgramFolder) + u"\\libwzeinfo.so"); }

void CompanySuiteTest::CreateCommonDB() {
  // The updater is loaded once per test; later calls reuse the handle.
  if (FUpdater == nullptr) {
    FUpdater = ::dlopen(Host(String(kProgramFolder) + u"\\WZ2DBUPD.DLL").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(FUpdater, nullptr) << ::dlerror();
  }
  // decltype takes the signature from the header's declaration, so the looked-up address is called
  // with the declared argument types.
  auto create = reinterpret_cast<decltype(&Wz2CreateComDB)>(::dlsym(FUpdater, "Wz2CreateComDB"));
  ASSERT_NE(create, nullptr);
  // The updater's creating calls report failure as 0.
  ASSERT_NE(create(kProgramFolder), 0);
}

void CompanySuiteTest::CreateCompany(int32_t code, const std::u16string& name, bool withSample) {
  // A loaded updater is taken as the sign that the common database exists, so a single company can
  // be made without calling CreateCommonDB first.
  if (FUpdater == nullptr) CreateCommonDB();
  auto create = reinterpret_cast<decltype(&Wz2CreateCompany)>(::dlsym(FUpdater, "Wz2CreateCompany"));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(create(kProgramFolder, code, name.c_str(), withSample ? 1 : 0), 0);
}

int32_t CompanySuiteTest::ClosePayDate(int32_t code) {
  // Needs an earlier CreateCommonDB or CreateCompany, which load the updater. A missing export
  // gives -1.
  auto close = reinterpret_cast<decltype(&Wz2ClosePayDate)>(::dlsym(FUpdater, "Wz2ClosePayDate"));
  return close != nullptr ? close(kProgramFolder, code) : -1;
}

String CompanySuiteTest::CompanyDB(int32_t code) {
  // Code 7 gives C:\VOR\WZ2W\DB\007\WZDT007.QDB: the precision pads the number to three digits.
  return Format(u"%s\\DB\\%.3d\\WZDT%.3d.QDB", kProgramFolder, code, code);
}

String CompanySuiteTest::FirstText(const String& database, const String& sql) {
  TwzQuery q;
  q.SetDatabaseName(database);
  q.SQL().Add(sql);
  q.Open();
  if (q.IsEmpty() || q.Fields().Count() == 0) return String();
  q.First();
  TField* f = q.Fields().Fields(0);
  return f->IsNull() ? String() : f->AsString();
}

int64_t CompanySuiteTest::AttachmentNumber(const String& database) {
  // Without this the query could run on a kept attachment and return that one's old number. Two
  // calls returning 5 and 8 mean that two other attachments were made in between.
  DatabaseAttachments::LetGo();
  const String number = FirstText(database, u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
  DatabaseAttachments::LetGo();
  return std::stoll(ToUtf8(number));
}

namespace {

// Each row of the query on the database, as f makes it of the open query.
template <class T, class F>
std::vector<T> EachRow(const String& database, const String& sql, F f) {
  // The rows are read over a connection of their own. It is declared before the query, so the
  // query is destroyed first, also when an exception leaves the function.
  TFDConnection c;
  SetFBConnectParams(c, database);
  TFDQuery q;
  q.SetConnection(&c);
  q.SetSQLText(sql);
  q.Open();
  std::vector<T> out;
  for (q.First(); !q.Eof(); q.Next()) out.push_back(f(q));
  q.Close();
  c.Close();
  return out;
}

String TextOrNull(const TField* f) { return f->IsNull() ? String(u"<null>") : f->AsString(); }

}  // namespace

std::vector<String> CompanySuiteTest::ColumnTexts(const String& database, const String& sql) {
  return EachRow<String>(database, sql, [](TFDQuery& q) { return TextOrNull(q.Fields()[0]); });
}

std::vector<int64_t> CompanySuiteTest::ColumnNumbers(const String& database, const String& sql) {
  return EachRow<int64_t>(database, sql, [](TFDQuery& q) {
    const TField* f = q.Fields()[0];
    // INT32_MIN lies inside the range of int64_t, so a stored -2147483648 looks the same as NULL
    // here.
    return f->IsNull() ? int64_t{INT32_MIN} : f->AsLargeInt();
  });
}

std::vector<String> CompanySuiteTest::RowTexts(const String& database, const String& sql) {
  return EachRow<String>(database, sql, [](TFDQuery& q) {
    String row;
    for (int i = 0; i < q.Fields().Count(); ++i) {
      // A row of 7, NULL and A becomes "7|<null>|A". A "|" inside a value is not escaped.
      if (i > 0) row += u"|";
      row += TextOrNull(q.Fields()[i]);
    }
    return row;
  });
}

void CompanySuiteTest::MakeSuite(std::initializer_list<TCompanySpec> companies) {
  HoldEditionKind(0);
  CreateCommonDB();
  // CreateCommonDB has loaded the updater by now, so CreateCompany does not create the common
  // database a second time.
  for (const TCompanySpec& c : companies) CreateCompany(c.code, c.name, c.withSample);
}

void CompanySuiteTest::PublishBlock(const String& name, int32_t size, int32_t idOffset, int32_t id, size_t nameOffset,
                                    const std::u16string& user) {
  auto block = std::make_unique<TssSharedMemory>(name, size);
  ASSERT_TRUE(block->Lock(1000));
  // Offsets count bytes, not characters: a name of 3 characters at offset 4 fills bytes 4 to 9.
  // The caller's size must have room for it, and the zeroing supplies the terminator if space
  // follows.
  auto* bytes = static_cast<uint8_t*>(block->Address());
  std::memset(bytes, 0, static_cast<size_t>(size));
  if (idOffset >= 0) std::memcpy(bytes + idOffset, &id, sizeof id);
  std::memcpy(bytes + nameOffset, user.data(), user.size() * sizeof(char16_t));
  block->UnLock();
  // Keeping the block here holds the shared memory until TearDown; otherwise it would go when this
  // method returns.
  FBlocks.push_back(std::move(block));
}

void CompanySuiteTest::ExecOnDB(const String& database, const String& sql) {
  // A connection of its own keeps the statement out of any transaction the test has open
  // elsewhere.
  TFDConnection connection;
  SetFBConnectParams(connection, database);
  connection.Open();
  connection.ExecSQL(sql);
  connection.Close();
}

}  // namespace wz::test
