#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <thread>

#include "foundation/environment/product_context.h"
#include "foundation/io/shared_memory.h"
#include "support/child_process.h"
#include "support/suite_root.h"

namespace wz {
namespace {

constexpr char16_t kBlock[] = u"WZGCOM_SHAREMEM";
constexpr int32_t kBlockSize = 546;

// Writes the block as the suite's launcher does: marker, then the edition kind at offset 32.
void WriteBlock(TssSharedMemory& block, const char16_t* marker, uint8_t kind) {
  ASSERT_TRUE(block.Lock(1000));
  auto* bytes = static_cast<unsigned char*>(block.Address());
  std::memset(bytes, 0, kBlockSize);
  std::memcpy(bytes, marker, std::char_traits<char16_t>::length(marker) * sizeof(char16_t));
  bytes[32] = kind;
  block.UnLock();
}

class EditionKindTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    InitProductContext();
  }
  void TearDown() override {
    InitProductContext();
    SuiteRootTest::TearDown();
  }

  // A launcher in another process that creates the block and keeps it open until it is killed.
  void StartLauncher(const char16_t* marker, uint8_t kind) {
    FLauncher.Start([marker, kind](test::ChildProcess::Channel& out) {
      TssSharedMemory block(kBlock, kBlockSize);
      WriteBlock(block, marker, kind);
      out.Send("ready");
      std::this_thread::sleep_for(std::chrono::seconds(60));
      return 0;
    });
    ASSERT_EQ(FLauncher.Receive(), "ready");
  }

  test::ChildProcess FLauncher;
};

TEST_F(EditionKindTest, ReadsTheKindThatAnotherProcessKeepsInTheBlock) {
  StartLauncher(u"WZGCOMISCREATED", 17);
  EXPECT_EQ(ReadEditionKind(), 17);
  EXPECT_EQ(GetEditionKind(), 17);
  EXPECT_EQ(GetEditionGroup(), 5);
  EXPECT_TRUE(IsCloudEdition());
  EXPECT_TRUE(IsSqlServerEdition());
  EXPECT_TRUE(IsWz4Edition());
  EXPECT_EQ(GetEditionCode(), u"WZ2009");
  EXPECT_EQ(GetProductTitle(), u"ＷＺ４・統合給与管理システム");
}

TEST_F(EditionKindTest, KindIsReadOnceAndKeptForTheProcess) {
  EXPECT_EQ(GetEditionKind(), 0);  // nobody holds the block: a zeroed block has no marker
  StartLauncher(u"WZGCOMISCREATED", 3);
  EXPECT_EQ(GetEditionKind(), 0);
  EXPECT_EQ(GetEditionGroup(), 0);
  InitProductContext();
  EXPECT_EQ(GetEditionGroup(), 2);
}

TEST_F(EditionKindTest, BlockWithoutTheExactMarkerReadsAsKindZero) {
  StartLauncher(u"WZGCOMISCREATEd", 9);
  EXPECT_EQ(ReadEditionKind(), kEditionKindNotRead);
  EXPECT_EQ(GetEditionKind(), 0);
}

TEST_F(EditionKindTest, ByteBeyondTheTablesReadsAsKindZero) {
  StartLauncher(u"WZGCOMISCREATED", 200);
  EXPECT_EQ(ReadEditionKind(), 200);
  EXPECT_EQ(GetEditionKind(), 0);
  EXPECT_EQ(GetEditionCode(), u"WZ2W");
}

TEST_F(EditionKindTest, HeldLockRaisesNotReadyAndLeavesTheCacheUnread) {
  TssSharedMemory block(kBlock, kBlockSize);
  WriteBlock(block, u"WZGCOMISCREATED", 6);
  std::optional<test::ChildProcess> holder;
  holder.emplace();
  holder->Start([](test::ChildProcess::Channel& out) {
    TssSharedMemory mine(kBlock, kBlockSize);
    if (!mine.Lock(1000)) return 1;
    out.Send("locked");
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
  });
  ASSERT_EQ(holder->Receive(), "locked");
  EXPECT_THROW(GetEditionKind(), EMemoryMapError);
  holder.reset();                  // the holder ends and the system drops its lock
  EXPECT_EQ(GetEditionKind(), 6);  // read again once the lock is free
}

}  // namespace
}  // namespace wz
