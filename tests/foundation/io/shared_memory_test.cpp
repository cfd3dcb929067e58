/*
 * Checks named shared memory, its locking semaphore and plain mapped views, between objects and
 * between processes. The usual path is Lock, then Address to reach the bytes, then UnLock; Address
 * raises an error outside that span. Child processes play the second party, reporting through a
 * channel and an exit code, because waiting, crashing and faulting have to happen outside the
 * test's own process. Names tie the objects together, and a block's bytes last only as long as
 * somebody holds it.
 */
#include "foundation/io/shared_memory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "support/child_process.h"
#include "support/elapsed.h"
#include "support/suite_root.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::Clock;
using test::MsSince;

class SharedMemoryTest : public test::SuiteRootTest {};

TEST_F(SharedMemoryTest, SecondProcessWaitsForTheLockThenSeesTheBytes) {
  TssSharedMemory mem(u"WZGCOM_SHAREMEM", 64);
  ASSERT_TRUE(mem.Lock(1000));
  // Ten bytes are nine characters and the terminating zero, which the child needs to read the
  // block as a C string.
  std::memcpy(mem.Address(), "edition=7", 10);

  ChildProcess child;
  // Exit code 1 means the lock was granted too early, 2 that it never came, 0 success. The first
  // Lock must run into its timeout; the second waits for the parent's UnLock.
  child.Start([](ChildProcess::Channel& ch) {
    TssSharedMemory other(u"WZGCOM_SHAREMEM", 64);
    auto t = Clock::now();
    bool got = other.Lock(1000);
    ch.Send(got ? "locked" : "refused " + std::to_string(MsSince(t)));
    if (got) return 1;
    if (!other.Lock(10000)) return 2;
    ch.Send(static_cast<const char*>(other.Address()));
    return 0;
  });
  // Receiving the report first keeps the order fixed: the parent releases only after the child's
  // first attempt has failed.
  auto first = child.Receive();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->rfind("refused ", 0), 0u) << *first;
  // The prefix "refused " is eight characters long, so the milliseconds start at index 8. The
  // limit of 900 leaves some slack below the 1000 requested.
  EXPECT_GE(std::stol(first->substr(8)), 900);
  EXPECT_TRUE(mem.UnLock());
  EXPECT_EQ(child.Receive().value_or(""), "edition=7");
  EXPECT_EQ(child.Wait(), 0);
}

TEST_F(SharedMemoryTest, AddressOnlyWhileLockedAndUnlockOnlyWhatIsHeld) {
  TssSharedMemory mem(u"Block", 16);
  // True only for EMemoryMapError with exactly this message; a returned pointer gives false, and
  // an exception of another type fails the test.
  auto notReady = [&] {
    try {
      mem.Address();
    } catch (const EMemoryMapError& e) {
      return e.Message() == u"Not Ready";
    }
    return false;
  };
  EXPECT_TRUE(notReady());
  EXPECT_FALSE(mem.UnLock());  // nothing held: the semaphore stays as it is
  ASSERT_TRUE(mem.Lock(1000));
  EXPECT_NE(mem.Address(), nullptr);
  EXPECT_TRUE(mem.UnLock());
  EXPECT_TRUE(notReady());
}

TEST_F(SharedMemoryTest, AHolderThatEndsOrCrashesFreesTheSemaphore) {
  // Created before the children and kept throughout, so the later locks work on a semaphore that
  // outlived its dead holders, not on a new one.
  TssSharedMemory mem(u"Crash", 16);
  // Destroyed while locked.
  EXPECT_EQ(test::RunInChild([](ChildProcess::Channel&) {
              auto m = std::make_unique<TssSharedMemory>(u"Crash", 16);
              if (!m->Lock(1000)) return 1;
              m.reset();
              return 0;
            }).exitCode,
            0);
  // A timeout of 0 doesn't wait, so the count must already be back when the child has ended.
  EXPECT_TRUE(mem.Lock(0));
  mem.UnLock();

  // Killed while locked.
  ChildProcess child;
  child.Start([](ChildProcess::Channel& ch) {
    TssSharedMemory m(u"Crash", 16);
    if (!m.Lock(1000)) return 1;
    // Sent after the lock is taken, so the parent's short attempt is sure to meet a held
    // semaphore.
    ch.Send("held");
    ::pause();
    return 0;
  });
  ASSERT_EQ(child.Receive().value_or(""), "held");
  EXPECT_FALSE(mem.Lock(50));
  child.Kill();
  EXPECT_TRUE(mem.Lock(1000));
}

