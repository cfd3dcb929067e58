// Several host processes on one company file at once, each loading the library as a host does.
// The test process never attaches to a database itself: the engine's settings belong to the first
// process that attaches, and a forked child must not inherit a running engine.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "interface/staff_host_fixture.h"
#include "support/child_process.h"

namespace wz::test {
namespace {

constexpr int kRounds = 100;

// Raised inside a host child: the call that failed, sent to the test as the child's last line.
struct CallFailed {
  std::string what;
};

class SharedCompanyTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    HoldEditionKind(0);
    auto r = InChild(
        [this](StaffHost*, ChildProcess::Channel& ch) {
          CreateCommonDB();
          CreateCompany(kCompany, u"見本商事", true);
          StaffHost host(LibraryCopy());
          host.Open(kCompany);
          for (int code : {1, 2}) {
            TWZ_STAFF_Rec rec = SampleEmployee(u"社員", code);
            Check(host.UpdateStfKihon(&rec), "register");
            ch.Send(std::to_string(rec.ID));
          }
          // A new pay generation begins, so the first change of each employee keeps a history row.
          Check(ClosePayDate(kCompany) > 0, "close a pay date");
          return 0;
        },
        false);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    FFirst = std::stoi(r.output.substr(0, r.output.find('\n')));
    FSecond = std::stoi(r.output.substr(r.output.find('\n') + 1));
  }

  static void Check(bool ok, const std::string& what) {
    if (!ok) throw CallFailed{what + " answered False"};
  }
  // Runs body in a child with the company open in its own library copy (or none); a failed call
  // or an exception ends the child with code 1 and its text.
  template <class Body>
  ChildResult InChild(Body body, bool open = true) {
    return RunInChild(
        [&](ChildProcess::Channel& ch) {
          try {
            if (!open) return body(nullptr, ch);
            StaffHost host(LibraryCopy());
            host.Open(kCompany);
            return body(&host, ch);
          } catch (const CallFailed& e) {
            ch.Send(e.what);
          } catch (const std::exception& e) {
            ch.Send(e.what());
          }
          return 1;
        },
        std::chrono::seconds(240));
  }
  template <class Body>
  void StartHost(ChildProcess& child, Body body) {
    child.Start([this, body](ChildProcess::Channel& ch) {
      try {
        StaffHost host(LibraryCopy());
        host.Open(kCompany);
        return body(host, ch);
      } catch (const CallFailed& e) {
        ch.Send(e.what);
      } catch (const std::exception& e) {
        ch.Send(e.what());
      }
      return 1;
    });
  }
  static std::string Tel(const TWZ_STAFF_Rec& rec) { return ToUtf8(String(rec.Tel1)); }
  static void Retel(StaffHost& host, int32_t id, const std::string& tel) {
    TWZ_STAFF_Rec rec;
    Check(host.GetStaffRec(id, &rec), "read");
    SetText(rec.Tel1, FromUtf8(tel));
    Check(host.UpdateStaffRec(&rec), "update");
  }
  // Every child's last line when it failed; empty when all ended with 0.
  static std::string Failures(std::initializer_list<std::pair<ChildProcess*, const char*>> children) {
    std::string out;
    for (auto [child, name] : children) {
      const int code = child->Wait(std::chrono::seconds(240));
      std::string last;
      while (auto line = child->Receive(std::chrono::seconds(1))) last = *line;
      if (code != 0) out += std::string(name) + " ended with " + std::to_string(code) + ": " + last + "\n";
    }
    return out;
  }

  // A host in a child opening the company from an older data version, so that the schema updater
  // runs; it sends the data version it then finds and calls `then`.
  ChildResult OpenWithTheUpgrade(const std::function<void(StaffHost&)>& then) {
    return InChild(
        [&](StaffHost*, ChildProcess::Channel& ch) {
          ExecOnDB(CompanyDB(kCompany), u"UPDATE KANYO SET DATAVER = '200001A'");
          StaffHost host(LibraryCopy());
          host.Open(kCompany);
          ch.Send(ToUtf8(DataVersion(CompanyDB(kCompany))));
          then(host);
          return 0;
        },
        false);
  }

  static std::vector<int64_t> Ints(const String& sql) { return ColumnNumbers(CompanyDB(kCompany), sql); }

  int32_t FFirst = 0, FSecond = 0;
};

