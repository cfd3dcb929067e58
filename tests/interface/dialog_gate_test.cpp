// A box the department write shows waits for a person with the company's files free: another
// program of the suite makes its calls meanwhile. The asking host runs the library in a child of its
// own (so that its boxes can be answered), the other program is a host child with a library copy;
// the test process itself never attaches, so neither child inherits a running engine.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "interface/clss_link_rec.h"
#include "interface/staff_host_fixture.h"
#include "platform/vcl/ui_driver.h"
#include "support/child_process.h"
#include "support/fresh_process.h"
#include "wzeinfo/clss_exports.h"

namespace wz::test {
namespace {

// Waits for one byte on the pipe; false when none came in time.
bool AwaitByte(int fd, std::chrono::milliseconds timeout) {
  pollfd p{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&p, 1, static_cast<int>(timeout.count())) == 1 && ::read(fd, &byte, 1) == 1;
}

std::string Utf8(const char16_t* text) { return ToUtf8(String(text)); }

class DialogGateTest : public CompanySuiteTest {
protected:
  void TearDown() override {
    for (int fd : FGo)
      if (fd >= 0) ::close(fd);
    CompanySuiteTest::TearDown();
  }

  // The test process never attaches: the suite is made in a child.
  void MakeSuiteInChild() {
    HoldEditionKind(0);
    const ChildResult made = RunInChild(
        [this](ChildProcess::Channel&) {
          CreateCommonDB();
          CreateCompany(kCompany, u"見本商事", true);
          return 0;
        },
        std::chrono::seconds(240));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    ASSERT_EQ(::pipe(FGo), 0);
  }

  // Another program of the suite: opens the company in a library copy of its own, reads the
  // department and renames it (a write call). Bounded below the gate's wait: a holder that kept
  // the files through the box makes it fail.
  ChildResult OtherProgramRenames(const std::u16string& name) {
    return RunInChild(
        [&](ChildProcess::Channel& ch) {
          StaffHost host(LibraryCopy());
          host.Open(kCompany);
          TWZ_CLSS_Rec rec;
          if (!host.Get<bool (*)(int32_t, TWZ_CLSS_Rec*)>("WZCLSS_GETCLSSREC")(1, &rec)) return 2;
          SetText(rec.CLSS_NM, name);
          if (!host.Get<bool (*)(const TWZ_CLSS_Rec*)>("WZCLSS_UPDATECLSSREC")(&rec)) return 3;
          ch.Send("renamed");
          return 0;
        },
        std::chrono::seconds(90));
  }

  void Run();

  int FGo[2] = {-1, -1};
};

TEST_F(DialogGateTest, AnotherProgramsCallsCompleteWhileTheDepartmentBoxesWait) {
  // Earlier tests of this program may have started the engine here; a fork must not inherit it.
  InFreshProcess([&] { Run(); });
}

void DialogGateTest::Run() {
  MakeSuiteInChild();
  if (HasFatalFailure()) return;
  ChildProcess asking;
  asking.Start([this](ChildProcess::Channel& ch) {
    StartLibraryHere();
    std::string boxes;
    bool waitNext = true;
    UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
      const bool confirm = r.Buttons.size() == 2;
      boxes += confirm ? "confirm " : "updated ";
      if (waitNext || !confirm) {
        waitNext = false;
        ch.Send(confirm ? "confirm open" : "updated open");
        if (!AwaitByte(FGo[0], std::chrono::seconds(240))) return std::nullopt;
      }
      return 0;
    });
    WZ_OPENDB(kCompany, 0);
    TWZ_CLSS_Rec read;
    WZCLSS_GETCLSSREC(1, &read);
    TKDNCLSS_Clss_Rec rec = LinkRecOf(read);
    rec.TOVPER[0].Raw = 130 * 10000;  // pay-relevant: asked
    const bool asked = WZCLSS_UPDATECLSSRECALL(&rec);
    rec.WORK_WZ_UPDATE_FLG = 1;  // from the payroll side: told after the write
    rec.SYOTEIDAY.Raw = 22 * 10000;
    const bool told = WZCLSS_UPDATECLSSRECALL(&rec);
    WZCLSS_GETCLSSREC(1, &read);
    ch.Send("boxes " + boxes);
    ch.Send("answers " + std::to_string(asked) + std::to_string(told));
    ch.Send("stored " + Utf8(read.CLSS_NM) + " " + std::to_string(read.TOVPER[0].Raw / 10000) + " " +
            std::to_string(read.SYOTEIDAY.Raw / 10000));
    WZ_CLOSEDB();
    return 0;
  });

  ASSERT_EQ(asking.Receive(std::chrono::seconds(240)), "confirm open");
  // The other program's write changes the row the question rests on: asked again after the answer.
  const ChildResult first = OtherProgramRenames(u"営業部");
  EXPECT_EQ(first.exitCode, 0) << "the other program waited for the open confirmation: " << first.output;
  ASSERT_EQ(::write(FGo[1], "y", 1), 1);

  ASSERT_EQ(asking.Receive(std::chrono::seconds(240)), "updated open");
  const ChildResult second = OtherProgramRenames(u"総務部");
  EXPECT_EQ(second.exitCode, 0) << "the other program waited for the open notice: " << second.output;
  ASSERT_EQ(::write(FGo[1], "y", 1), 1);

  EXPECT_EQ(asking.Receive(std::chrono::seconds(240)), "boxes confirm confirm updated ");
  EXPECT_EQ(asking.Receive(), "answers 11");
  // The full update wrote its names over the first rename; the second came after it.
  EXPECT_EQ(asking.Receive(), "stored 総務部 130 22");
  EXPECT_EQ(asking.Wait(std::chrono::seconds(120)), 0);
}

}  // namespace
}  // namespace wz::test
