/*
 * These tests run the file control's copy, move, delete and recycle operations on real files under
 * the suite root, with C and D as folders. Each operation checks its arguments and drives, then
 * works through the matching entries using the copy mode, file selection and attribute mask set
 * beforehand. It returns success or failure and leaves the error code, failing path and file count
 * to be read afterwards. Dialogs, progress forms, folder locations and the clock are replaced by
 * recorders or fixed answers, so every prompt can be counted.
 */
#include "foundation/system/file_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "foundation/system/common_folder.h"
#include "foundation/system/drive_facts.h"
#include "foundation/system/file_attributes.h"
#include "foundation/system/trash_path.h"
#include "platform/rtl/datetime.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/clock.h"
#include "platform/win/path_mapper.h"
#include "support/suite_root.h"

namespace wz {
namespace {

// Fixed locations let the tests know in advance which folders are protected from deletion and
// where the trash is made: BIN and DB are refused, and Recycle lies under DB.
class SuiteFolders : public TssCommonFolder {
public:
  SuiteFolders() : TssCommonFolder(String()) {}
  String GetBinFolder() override { return u"C:\\VOR\\BIN"; }
  String GetDataFolder() override { return u"C:\\VOR\\DATA"; }
  String GetCompanyRootFolder() override { return u"C:\\VOR\\DB"; }
};

// Records what the control would show; the drive dialog answers from a list (then Cancel).
class RecordingUi : public TssFileControlUi {
public:
  class Progress : public TssFileControlProgress {
  public:
    // The counts live in the recorder, not in the form, so they can still be read after the form
    // is destroyed. The recorder must outlive every form it hands out.
    explicit Progress(RecordingUi& ui) : FUi(ui) { ++FUi.shown; }
    ~Progress() override { ++FUi.freed; }
    void Hide() override { ++FUi.hidden; }

  private:
    RecordingUi& FUi;
  };

  // Each question uses up one answer from the front. An empty list means Cancel, which guarantees
  // that a retry loop over a missing drive ends.
  bool AskDriveRetry(TComponent*, const String& message) override {
    messages.push_back(message);
    if (answers.empty()) return false;
    const bool retry = answers.front();
    answers.erase(answers.begin());
    return retry;
  }
  std::unique_ptr<TssFileControlProgress> ShowProgress(TComponent*, const TssFCDialog& settings, bool isCopy) override {
    titles.push_back(settings.Title);
    copies.push_back(isCopy);
    return std::make_unique<Progress>(*this);
  }

  std::vector<bool> answers;
  std::vector<String> messages, titles;
  std::vector<bool> copies;
  int shown = 0, freed = 0, hidden = 0;
};

class FileControlTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    // The old folder object is freed before the replacement goes in, so the control gets the fixed
    // locations. The dialog sink and error handler capture this fixture, which is why TearDown
    // must detach the sink.
    TaaCommonFolder::FreeObject();
    TssCommonFolder::SetObject(new SuiteFolders());
    MakeFolder(u"D:\\");
    UiDriver::SetSink([this](const TDialogReport& r) { dialogs.push_back(r); });
    fc.SetOnError([this](TObject*) { ++errors; });
  }
  void TearDown() override {
    // Tests register a recorder that is a local variable, already gone by now, so the global
    // pointer has to be cleared before anything else can use it.
    SetFileControlUi(nullptr);
    UiDriver::SetSink(nullptr);
    UiDriver::SetScript(nullptr);
    Clock::SetSource(nullptr);
    SuiteRootTest::TearDown();
  }

  // A set makes the comparison independent of the host's listing order. Only direct children are
  // listed, so files within subfolders need their own check.
  static std::set<std::string> Names(const String& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Host(folder))) names.insert(e.path().filename().string());
    return names;
  }
  // A larger number means an older file: 1000 is older than 100, which is older than 10. Setting
  // times explicitly avoids depending on how quickly the files were written.
  static void SetAge(const String& file, int secondsAgo) {
    const auto t = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo);
    std::filesystem::last_write_time(Host(file), t);
  }
  static bool Exists(const String& path) { return std::filesystem::exists(Host(path)); }

  TssFileControl fc;
  int errors = 0;
  std::vector<TDialogReport> dialogs;
};