// Two hosts change their own employees in a new pay generation at the same time and read both.
TEST_F(SharedCompanyTest, TwoHostsUpdateTheirOwnEmployeesAtOnce) {
  auto loop = [](int32_t own, int32_t other, char tag) {
    return [=](StaffHost& host, ChildProcess::Channel&) {
      for (int i = 0; i < kRounds; ++i) {
        Retel(host, own, tag + std::to_string(i));
        TWZ_STAFF_Rec rec;
        Check(host.GetStaffRec(other, &rec), "read the other's");
      }
      return 0;
    };
  };
  ChildProcess a, b;
  StartHost(a, loop(FFirst, FSecond, 'A'));
  StartHost(b, loop(FSecond, FFirst, 'B'));
  EXPECT_EQ(Failures({{&a, "host A"}, {&b, "host B"}}), "");

  auto r = InChild([this](StaffHost* host, ChildProcess::Channel& ch) {
    TWZ_STAFF_Rec first, second;
    Check(host->GetStaffRec(FFirst, &first) && host->GetStaffRec(FSecond, &second), "read");
    ch.Send(Tel(first) + " " + Tel(second));
    // The history rule: the earlier generation's row closed once, one current row each.
    for (int32_t id : {FFirst, FSecond}) {
      ch.Send(std::to_string(Ints(u"SELECT COUNT(*) FROM STKIHON WHERE ID = " + FromUtf8(std::to_string(id)))[0]) +
              " " +
              std::to_string(Ints(u"SELECT COUNT(*) FROM STKIHON WHERE EXTRACTNO = 2147483647 AND ID = " +
                                  FromUtf8(std::to_string(id)))[0]));
    }
    return 0;
  });
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string last = std::to_string(kRounds - 1);
  EXPECT_EQ(r.output, "A" + last + " B" + last + "\n2 1\n2 1");
}

// New employees from two hosts at once, and both writing one row: the company file's write lock
// runs the write calls one after the other, so none fails and no ID is given twice.
TEST_F(SharedCompanyTest, TwoHostsRegisterAndWriteTheSameRowAtOnce) {
  constexpr int kEach = 40;
  auto work = [this](int firstCode, char tag) {
    return [=, this](StaffHost& host, ChildProcess::Channel&) {
      for (int i = 0; i < kEach; ++i) {
        TWZ_STAFF_Rec rec = SampleEmployee(u"新人", firstCode + i);
        Check(host.UpdateStfKihon(&rec), "register");
        Retel(host, FFirst, tag + std::to_string(i));
      }
      return 0;
    };
  };
  ChildProcess a, b;
  StartHost(a, work(1000, 'A'));
  StartHost(b, work(2000, 'B'));
  EXPECT_EQ(Failures({{&a, "host A"}, {&b, "host B"}}), "");

  auto r = InChild([this](StaffHost* host, ChildProcess::Channel& ch) {
    const auto ids = Ints(u"SELECT ID FROM STKIHON WHERE MEMNO >= 1000");
    const auto codes = Ints(u"SELECT DISTINCT MEMNO FROM STKIHON WHERE MEMNO >= 1000");
    ch.Send(std::to_string(ids.size()) + " " + std::to_string(std::set<int64_t>(ids.begin(), ids.end()).size()) + " " +
            std::to_string(codes.size()));
    TWZ_STAFF_Rec rec;
    Check(host->GetStaffRec(FFirst, &rec), "read");
    ch.Send(Tel(rec));
    return 0;
  });
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string each = std::to_string(kEach - 1);
  EXPECT_TRUE(r.output == "80 80 80\nA" + each || r.output == "80 80 80\nB" + each) << r.output;
}

// One host opens the company, with its schema upgrade, while another works in it.
TEST_F(SharedCompanyTest, AHostOpensWithTheUpgradeWhileAnotherWorks) {
  ChildProcess worker;
  StartHost(worker, [this](StaffHost& host, ChildProcess::Channel& ch) {
    ch.Send("open");
    for (int i = 0; i < kRounds; ++i) Retel(host, FFirst, "W" + std::to_string(i));
    return 0;
  });
  ASSERT_EQ(worker.Receive(std::chrono::seconds(120)), "open");
  auto opener = OpenWithTheUpgrade([this](StaffHost& host) {
    TWZ_STAFF_Rec rec;
    Check(host.GetStaffRec(FSecond, &rec), "read after opening");
  });
  EXPECT_EQ(opener.exitCode, 0) << opener.output;
  EXPECT_EQ(opener.output.substr(0, 7), "202008A") << opener.output;
  EXPECT_EQ(Failures({{&worker, "working host"}}), "");
}

// One host opens the company with its schema upgrade just after another's call, while that one
// sits idle with its files attached; the idle host's next calls work on the upgraded file.
TEST_F(SharedCompanyTest, AHostOpensWithTheUpgradeWhileAnotherKeepsItsFiles) {
  const std::string go = Root() + "/go";
  ChildProcess holder;
  StartHost(holder, [this, go](StaffHost& host, ChildProcess::Channel& ch) {
    Retel(host, FFirst, "H0");
    ch.Send("called");
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
         !std::filesystem::exists(go) && std::chrono::steady_clock::now() < end;)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Retel(host, FFirst, "H1");
    TWZ_STAFF_Rec rec;
    Check(host.GetStaffRec(FSecond, &rec), "read after the other's upgrade");
    ch.Send(Tel(rec));
    return 0;
  });
  ASSERT_EQ(holder.Receive(std::chrono::seconds(120)), "called");
  auto opener = OpenWithTheUpgrade([this](StaffHost& host) { Retel(host, FSecond, "O"); });
  std::ofstream(go) << "";
  EXPECT_EQ(opener.exitCode, 0) << opener.output;
  EXPECT_EQ(opener.output, "202008A");
  EXPECT_EQ(holder.Receive(std::chrono::seconds(120)), "O");
  EXPECT_EQ(Failures({{&holder, "idle host"}}), "");
}

}  // namespace
}  // namespace wz::test
