/*
 * Runs TIndividualNumberStorage against vault libraries that each test installs under the suite
 * root, and checks both what the calls return and which files they leave. A test first places a
 * library with InstallVault, then steers it through VaultSettings, which names the centre's folder
 * or an entry that is to fail, and then calls the storage. Failure runs an operation and hands
 * back its exception, whose code and message are compared. The load tests depend on which folder
 * holds the library and on UnloadVault between two copies.
 */
#include "records/personal_number/individual_number_storage.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/rtl/datetime.h"
#include "records/personal_number/individual_number_errors.h"
#include "vault_fixture.h"

namespace wz {
namespace {

using S = TIndividualNumberStorage;

// The fields make up the data file's name, 00123_045__WZSYSTEM.dat: the double underscore is the
// empty third field. Offline the file lies in the folder VORNRV below the path given last.
const TVorSystemDataInfo kCompany{u"00123", u"045", u"", u"WZSYSTEM", u"C:\\VOR\\DB\\045"};
constexpr char16_t kNumber[] = u"123456789018";

class IndividualNumberStorageTest : public test::VaultTest {
protected:
  // Every file under the suite root that holds the text, in ASCII or UTF-16.
  std::vector<std::string> FilesHolding(const std::string& text) const {
    std::string wide;
    // A zero byte after each character gives UTF-16LE, which holds for ASCII text such as the
    // digits searched for here.
    for (char c : text) wide += {c, '\0'};
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }
};

TEST_F(IndividualNumberStorageTest, StoredNumberReadsBackAndUnknownGuidsAreLeftOut) {
  InstallVault();
  const String guid = S::GenerateGuid();
  EXPECT_EQ(guid.size(), 32u);
  EXPECT_NE(S::GenerateGuid(), guid);
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(guid, kNumber)});
  // An unknown GUID is left out without an error, so the result can be shorter than the request
  // and has to be matched by FKeyGuid, not by position.
  TIndividualNumberArray got = S::Inquire(kCompany, {u"UNKNOWN", guid});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].FKeyGuid, guid);
  EXPECT_EQ(got[0].FValue, kNumber);
  EXPECT_TRUE(S::Inquire(kCompany, {}).empty());
  // Another company of the same office holds nothing under that GUID.
  TVorSystemDataInfo other = kCompany;
  other.FCcCode = u"046";
  EXPECT_TRUE(S::Inquire(other, {guid}).empty());

  // Registering a GUID again replaces its value; the inquiry still gives one entry.
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(guid, u"000000000000")});
  got = S::Inquire(kCompany, {guid});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].FValue, u"000000000000");
}

TEST_F(IndividualNumberStorageTest, NoFileHoldsANumberInClear) {
  InstallVault();
  MakeFolder(u"C:\\CENTRE");
  VaultSettings("[Centre]\nFolder=C:\\CENTRE\n");
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(u"G1", kNumber)});
  ASSERT_FALSE(FileExists(u"C:\\VOR\\DB\\045\\VORNRV\\00123_045__WZSYSTEM.dat") &&
               ReadFile(u"C:\\VOR\\DB\\045\\VORNRV\\00123_045__WZSYSTEM.dat").empty());
  // Checked before and after the switch, because going online writes the data to a second place.
  EXPECT_TRUE(FilesHolding(ToUtf8(kNumber)).empty());
  S::SwitchToOnline(kCompany);
  EXPECT_TRUE(FilesHolding(ToUtf8(kNumber)).empty());
  EXPECT_EQ(S::Inquire(kCompany, {u"G1"}).size(), 1u);  // still readable: the files are not empty

  struct stat sb;
  ASSERT_EQ(::stat(Host(String(kLibraryFolder) + u"VORNRV.key").c_str(), &sb), 0);
  // The mask drops the file type bits. 0600 means that only the owner may read or write the key.
  EXPECT_EQ(sb.st_mode & 0777, 0600u);
  EXPECT_EQ(sb.st_size, 32);
}

TEST_F(IndividualNumberStorageTest, OfflineAndOnlineSwitch) {
  InstallVault();
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(u"G1", kNumber)});
  const String local = u"C:\\VOR\\DB\\045\\VORNRV\\00123_045__WZSYSTEM.dat";
  const String centre = u"C:\\CENTRE\\00123_045__WZSYSTEM.dat";
  EXPECT_TRUE(FileExists(local));

  // No data centre configured: the vault reports a network failure.
  const auto unreachable = Failure([] { S::SwitchToOnline(kCompany); });
  EXPECT_EQ(unreachable.ErrorCode(), 931);
  EXPECT_EQ(unreachable.Message(),
            u"個人番号の取得または更新に失敗しました。(931)\r\nネットワークの接続状況などをご確認ください。");

  MakeFolder(u"C:\\CENTRE");
  VaultSettings("[Centre]\nFolder=C:\\CENTRE\n");
  // The switch moves the data: the local file is gone afterwards and the centre's file is there.
  S::SwitchToOnline(kCompany);
  EXPECT_FALSE(FileExists(local));
  EXPECT_TRUE(FileExists(centre));
  // Registered while online, so the inquiry shows that G1 came along in the switch and that G2 was
  // added to it.
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(u"G2", u"000000000000")});
  EXPECT_EQ(S::Inquire(kCompany, {u"G1", u"G2"}).size(), 2u);

  S::SwitchToOfflineForHlt(kCompany, false);
  EXPECT_TRUE(FileExists(local));
  EXPECT_FALSE(FileExists(centre));
  // Offline the centre is not needed.
  VaultSettings("");
  const TIndividualNumberArray got = S::Inquire(kCompany, {u"G2", u"G1"});
  ASSERT_EQ(got.size(), 2u);
  // The answer follows the order of the request, G2 before G1, although G1 was registered first.
  EXPECT_EQ(got[0].FKeyGuid, u"G2");
  EXPECT_EQ(got[1].FValue, kNumber);
}

