#pragma once
// The suite environment that opening a company reads, in a suite root of its own per test: an
// installed payroll program with its version file, a copy of the library with the schema updater
// beside it, the link system's library, and an edition kind held in shared memory.
#include <memory>
#include <string>
#include <vector>

#include "foundation/io/shared_memory.h"
#include "platform/rtl/string.h"
#include "support/suite_root.h"

namespace wz::test {

class CompanySuiteTest : public SuiteRootTest {
protected:
  static constexpr const char16_t* kProgramFolder = u"C:\\VOR\\WZ2W";

  void SetUp() override;
  void TearDown() override;

  // Holds the block "WZGCOM_SHAREMEM" with its marker and the kind, as the suite's launcher does.
  void HoldEditionKind(uint8_t kind);
  // "_version.vor" of the program folder: "yyyymm" and the release.
  void WriteProgramVersion(const std::u16string& version);
  // Host path of the library copy in the program folder.
  std::string LibraryCopy() const;
  // Through the updater's own helpers: the common database, a company with its list row (with the
  // sample's department, pay systems and pay dates when asked), closing its earliest open pay date
  // (the new renew number).
  void CreateCommonDB();
  void CreateCompany(int32_t code, const std::u16string& name, bool withSample = false);
  // The usual start of a company test: edition kind 0, the common database and the companies.
  struct TCompanySpec {
    int32_t code;
    std::u16string name;
    bool withSample = false;
  };
  void MakeSuite(std::initializer_list<TCompanySpec> companies);
  int32_t ClosePayDate(int32_t code);
  // A statement on a company database, committed at once.
  static void ExecOnDB(const String& database, const String& sql);
  static String CompanyDB(int32_t code);
  // The first column of the first row as text; empty for no row or NULL.
  static String FirstText(const String& database, const String& sql);
  // The engine's number for a new attachment of the test's own to the file (the engine numbers a
  // file's attachments one after the other): the test lets go of its kept attachments around it.
  static int64_t AttachmentNumber(const String& database);
  // Every row of a query: the first column as text (NULL as "<null>"), the first column as a
  // number (NULL as INT32_MIN), or every column as text joined by "|" (NULL as "<null>").
  static std::vector<String> ColumnTexts(const String& database, const String& sql);
  static std::vector<int64_t> ColumnNumbers(const String& database, const String& sql);
  static std::vector<String> RowTexts(const String& database, const String& sql);
  static String DataVersion(const String& database) {
    return FirstText(database, u"SELECT DATAVER FROM KANYO WHERE EXTRACTNO = 2147483647");
  }
  // Holds a block as the suite's other programs publish it: an Integer and a name at the offsets
  // given (the Integer is left out for a negative offset).
  void PublishBlock(const String& name, int32_t size, int32_t idOffset, int32_t id, size_t nameOffset,
                    const std::u16string& user);
  // The library's singletons in this process, as if the library lay in the program folder.
  void StartLibraryHere();
  // A test's end for the library started here: it closes the open company, lets go of the company
  // state with its connections and unloads. TearDown calls it first; nothing when it was not started.
  void ReleaseLibrary();

private:
  std::unique_ptr<TssSharedMemory> FEdition;
  std::vector<std::unique_ptr<TssSharedMemory>> FBlocks;
  bool FStarted = false;
  void* FUpdater = nullptr;
};

}  // namespace wz::test
