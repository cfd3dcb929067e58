// Host processes killed (SIGKILL) in the middle of the library's writes: every write is whole or
// absent, history rows pair up, the link system's INI files stay whole, and the next process opens
// the company. One harness drives every family of write_families.cpp. The kill points are random:
// the seed is printed, and WZ_KILL_SEED=<seed> runs the same points again. The test process never
// attaches to a database itself, so that its children may fork from it.
#include <strings.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "interface/kill/write_family.h"
#include "platform/win/profile_ini_file.h"
#include "support/child_process.h"
#include "support/process_folder.h"

namespace wz::test {
namespace {

using Counts = std::vector<int64_t>;
using std::chrono::milliseconds;

constexpr milliseconds kChildTimeout = std::chrono::seconds(240);

uint32_t KillSeed() {
  static const uint32_t seed = [] {
    const char* given = std::getenv("WZ_KILL_SEED");
    return given != nullptr && *given != 0 ? uint32_t(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  }();
  return seed;
}

std::string Text(const Counts& counts) {
  std::string out;
  for (int64_t c : counts) out += (out.empty() ? "" : " ") + std::to_string(c);
  return out;
}

Counts Parse(const std::string& text) {
  Counts out;
  std::istringstream in(text);
  for (int64_t c; in >> c;) out.push_back(c);
  return out;
}

// An INI file the library rewrites must be whole after any kill: each line a section, a comment or
// a key with "=", and the last line ended.
std::string TornIni(const std::string& bytes) {
  if (bytes.empty()) return "empty";
  if (bytes.back() != '\n') return "its last line is cut";
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || (line[0] == '[' && line.back() == ']') ||
        line.find('=') != std::string::npos)
      continue;
    return "a line cut: " + line;
  }
  return "";
}

class WritesSurviveKillTest : public CompanySuiteTest, public ::testing::WithParamInterface<TWriteFamily> {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    HoldEditionKind(0);
    InstallHostFile(WZ_VORNRV, String(kProgramFolder) + u"\\VORNRV.dll");
    MakeFolder(String(kProgramFolder) + u"\\Tmp");
    ASSERT_NO_FATAL_FAILURE(MakeCompany());
    if (!Family().prepare) return;
    auto r = InChild([](StaffHost* host, ChildProcess::Channel&) {
      Family().prepare(*host);
      return 0;
    });
    ASSERT_EQ(r.exitCode, 0) << "preparing: " << r.output;
  }

  // The sample company, made by the schema updater once a process (in a child: this process never
  // attaches) and copied into each family's suite root, files and settings alike.
  void MakeCompany() {
    namespace fs = std::filesystem;
    static const fs::path kept = fs::path(ProcessFolder()) / "kill-company";
    // What the suite's set-up installed stays: this process has its libraries mapped.
    const auto copy = fs::copy_options::recursive | fs::copy_options::skip_existing;
    if (fs::exists(kept)) {
      fs::copy(kept, Root(), copy);
      return;
    }
    auto r = InChild(
        [this](StaffHost*, ChildProcess::Channel&) {
          CreateCommonDB();
          CreateCompany(kCompany, u"見本商事", true);
          StaffHost host(LibraryCopy());
          host.Open(kCompany);
          return 0;
        },
        false);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    fs::copy(Root(), kept.string() + ".part", copy);
    fs::rename(kept.string() + ".part", kept);
  }

  static const TWriteFamily& Family() { return GetParam(); }
  static int Steps() { return int(Family().steps.size()); }

  // Runs body in a child, with the company open in its own library copy when asked; a call that
  // fails ends the child with code 1 and its text.
  template <class Body>
  ChildResult InChild(Body body, bool open = true) {
    return RunInChild([&](ChildProcess::Channel& ch) { return Guarded(ch, body, open); }, kChildTimeout);
  }
  template <class Body>
  int Guarded(ChildProcess::Channel& ch, Body& body, bool open) {
    try {
      if (!open) return body(nullptr, ch);
      StaffHost host(LibraryCopy());
      host.Open(kCompany);
      return body(&host, ch);
    } catch (const CallFailed& e) {
      ch.Send("failed: " + e.what);
    } catch (const std::exception& e) {
      ch.Send(std::string("failed: ") + e.what());
    }
    return 1;
  }

  static Counts CountNow() {
    Counts out;
    for (const String& sql : Family().counts) out.push_back(ColumnNumbers(CompanyDB(kCompany), sql).at(0));
    return out;
  }

  // A new pay generation, through the schema updater as the payroll program closes a month.
  void NewGeneration() {
    auto r = InChild(
        [this](StaffHost*, ChildProcess::Channel&) {
          CreateCommonDB();  // loads the updater; the common database is there and stays as it is
          return ClosePayDate(kCompany) > 0 ? 0 : 1;
        },
        false);
    ASSERT_EQ(r.exitCode, 0) << "closing a pay date: " << r.output;
  }