TEST_F(IndividualNumberStorageTest, ContextsExistAreDeletedAndRenamed) {
  InstallVault();
  EXPECT_FALSE(S::Exists(kCompany));
  // Zero stands for a context that has not been deleted yet.
  EXPECT_EQ(S::GetLastDeleteDate(kCompany), 0.0);
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(u"G1", kNumber)});
  EXPECT_TRUE(S::Exists(kCompany));

  TVorSystemDataInfo renamed = kCompany;
  renamed.FCcCode = u"046";
  // Only FCcCode differs, so the numbers have to be found under the new context and no longer
  // under the old one.
  S::AlterVorSystemDataInfo(kCompany, renamed);
  EXPECT_FALSE(S::Exists(kCompany));
  ASSERT_EQ(S::Inquire(renamed, {u"G1"}).size(), 1u);

  EXPECT_TRUE(S::Delete(renamed));
  // Delete tells whether there was something to delete, so the second call gives false and is no
  // failure.
  EXPECT_FALSE(S::Delete(renamed));
  EXPECT_FALSE(S::Exists(renamed));
  // The date outlives the data it belongs to. It is compared with a fixed day in the past, since
  // the exact moment is not known here.
  EXPECT_GT(S::GetLastDeleteDate(renamed), EncodeDate(2020, 1, 1));
}

TEST_F(IndividualNumberStorageTest, DataIsEncryptedAndDecryptedPerCode) {
  InstallVault();
  const std::vector<uint8_t> data = {1, 2, 3, 0, 255};
  const std::vector<uint8_t> sealed = S::EncryptData(u"K1", data);
  EXPECT_NE(sealed, data);
  EXPECT_EQ(S::DecryptData(u"K1", sealed), data);
  // Empty data has a sealed form of its own that opens to nothing, whereas an empty byte array is
  // no sealed form and is refused below.
  EXPECT_TRUE(S::DecryptData(u"K1", S::EncryptData(u"K1", {})).empty());
  // Another code, or data that is no sealed box, is refused by the vault.
  EXPECT_NE(Failure([&] { S::DecryptData(u"K2", sealed); }).ErrorCode(), 0);
  EXPECT_NE(Failure([&] { S::DecryptData(u"K1", {}); }).ErrorCode(), 0);
}

TEST_F(IndividualNumberStorageTest, LoadFailures) {
  // Absent everywhere: 105, and every later call tries again.
  EXPECT_EQ(Failure([] { S::Inquire(kCompany, {u"G"}); }).ErrorCode(), 3030105);
  EXPECT_EQ(Failure([] { S::GenerateGuid(); }).ErrorCode(), 3010105);
  // Present beside this library but not loadable: 199.
  WriteFile(String(kLibraryFolder) + u"VORNRV.dll", "not a library");
  const auto broken = Failure([] { S::Inquire(kCompany, {u"G"}); });
  EXPECT_EQ(broken.ErrorCode(), 3030199);
  EXPECT_EQ(broken.Message(), u"個人番号の取得または更新に失敗しました。(3030199)");
  // The load error that caused the failure is kept as the inner exception.
  EXPECT_TRUE(broken.InnerException() != nullptr);
  // The host program's folder comes first: a good copy there is loaded.
  InstallVault(WZ_VORNRV, kHostFolder);
  EXPECT_EQ(S::GenerateGuid().size(), 32u);
}

TEST_F(IndividualNumberStorageTest, ABrokenCopyInTheHostFolderIsNotPassedOver) {
  WriteFile(String(kHostFolder) + u"VORNRV.dll", "not a library");
  InstallVault();
  // 199 and not a success: the search stops at the first file found, even with a good copy beside
  // this library.
  EXPECT_EQ(Failure([] { S::GenerateGuid(); }).ErrorCode(), 3010199);
}