TEST_F(FileControlTest, ReadyDriveTakesTheProbeAndLeavesNothingBehind) {
  WriteFile(u"C:\\KEEP.TXT", "keep");
  TssFileControl control;
  // The lower-case letter is accepted. Checking the drive involves a trial write, so the root's
  // listing and the kept file are compared afterwards.
  EXPECT_EQ(control.DrvStatus(u'c'), 0u);
  EXPECT_TRUE(control.DrvCheck(u'C', TssFileControl::kDrvRead));
  EXPECT_TRUE(control.DrvCheck(u'C', TssFileControl::kDrvWrite));
  EXPECT_EQ(Names(u"C:\\"), (std::set<std::string>{"KEEP.TXT"}));
  EXPECT_EQ(ReadFile(u"C:\\KEEP.TXT"), "keep");
}

TEST_F(FileControlTest, MissingDriveAsksUntilCancelAndKeepsItsStatus) {
  EXPECT_EQ(fc.DrvStatus(u'Q'), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(fc.DrvStatus(u'1'), ERROR_INVALID_DRIVE);
  // Without the user-interface layer the dialog answers Cancel at once.
  EXPECT_FALSE(fc.DrvCheck(u'Q', TssFileControl::kDrvRead));
  EXPECT_EQ(fc.ErrorCode(), ERROR_PATH_NOT_FOUND);

  RecordingUi ui;
  // One Retry followed by the implied Cancel gives exactly two messages. The path uses a small q,
  // but the message shows the letter in upper case.
  ui.answers = {true};
  SetFileControlUi(&ui);
  WriteFile(u"C:\\A\\X.TXT", "x");
  EXPECT_FALSE(fc.ssCopyFile(u"C:\\A\\X.TXT", u"q:\\B\\"));
  EXPECT_EQ(fc.ErrorCode(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(errors, 1);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0], u"装置 Q: のエラーです\r確認してください");
  EXPECT_EQ(ui.shown, 0);  // the checks come before the progress form
}

TEST_F(FileControlTest, WildcardCopyMapsNamesThroughTheDestinationMask) {
  WriteFile(u"C:\\A\\X.TXT", "x-new");
  WriteFile(u"C:\\A\\Y.TXT", "y-new");
  WriteFile(u"C:\\A\\Z.DAT", "z");
  WriteFile(u"D:\\B\\X.BAK", "x-newer");
  WriteFile(u"D:\\B\\Y.BAK", "y-older");
  // Both sources are 100 seconds old. X.BAK at 10 seconds is newer and stays, while Y.BAK at 1000
  // seconds is older and is replaced, which gives the count of 1.
  SetAge(u"C:\\A\\X.TXT", 100);
  SetAge(u"C:\\A\\Y.TXT", 100);
  SetAge(u"D:\\B\\X.BAK", 10);
  SetAge(u"D:\\B\\Y.BAK", 1000);
  SetFileAttributesOf(u"D:\\B\\Y.BAK", FILE_ATTRIBUTE_READONLY);

  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.TXT", u"D:\\B\\*.BAK")) << fc.ErrorCode();
  EXPECT_EQ(fc.FileCount(), 1);
  EXPECT_EQ(ReadFile(u"D:\\B\\X.BAK"), "x-newer");  // newer destination kept
  EXPECT_EQ(ReadFile(u"D:\\B\\Y.BAK"), "y-new");    // older and read-only: overwritten
  EXPECT_EQ(Names(u"D:\\B"), (std::set<std::string>{"X.BAK", "Y.BAK"}));

  // A copy keeps the write time, so an update copy of the same files copies nothing more.
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.TXT", u"D:\\B\\*.BAK"));
  EXPECT_EQ(fc.FileCount(), 0);
  // Overwrite mode ignores the times, so both files are copied and even the newer X.BAK is
  // replaced.
  fc.SetCopyMode(cmOverwrite);
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.TXT", u"D:\\B\\*.BAK"));
  EXPECT_EQ(fc.FileCount(), 2);
  EXPECT_EQ(ReadFile(u"D:\\B\\X.BAK"), "x-new");
  EXPECT_EQ(errors, 0);

  // A file copied onto itself is refused, not emptied.
  EXPECT_FALSE(fc.ssCopyFile(u"C:\\A\\X.TXT", u"c:\\a\\"));
  // The two paths differ only in case, so this also shows that the comparison with the source
  // ignores case.
  EXPECT_EQ(fc.ErrorCode(), uint32_t(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(ReadFile(u"C:\\A\\X.TXT"), "x-new");
}

TEST_F(FileControlTest, BadArgumentsFailWithNotSupported) {
  MakeFolder(u"C:\\A");
  struct Case {
    String src, dst;
  } cases[] = {{u"", u"D:\\B\\"}, {u"C:\\A\\", u""}, {u"C:\\A\\", u"D:\\B"}};
  // The cases are an empty source, an empty destination, and a folder source whose destination
  // lacks the closing backslash. The count is reset each time to prove one event per failed call.
  for (const Case& c : cases) {
    errors = 0;
    EXPECT_FALSE(fc.ssCopyFile(c.src, c.dst));
    EXPECT_EQ(fc.ErrorCode(), 50u);
    EXPECT_EQ(errors, 1);
  }
  EXPECT_FALSE(fc.ssDeleteFile(u""));
  EXPECT_FALSE(fc.ssMoveFile(u"C:\\A\\X", u""));
  // The refusal comes before any folder is created, so a bad call leaves no trace on D.
  EXPECT_FALSE(Exists(u"D:\\B"));
}

TEST_F(FileControlTest, WildcardFoldersCopyEachMatchIntoItsMappedFolder) {
  WriteFile(u"C:\\A\\F1\\DATA\\ONE.TXT", "1");
  WriteFile(u"C:\\A\\F1\\OTHER.TXT", "no");
  WriteFile(u"C:\\A\\F2\\DATA\\TWO.TXT", "2");
  MakeFolder(u"C:\\A\\F3");
  // When both sides hold a wildcard, the destination star takes the name the source star matched:
  // F1, not DATA, the last folder. F3 has no DATA folder and so gets no destination folder, and
  // OTHER.TXT lies outside DATA.
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*\\DATA\\*.*", u"D:\\BK\\*\\")) << fc.ErrorCode();
  EXPECT_EQ(ReadFile(u"D:\\BK\\F1\\ONE.TXT"), "1");
  EXPECT_EQ(ReadFile(u"D:\\BK\\F2\\TWO.TXT"), "2");
  EXPECT_EQ(Names(u"D:\\BK"), (std::set<std::string>{"F1", "F2"}));
  EXPECT_EQ(fc.FileCount(), 2);

  // Only the destination holds the wildcard: it takes the source's folder name.
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\F1\\*.TXT", u"D:\\ONE\\*\\"));
  EXPECT_EQ(ReadFile(u"D:\\ONE\\F1\\OTHER.TXT"), "no");
}

TEST_F(FileControlTest, FileSelectionsChooseByTheDestination) {
  struct Case {
    TssCopyFiles files;
    std::set<std::string> names;
    bool copiedIntoOld;
  } cases[] = {
      {cfAllFiles, {"NEW.TXT", "OLD.TXT", "EXTRA.TXT", "SUB"}, true},
      {cfExistFiles, {"OLD.TXT", "EXTRA.TXT", "SUB"}, true},
      {cfNotExistFiles, {"NEW.TXT", "OLD.TXT", "EXTRA.TXT", "SUB"}, false},
      {cfRestFilesDelete, {"NEW.TXT", "OLD.TXT"}, true},
  };
  for (const Case& c : cases) {
    // The destination is rebuilt for every row, because an earlier selection may have added
    // NEW.TXT or replaced OLD.TXT.
    std::filesystem::remove_all(Host(u"D:\\B"));
    WriteFile(u"C:\\A\\NEW.TXT", "new");
    WriteFile(u"C:\\A\\OLD.TXT", "fresh");
    WriteFile(u"D:\\B\\OLD.TXT", "stale");
    WriteFile(u"D:\\B\\EXTRA.TXT", "extra");
    WriteFile(u"D:\\B\\SUB\\IN.TXT", "in");
    // Being read-only and hidden must not protect EXTRA.TXT from the selection that deletes the
    // rest.
    SetFileAttributesOf(u"D:\\B\\EXTRA.TXT", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    fc.SetCopyMode(cmOverwrite);
    fc.SetCopyFiles(c.files);
    ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.*", u"D:\\B\\")) << int(c.files) << " " << fc.ErrorCode();
    EXPECT_EQ(Names(u"D:\\B"), c.names) << int(c.files);
    EXPECT_EQ(ReadFile(u"D:\\B\\OLD.TXT"), c.copiedIntoOld ? "fresh" : "stale") << int(c.files);
  }
  // The last row removed the folder SUB, yet the mask still reads as it did before the call, so
  // the clean-up does not leave a wider mask behind.
  EXPECT_EQ(fc.Attribute(), atReadOnly | atHidden | atSystem);
  EXPECT_EQ(fc.FileCount(), 2);  // the rest deleted is not counted

  // Only into folders that exist.
  fc.SetCopyFiles(cfExistFiles);
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.*", u"D:\\NONE\\"));
  EXPECT_FALSE(Exists(u"D:\\NONE"));
  // Without a source there is nothing to keep, and nothing is deleted.
  fc.SetCopyFiles(cfRestFilesDelete);
  EXPECT_FALSE(fc.ssCopyFile(u"C:\\MISSING\\*.*", u"D:\\B\\"));
  EXPECT_EQ(fc.ErrorCode(), 50u);
  EXPECT_TRUE(Exists(u"D:\\B\\NEW.TXT"));
}

TEST_F(FileControlTest, RestFilesDeleteWithFoldersKeepsTheSourceTree) {
  WriteFile(u"C:\\A\\TOP.TXT", "top");
  WriteFile(u"C:\\A\\SUB\\IN.TXT", "in");
  WriteFile(u"D:\\B\\SUB\\GONE.TXT", "gone");
  WriteFile(u"D:\\B\\OLDSUB\\X.TXT", "x");
  // The full mask brings subfolders into the copy. SUB is kept because the source has it, but its
  // extra file goes, and OLDSUB goes as a whole.
  fc.SetAttribute(kAllFileAttrs);
  fc.SetCopyFiles(cfRestFilesDelete);
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\", u"D:\\B\\")) << fc.ErrorCode();
  EXPECT_EQ(Names(u"D:\\B"), (std::set<std::string>{"TOP.TXT", "SUB"}));
  EXPECT_EQ(Names(u"D:\\B\\SUB"), (std::set<std::string>{"IN.TXT"}));
}

TEST_F(FileControlTest, DeleteFormsTouchTheFolderTheyName) {
  // Each delete below needs the same starting tree, so the files are written again. Read-only is
  // set last, since it would block the write.
  const auto make = [] {
    WriteFile(u"C:\\X\\A.TXT", "a");
    WriteFile(u"C:\\X\\B.DAT", "b");
    WriteFile(u"C:\\X\\SUB\\C.TXT", "c");
    // The file the first pass left is read-only; an ordinary user cannot write it again.
    if (Exists(u"C:\\X\\RO.TXT")) SetFileAttributesOf(u"C:\\X\\RO.TXT", FILE_ATTRIBUTE_NORMAL);
    WriteFile(u"C:\\X\\RO.TXT", "r");
    SetFileAttributesOf(u"C:\\X\\RO.TXT", FILE_ATTRIBUTE_READONLY);
  };
  make();
  fc.SetAttribute(atHidden | atSystem);  // read-only entries are left
  ASSERT_TRUE(fc.ssDeleteFile(u"C:\\X\\*.*"));
  EXPECT_EQ(Names(u"C:\\X"), (std::set<std::string>{"RO.TXT", "SUB"}));
  EXPECT_EQ(fc.FileCount(), 2);

  make();
  // With the full mask the read-only file goes too. B.DAT does not match *.TXT, and the folder SUB
  // stays.
  fc.SetAttribute(kAllFileAttrs);
  ASSERT_TRUE(fc.ssDeleteFile(u"C:\\X\\*.TXT"));
  EXPECT_EQ(Names(u"C:\\X"), (std::set<std::string>{"B.DAT", "SUB"}));

  ASSERT_TRUE(fc.ssDeleteFile(u"C:\\X"));  // no such file, and the folder is not touched
  EXPECT_TRUE(Exists(u"C:\\X\\B.DAT"));

  make();
  // The closing backslash makes the folder itself the target. The count of 4 covers A.TXT, B.DAT,
  // RO.TXT and SUB\C.TXT; the two removed folders are not counted.
  ASSERT_TRUE(fc.ssDeleteFile(u"C:\\X\\")) << fc.ErrorCode();
  EXPECT_FALSE(Exists(u"C:\\X"));
  EXPECT_EQ(fc.FileCount(), 4);
  EXPECT_EQ(errors, 0);
}

TEST_F(FileControlTest, DeleteOfAFolderWithWhatTheMaskLeavesFails) {
  WriteFile(u"C:\\X\\SUB\\C.TXT", "c");
  // Without atDirectory the subfolder is not entered, so X can't go.
  EXPECT_FALSE(fc.ssDeleteFile(u"C:\\X\\"));
  EXPECT_EQ(fc.ErrorCode(), 145u);
  // The path reported is the folder that could not be removed, without the closing backslash of
  // the argument.
  EXPECT_EQ(fc.ErrorFile(), u"C:\\X");
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Exists(u"C:\\X\\SUB\\C.TXT"));
}

TEST_F(FileControlTest, ProtectedFoldersAreRefusedWithTheMessage) {
  WriteFile(u"C:\\Windows\\system32\\drivers\\D.SYS", "d");
  WriteFile(u"C:\\Windows\\W.INI", "w");
  WriteFile(u"C:\\VOR\\BIN\\P.EXE", "p");
  WriteFile(u"D:\\VOR\\DB\\001\\K.FDB", "k");
  WriteFile(u"C:\\TOP.TXT", "t");
  fc.SetAttribute(kAllFileAttrs);
  // The shown text is the folder in the caller's own spelling, without mask or closing backslash;
  // only a drive root keeps its backslash. The D:\VOR\DB row has a different drive from the
  // configured folder and is refused all the same, so the protection does not depend on the
  // letter.
  struct Case {
    String path;
    uint32_t code;
    String shown;
  } cases[] = {
      {u"C:\\*.*", 5, u"C:\\"},
      {u"C:\\Windows\\", 19, u"C:\\Windows"},
      {u"c:\\windows\\*.*", 19, u"c:\\windows"},
      {u"C:\\Windows\\system32\\drivers\\", 19, u"C:\\Windows\\system32\\drivers"},
      {u"C:\\VOR\\BIN\\*.*", 19, u"C:\\VOR\\BIN"},
      {u"D:\\VOR\\DB\\", 19, u"D:\\VOR\\DB"},
  };
  for (const Case& c : cases) {
    dialogs.clear();
    errors = 0;
    EXPECT_FALSE(fc.ssDeleteFile(c.path)) << ToUtf8(c.path);
    EXPECT_EQ(fc.ErrorCode(), c.code) << ToUtf8(c.path);
    // Unlike the dialog, ErrorFile returns the argument exactly as given, mask included.
    EXPECT_EQ(fc.ErrorFile(), c.path);
    EXPECT_EQ(errors, 1) << ToUtf8(c.path);
    ASSERT_EQ(dialogs.size(), 1u) << ToUtf8(c.path);
    EXPECT_EQ(dialogs[0].Text, c.shown + u"フォルダの削除に失敗しました。\r\n処理を中止します。");
  }
  EXPECT_TRUE(Exists(u"C:\\TOP.TXT"));
  EXPECT_TRUE(Exists(u"C:\\Windows\\W.INI"));
  EXPECT_TRUE(Exists(u"C:\\Windows\\system32\\drivers\\D.SYS"));
  EXPECT_TRUE(Exists(u"D:\\VOR\\DB\\001\\K.FDB"));

  // A protected folder below the one being deleted stops the whole delete, reported once.
  dialogs.clear();
  errors = 0;
  // D:\VOR is not protected itself; the refusal comes from DB beneath it. The key file two levels
  // further down must survive.
  EXPECT_FALSE(fc.ssDeleteFile(u"D:\\VOR\\"));
  EXPECT_EQ(fc.ErrorCode(), 19u);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Exists(u"D:\\VOR\\DB\\001\\K.FDB"));

  // A single file in such a folder may go.
  EXPECT_TRUE(fc.ssDeleteFile(u"C:\\Windows\\W.INI"));
}

TEST_F(FileControlTest, MoveTakesFilesAndFoldersAndRemovesTheSource) {
  WriteFile(u"C:\\A\\X.TXT", "x");
  WriteFile(u"C:\\A\\SUB\\Y.TXT", "y");
  WriteFile(u"D:\\T\\X.TXT", "old");
  SetAge(u"D:\\T\\X.TXT", 1000);
  fc.SetAttribute(kAllFileAttrs);
  ASSERT_TRUE(fc.ssMoveFile(u"C:\\A\\*.*", u"D:\\T")) << fc.ErrorCode();
  EXPECT_EQ(ReadFile(u"D:\\T\\X.TXT"), "x");
  EXPECT_EQ(ReadFile(u"D:\\T\\SUB\\Y.TXT"), "y");
  // The mask names what is in C:\A, so the folder is emptied, subfolder included, but remains
  // itself.
  EXPECT_EQ(Names(u"C:\\A"), std::set<std::string>{});
  EXPECT_EQ(fc.FileCount(), 2);
}

TEST_F(FileControlTest, RecycleMovesIntoTheTrashAndPrunesOldTrash) {
  // The trash folder is named from the clock down to the minute, and the age of old trash is
  // measured against it, so the clock must stand still for both to be predictable.
  Clock::SetSource([] { return EncodeDate(2026, 12, 20) + EncodeTime(9, 15, 0, 0); });
  WriteFile(u"D:\\DATA\\X\\A.TXT", "a");
  WriteFile(u"D:\\DATA\\X\\SUB\\B.TXT", "b");
  SetFileAttributesOf(u"D:\\DATA\\X\\A.TXT", FILE_ATTRIBUTE_READONLY);
  WriteFile(u"C:\\VOR\\DB\\Recycle\\202612091200\\OLD.TXT", "eleven days");
  WriteFile(u"C:\\VOR\\DB\\Recycle\\202612101200\\KEEP.TXT", "ten days");
  WriteFile(u"C:\\VOR\\DB\\Recycle\\NOTES\\KEEP.TXT", "not a stamp");
  fc.SetCopyMode(cmUpdate);
  // This selection would copy nothing into a new trash folder. The files arrive nevertheless, so
  // the operation works with its own settings and puts the caller's back.
  fc.SetCopyFiles(cfExistFiles);

  ASSERT_TRUE(fc.ssRecycleDelete(u"D:\\DATA\\X\\", u"")) << fc.ErrorCode();
  const String trash = u"C:\\VOR\\DB\\Recycle\\202612200915";
  EXPECT_EQ(fc.RecycleRootPath(), trash);
  // The trash keeps the path below the drive, DATA\X\A.TXT, but not the drive letter itself. The
  // source folder X goes and its parent stays.
  EXPECT_EQ(ReadFile(trash + u"\\DATA\\X\\A.TXT"), "a");
  EXPECT_EQ(ReadFile(trash + u"\\DATA\\X\\SUB\\B.TXT"), "b");
  EXPECT_FALSE(Exists(u"D:\\DATA\\X"));
  EXPECT_TRUE(Exists(u"D:\\DATA"));
  // Of the two stamped folders only the older is pruned. NOTES is not a time stamp and is left
  // alone, whatever its age.
  EXPECT_EQ(Names(u"C:\\VOR\\DB\\Recycle"), (std::set<std::string>{"202612101200", "202612200915", "NOTES"}));
  // The caller's settings come back.
  EXPECT_EQ(fc.CopyMode(), cmUpdate);
  EXPECT_EQ(fc.CopyFiles(), cfExistFiles);
  EXPECT_EQ(fc.Attribute(), atReadOnly | atHidden | atSystem);

  // A drive root is no trash folder: the exception leaves with the settings restored.
  EXPECT_THROW(fc.ssRecycleDelete(u"D:\\DATA\\Y.TXT", u"E:\\"), ETrashException);
  EXPECT_EQ(fc.CopyFiles(), cfExistFiles);
}

TEST_F(FileControlTest, ProgressFormLivesForOneOperationAndHidesOnError) {
  RecordingUi ui;
  SetFileControlUi(&ui);
  WriteFile(u"C:\\A\\X.TXT", "x");
  fc.SetCopyFiles(cfRestFilesDelete);
  WriteFile(u"D:\\B\\EXTRA.TXT", "e");
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.*", u"D:\\B\\"));
  EXPECT_EQ(ui.shown, 0);  // only with EnabledDialog

  fc.SetEnabledDialog(true);
  fc.Dialog().Title = u"バックアップ";
  ASSERT_TRUE(fc.ssCopyFile(u"C:\\A\\*.*", u"D:\\C\\"));
  ASSERT_TRUE(fc.ssDeleteFile(u"D:\\C\\X.TXT"));
  EXPECT_EQ(ui.shown, 2);  // the rest deleted shows no form of its own
  EXPECT_EQ(ui.freed, 2);
  // The flag tells the form which operation it serves: true for the copy and false for the delete
  // that followed.
  EXPECT_EQ(ui.copies, (std::vector<bool>{true, false}));
  EXPECT_EQ(ui.titles[0], u"バックアップ");
  EXPECT_EQ(ui.hidden, 0);

  // A folder where the file would go makes the copy fail.
  fc.SetCopyFiles(cfAllFiles);
  // A folder now occupies the name the file needs. The error path below names the source file, not
  // the blocked destination.
  MakeFolder(u"D:\\C\\X.TXT");
  EXPECT_FALSE(fc.ssCopyFile(u"C:\\A\\*.*", u"D:\\C\\"));
  EXPECT_EQ(fc.ErrorCode(), uint32_t(ERROR_ACCESS_DENIED));
  EXPECT_EQ(fc.ErrorFile(), u"C:\\A\\X.TXT");
  EXPECT_EQ(ui.hidden, 1);
  // The failed copy hides its form and still destroys it, so no form outlives its operation.
  EXPECT_EQ(ui.freed, ui.shown);
}

}  // namespace
}  // namespace wz