  // One round of the steps in a child, with the counts after each; the deltas of each step and the
  // time (ms) the opening and one round took.
  struct TCalibration {
    Counts base;
    std::vector<Counts> after;  // after step j of the round
    int openMs = 0;
    int roundMs = 0;
  };
  TCalibration Calibrate() {
    const auto start = std::chrono::steady_clock::now();
    auto r = InChild([&](StaffHost* host, ChildProcess::Channel& ch) {
      ch.Send(std::to_string(Ms(start)) + " " + Text(CountNow()));
      for (const TWriteStep& step : Family().steps) {
        step.call(*host, 0);
        ch.Send(std::to_string(Ms(start)) + " " + Text(CountNow()));
      }
      return 0;
    });
    TCalibration cal;
    EXPECT_EQ(r.exitCode, 0) << "one round without a kill: " << r.output;
    std::istringstream in(r.output);
    std::vector<Counts> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Parse(line));
    if (lines.size() != size_t(Steps()) + 1) return cal;
    cal.openMs = int(lines[0][0]);
    cal.roundMs = std::max<int>(1, int(lines.back()[0] - lines[0][0]));
    cal.base.assign(lines[0].begin() + 1, lines[0].end());
    for (size_t j = 1; j < lines.size(); ++j) cal.after.emplace_back(lines[j].begin() + 1, lines[j].end());
    return cal;
  }
  static int64_t Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - since).count();
  }

  // The counts after g steps: whole rounds add what the first round did, a part round its part.
  static Counts Expected(const TCalibration& cal, int64_t g) {
    Counts out(cal.base.size());
    const int64_t rounds = g / Steps();
    const int64_t part = g % Steps();
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = cal.base[i] + rounds * (cal.after.back()[i] - cal.base[i]);
      if (part > 0) out[i] += cal.after[size_t(part - 1)][i] - cal.base[i];
    }
    return out;
  }

  // A writer that runs the steps from step g on, reporting each one done, until it is killed; with
  // `idleAfter` steps done it stops there, tells its process ID, and sits idle as a host between
  // calls does, the company still open.
  void StartWriter(ChildProcess& writer, int64_t g, int64_t idleAfter) {
    writer.Start([this, g, idleAfter](ChildProcess::Channel& ch) {
      auto body = [g, idleAfter](StaffHost* host, ChildProcess::Channel& c) {
        c.Send("open");
        auto sitIdle = [&c] {
          c.Send("idle " + std::to_string(::getpid()));
          for (;;) ::pause();
        };
        for (int64_t i = g;; ++i) {
          if (i - g == idleAfter) sitIdle();
          try {
            Family().steps[size_t(i % Steps())].call(*host, int32_t(i / Steps()));
          } catch (const NothingLeftToWrite&) {
            sitIdle();
          }
          c.Send("done " + std::to_string(i + 1));
        }
        return 0;
      };
      return Guarded(ch, body, true);
    });
  }

  // Whether the process has the company's database file open: the files a host keeps attached
  // between calls.
  static bool HasCompanyFileOpen(pid_t pid) {
    namespace fs = std::filesystem;
    const std::string file = fs::path(Host(CompanyDB(kCompany))).filename().string();
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
      const std::string target = fs::read_symlink(fd.path(), ec).filename().string();
      if (!ec && ::strcasecmp(target.c_str(), file.c_str()) == 0) return true;
    }
    return false;
  }

  // After a kill, in a new process: the company opens; the counts, and every fault seen.
  ChildResult Inspect() {
    return InChild([](StaffHost* host, ChildProcess::Channel& ch) {
      ch.Send(Text(CountNow()));
      for (const String& table : Family().history) {
        const String t = table;
        const int64_t orphans = ColumnNumbers(CompanyDB(kCompany),
                                              u"SELECT COUNT(*) FROM " + t + u" a WHERE a.EXTRACTNO <> 2147483647 " +
                                                  u"AND NOT EXISTS (SELECT 1 FROM " + t +
                                                  u" b WHERE b.ID = a.ID AND b.BEGINNO = a.EXTRACTNO)")
                                    .at(0);
        const int64_t doubled = ColumnNumbers(CompanyDB(kCompany), u"SELECT COUNT(*) FROM (SELECT ID FROM " + t +
                                                                       u" WHERE EXTRACTNO = 2147483647 GROUP BY ID " +
                                                                       u"HAVING COUNT(*) > 1)")
                                    .at(0);
        if (orphans != 0) ch.Send("fault: " + ToUtf8(t) + " has closed rows without a successor");
        if (doubled != 0) ch.Send("fault: " + ToUtf8(t) + " has IDs with two current rows");
      }
      for (const std::string& fault : IniFaults()) ch.Send("fault: " + fault);
      if (Family().check)
        if (std::string fault = Family().check(*host); !fault.empty()) ch.Send("fault: " + fault);
      return 0;
    });
  }

  static std::vector<std::string> IniFaults() {
    std::vector<std::string> faults;
    const String cl = String(kProgramFolder) + u"\\KDN_CL.INI";
    const String db = String(kProgramFolder) + u"\\DB\\007\\KDN_DB.INI";
    if (std::string torn = TornIni(ReadFile(cl)); !torn.empty()) faults.push_back("KDN_CL.INI: " + torn);
    if (TIniFile(cl).ReadString(u"007", u"DbFolder", u"").empty()) faults.push_back("KDN_CL.INI lost DbFolder");
    if (!FileExists(db)) {
      if (!Family().iniKeys.empty()) faults.push_back("KDN_DB.INI is gone");
      return faults;
    }
    if (std::string torn = TornIni(ReadFile(db)); !torn.empty()) faults.push_back("KDN_DB.INI: " + torn);
    for (const String& key : Family().iniKeys) {
      const size_t slash = key.find(u'/');
      if (!TIniFile(db).ValueExists(key.substr(0, slash), key.substr(slash + 1)))
        faults.push_back("KDN_DB.INI lost " + ToUtf8(key));
    }
    return faults;
  }
};