TEST_F(SharedMemoryTest, ABlockNobodyHoldsComesBackZeroed) {
  {
    // a is unlocked but still alive, which keeps the bytes for b. Leaving the scope destroys both,
    // b while still locked, and after that nobody holds the block.
    TssSharedMemory a(u"Life", 8);
    ASSERT_TRUE(a.Lock(1000));
    std::memcpy(a.Address(), "abc", 4);
    a.UnLock();
    TssSharedMemory b(u"Global\\Life", 8);  // the same block, still held by a
    ASSERT_TRUE(b.Lock(1000));
    EXPECT_STREQ(static_cast<const char*>(b.Address()), "abc");
  }
  TssSharedMemory again(u"Local\\Life", 8);
  ASSERT_TRUE(again.Lock(1000));
  EXPECT_EQ(std::memcmp(again.Address(), "\0\0\0\0\0\0\0\0", 8), 0);
  again.UnLock();

  // Also when the last holder died without closing.
  EXPECT_EQ(test::RunInChild([](ChildProcess::Channel&) {
              // Leaked on purpose: _exit runs no destructors, so the child itself neither unlocks
              // nor closes.
              auto* leaked = new TssSharedMemory(u"Dead", 8);
              if (!leaked->Lock(1000)) return 1;
              std::memcpy(leaked->Address(), "zz", 3);
              ::_exit(0);
            }).exitCode,
            0);
  TssSharedMemory fresh(u"Dead", 8);
  ASSERT_TRUE(fresh.Lock(1000));
  EXPECT_EQ(static_cast<const char*>(fresh.Address())[0], 0);
}

TEST_F(SharedMemoryTest, SemaphoreIsRefusedToAnotherProcessWhileHeld) {
  TssSemaphore sem(u"WZLOG_MEMORYSemaphore");
  EXPECT_TRUE(sem.IsVacant());
  EXPECT_TRUE(sem.IsVacant());  // and it stays free
  ASSERT_TRUE(sem.Claim(0));
  auto r = test::RunInChild([](ChildProcess::Channel& ch) {
    TssSemaphore other(u"WZLOG_MEMORYSemaphore");
    auto t = Clock::now();
    bool vacant = other.IsVacant();
    // Measured before Claim, so its 200 ms wait doesn't count. The expected "00 fast" means not
    // vacant, not claimed, and IsVacant answered without waiting.
    long ms = MsSince(t);
    bool claimed = other.Claim(200);
    ch.Send(std::to_string(vacant) + std::to_string(claimed) + (ms < 100 ? " fast" : " slow"));
    return 0;
  });
  EXPECT_EQ(r.output, "00 fast");
  EXPECT_TRUE(sem.Release());
  EXPECT_FALSE(sem.Release());  // not held any more
  EXPECT_TRUE(sem.Close());
  EXPECT_FALSE(sem.Close());
}

TEST_F(SharedMemoryTest, CountingSemaphoreHandsOutItsCounts) {
  TssSemaphore sem(1, 2, u"Counted");  // one of two counts held back by its creator
  TssSemaphore other(u"Counted");      // opens the existing one: maximum 2
  // The free count goes from 1 to 0 here, the next claim fails, Release brings it back to 1, and
  // the last claim takes it.
  EXPECT_TRUE(other.Claim(0));
  EXPECT_FALSE(other.Claim(0));
  EXPECT_TRUE(sem.Release());  // the held-back count
  EXPECT_TRUE(other.Claim(0));
}

TEST_F(SharedMemoryTest, MemoryMapViews) {
  TssSharedMemory writer(u"Views", 8192);
  ASSERT_TRUE(writer.Lock(1000));
  std::memcpy(writer.Address(), "hello", 6);
  writer.UnLock();

  // INVALID_HANDLE_VALUE asks for a block backed by no file. The name leads to the writer's block,
  // and the view reads it without taking the lock.
  TssMemoryMap map(INVALID_HANDLE_VALUE, u"Views", 8192);
  map.SetIsReadOnly(true);
  ASSERT_TRUE(map.MapView());  // ViewSize 0: the whole block
  EXPECT_STREQ(static_cast<const char*>(map.Address()), "hello");
  EXPECT_TRUE(map.UnmapView());
  EXPECT_FALSE(map.IsMapped());
  map.SetViewSize(10000);
  EXPECT_FALSE(map.MapView());  // larger than the block

  // A write through a read-only view faults.
  auto r = test::RunInChild([](ChildProcess::Channel&) {
    TssMemoryMap ro(INVALID_HANDLE_VALUE, u"Views", 8192);
    ro.SetIsReadOnly(true);
    if (!ro.MapView()) return 1;
    std::signal(SIGSEGV, SIG_DFL);  // a sanitizer's handler would turn the fault into an exit code
    // volatile keeps the compiler from dropping a store whose result is never read.
    static_cast<volatile char*>(ro.Address())[0] = 'x';
    return 0;
  });
  // Code 0 would mean that the write went through, and 1 that the view was never mapped.
  EXPECT_EQ(r.exitCode, -1);

  TssMemoryMap none(INVALID_HANDLE_VALUE, u"Empty", 0);  // no mapping: MapView fails
  EXPECT_FALSE(none.MapView());
}

}  // namespace
}  // namespace wz