TEST_F(IndividualNumberStorageTest, AMissingEntryPointIsALoadFailure) {
  InstallVault(WZ_VORNRV_PARTIAL);
  // Entry points are looked up per operation: Inquire fails for its missing one, while
  // RegisterOrUpdate on the next line works with the same library.
  EXPECT_EQ(Failure([] { S::Inquire(kCompany, {u"G"}); }).ErrorCode(), 3030199);
  S::RegisterOrUpdate(kCompany, {MakeIndividualNumber(u"G1", kNumber)});  // the others are there
  // From the host's folder with nothing beside this library: 105.
  std::filesystem::remove(Host(String(kLibraryFolder) + u"VORNRV.dll"));
  // The copy loaded so far is let go, so that the next call has to search the folders again.
  UnloadVault();
  InstallVault(WZ_VORNRV_PARTIAL, kHostFolder);
  EXPECT_EQ(Failure([] { S::Inquire(kCompany, {u"G"}); }).ErrorCode(), 3030105);
}

TEST_F(IndividualNumberStorageTest, CodesTheVaultReturns) {
  InstallVault();
  struct Case {
    // One line of the [Fail] section: an entry of the vault and the code it is to return. Names
    // with GetResult make the later fetching of the result fail, not the operation itself.
    const char* setting;
    std::function<void()> operation;
    int32_t code;
    // Null means that the text is the one MessageOfErrorCode gives for the code.
    const char16_t* message;
  };
  const Case cases[] = {
      {"Inquire=3030831", [] { S::Inquire(kCompany, {u"G"}); }, 3030831,
       u"ＢＲＡＱから当パソコンに個人番号を移動していないため、\r\n個人番号の入力・閲覧等は行えません。"},
      {"GetResultInquire=7", [] { S::Inquire(kCompany, {u"G"}); }, 7, u"個人番号の取得または更新に失敗しました。(7)"},
      {"RegisterOrUpdate=3020931", [] { S::RegisterOrUpdate(kCompany, {}); }, 3020931,
       u"個人番号の取得または更新に失敗しました。(3020931)\r\nネットワークの接続状況などをご確認ください。"},
      {"GenerateGuid=12", [] { S::GenerateGuid(); }, 12, nullptr},
      {"GetResultGenerateGuid=13", [] { S::GenerateGuid(); }, 13, nullptr},
      {"SwitchToOffline=14", [] { S::SwitchToOffline(kCompany); }, 14, nullptr},
      {"SwitchToOnlineForHlt=15", [] { S::SwitchToOnlineForHlt(kCompany, true); }, 15, nullptr},
      {"Exists=16", [] { S::Exists(kCompany); }, 16, nullptr},
      {"Delete=17", [] { S::Delete(kCompany); }, 17, nullptr},
      {"GetResultGetLastDeleteDate=18", [] { S::GetLastDeleteDate(kCompany); }, 18, nullptr},
      {"AlterVorSystemDataInfo=19", [] { S::AlterVorSystemDataInfo(kCompany, kCompany); }, 19, nullptr},
      {"GetResultEncryptData=20", [] { S::EncryptData(u"K", {1}); }, 20, nullptr},
  };
  for (const Case& c : cases) {
    // Each case writes the settings anew, so that only its own entry fails.
    VaultSettings(std::string("[Fail]\n") + c.setting + "\n");
    const auto e = Failure(c.operation);
    EXPECT_EQ(e.ErrorCode(), c.code) << c.setting;
    EXPECT_EQ(e.Message(), c.message ? String(c.message) : MessageOfErrorCode(c.code)) << c.setting;
  }
}

TEST_F(IndividualNumberStorageTest, VaultNumberTest) {
  InstallVault();
  EXPECT_TRUE(VaultIsValidIndividualNumber(kNumber));
  EXPECT_FALSE(VaultIsValidIndividualNumber(u"123456789010"));
  VaultSettings("[Fail]\nIsValidIndividualNumber=5\n");
  // A failing check throws and does not answer false, so callers can tell an invalid number from a
  // vault that could not decide.
  const auto failed = Failure([] { VaultIsValidIndividualNumber(kNumber); });
  EXPECT_EQ(failed.ErrorCode(), 5);
  EXPECT_EQ(failed.Message(), u"");  // the caught failure's message
}

TEST_F(IndividualNumberStorageTest, ALibraryWithoutTheEntryPointsOrUnload) {
  // Another maker's library under the vault's name: every entry point is missing, "Unload" too.
  InstallVault(WZ_HLTAPI);
  EXPECT_EQ(Failure([] { S::Exists(kCompany); }).ErrorCode(), 3160199);
  const auto unchecked = Failure([] { VaultIsValidIndividualNumber(kNumber); });
  // This check does not use 199 for a missing entry point: its code is 3090999, and the message
  // carries 913.
  EXPECT_EQ(unchecked.ErrorCode(), 3090999);
  EXPECT_EQ(unchecked.Message(), u"個人番号の取得または更新に失敗しました。(913)");
  // Unloading must cope with a library that has no "Unload" entry, and the second call with
  // nothing being loaded.
  UnloadVault();
  UnloadVault();
  // Absent: the vault's own check is given the client code with an empty message.
  std::filesystem::remove(Host(String(kLibraryFolder) + u"VORNRV.dll"));
  const auto absent = Failure([] { VaultIsValidIndividualNumber(kNumber); });
  EXPECT_EQ(absent.ErrorCode(), 3090105);
  EXPECT_EQ(absent.Message(), u"");
}

}  // namespace
}  // namespace wz