TEST_P(WritesSurviveKillTest, EachWriteIsWholeOrAbsentAndTheCompanyOpens) {
  const TWriteFamily& family = Family();
  const uint32_t seed = KillSeed() ^ uint32_t(std::hash<std::string>{}(family.name));
  std::cout << "[ kill ] " << family.name << ": WZ_KILL_SEED=" << KillSeed() << ", " << family.kills << " kills\n";
  RecordProperty("kill_seed", std::to_string(KillSeed()));
  std::mt19937 random(seed);

  const TCalibration cal = Calibrate();
  ASSERT_EQ(cal.after.size(), family.steps.size());
  std::cout << "[ kill ] a round of " << Steps() << " steps takes " << cal.roundMs << " ms and moves the counts "
            << Text(cal.base) << " to " << Text(cal.after.back()) << "\n";
  int64_t g = Steps();
  int idleWithFilesOpen = 0;
  for (int kill = 0; kill < family.kills; ++kill) {
    if (family.newGeneration) {
      ASSERT_NO_FATAL_FAILURE(NewGeneration());
    }
    // Every fourth kill falls while the writer opens the company, every fourth while it sits idle
    // after its writes, the others among its writes.
    enum { kOpening, kWriting, kIdle } const moment = kill % 4 == 0 ? kOpening : kill % 4 == 3 ? kIdle : kWriting;
    const int delay = int(random() % uint32_t(moment == kOpening ? cal.openMs + 1 : 2 * cal.roundMs + 1));
    ChildProcess writer;
    StartWriter(writer, g, moment == kIdle ? int64_t(1 + random() % uint32_t(2 * Steps())) : -1);
    if (moment != kOpening) {
      ASSERT_EQ(writer.Receive(kChildTimeout), "open");
    }
    std::optional<std::string> line;
    if (moment == kIdle) {
      // Killed at once, while its kept attachments are still there.
      while ((line = writer.Receive(kChildTimeout)) && line->rfind("done ", 0) == 0) g = std::stoll(line->substr(5));
      ASSERT_TRUE(line && line->rfind("idle ", 0) == 0) << family.name << ": " << line.value_or("no answer");
      idleWithFilesOpen += HasCompanyFileOpen(std::stoi(line->substr(5)));
    } else {
      std::this_thread::sleep_for(milliseconds(delay));
    }
    writer.Kill();
    int64_t done = g;
    std::string failed;
    while ((line = writer.Receive(milliseconds(1000)))) {
      if (line->rfind("done ", 0) == 0) done = std::stoll(line->substr(5));
      if (line->rfind("failed", 0) == 0) failed = *line;
    }
    const char* const moments[] = {" of opening", " of writing", " of sitting idle"};
    const std::string where = std::string(family.name) + ", kill " + std::to_string(kill) + " after " +
                              (moment == kIdle ? std::string("0") : std::to_string(delay)) + " ms" + moments[moment] +
                              ", step " + std::to_string(done) + " (WZ_KILL_SEED=" + std::to_string(KillSeed()) + ")";
    ASSERT_EQ(failed, "") << where;

    const ChildResult seen = Inspect();
    ASSERT_EQ(seen.exitCode, 0) << where << ": the next process cannot open the company: " << seen.output;
    const std::string counts = seen.output.substr(0, seen.output.find('\n'));
    EXPECT_EQ(seen.output.find("fault"), std::string::npos) << where << ":\n" << seen.output;
    // The step in flight is whole or absent: the counts are those after `done` steps or one more.
    // An idle holder had none in flight: every write it made is there.
    const Counts got = Parse(counts);
    if (moment != kIdle && got == Expected(cal, done + 1)) {
      g = done + 1;
    } else {
      g = done;
      ASSERT_EQ(Text(got), Text(Expected(cal, done)))
          << where << ": a write is torn or lost (after one more step: " << Text(Expected(cal, done + 1)) << ")";
    }
  }
  // A host keeps its files open between calls for a while: at least one idle kill met them so.
  if (family.kills >= 4) {
    EXPECT_GT(idleWithFilesOpen, 0) << family.name << ": no idle holder had its files open";
  }
}

INSTANTIATE_TEST_SUITE_P(Families, WritesSurviveKillTest, ::testing::ValuesIn(WriteFamilies()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wz::test
