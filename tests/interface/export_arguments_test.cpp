// Null pointers and host lists of other item sizes, passed to the exports as a careless host would.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/system/common_folder.h"
#include "interface/export_declarations.h"
#include "interface/staff_host_fixture.h"
#include "wzeinfo/change_code_exports.h"
#include "wzeinfo/clss_exports.h"
#include "wzeinfo/errors.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/pno_exports.h"
#include "wzeinfo/program_exports.h"
#include "wzeinfo/rate_exports.h"
#include "wzeinfo/user_exports.h"

extern char** environ;

namespace wz::test {
namespace {

// A program run to its end, or killed when it runs longer than its time.
struct ProgramRun {
  int exitCode = -1;  // -1: ended by a signal or killed
  int signal = 0;
  bool timedOut = false;
  std::string output;  // standard output and error
  std::string Ending() const {
    if (timedOut) return "hung (killed)";
    if (signal != 0) return std::string("died of signal ") + ::strsignal(signal);
    return "exited with " + std::to_string(exitCode);
  }
  // The rest of the first line that begins with prefix ("<no line>" when none does).
  std::string Line(const std::string& prefix) const {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    return "<no line " + prefix + ">";
  }
};

ProgramRun RunProgram(std::vector<std::string> args, std::chrono::seconds limit) {
  ProgramRun run;
  int out[2];
  if (::pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  ::posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  ::posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    run.output = "cannot start " + args[0];
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, int(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, size_t(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && !run.timedOut) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status) && !run.timedOut) run.signal = WTERMSIG(status);
  return run;
}

ProgramRun RunProbe(std::vector<std::string> args) {
  args.insert(args.begin(), WZ_NULL_ARGUMENT_PROBE);
  return RunProgram(std::move(args), std::chrono::seconds(120));
}

// The probe's table: "<export> <position>[*]" -> "raise" or "empty".
std::map<std::string, std::string> ProbeTable() {
  const ProgramRun run = RunProbe({"list"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::map<std::string, std::string> table;
  std::istringstream in(run.output);
  for (std::string name, position, meaning; in >> name >> position >> meaning;) table[name + " " + position] = meaning;
  return table;
}

class ExportArgumentsTest : public StaffExportsTest {
protected:
  template <class R, class... A>
  R Call(const char* name, A... args) {
    return FHost->Get<R (*)(A...)>(name)(args...);
  }
  int32_t AddEmployee() {
    TWZ_STAFF_Rec rec = NewEmployee(u"山田", 900);
    rec.ID = -1;
    EXPECT_TRUE(FHost->UpdateStfKihon(&rec));
    return rec.ID;
  }
};

// Every pointer argument of every export of the public headers, NULL in turn with the others valid,
// each call in a process of its own (the probe), so that a crash or a hang fails the case and not
// the program: the argument error naming that argument, or exactly what the empty value does where
// the header gives NULL that meaning.
// A company and the employee the probe's cases use.
class ProbeHostTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{kCompany, u"見本商事", true}});
    InstallHostFile(WZ_VORNRV, String(kProgramFolder) + u"\\VORNRV.dll");
    const ProgramRun prepared = RunProbe({LibraryCopy(), std::to_string(kCompany), "prepare"});
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;
    FEmployee = std::stoi(prepared.output);
  }
  ProgramRun Case(const std::string& exportName, const std::string& position, bool empty) const {
    std::vector<std::string> args = {LibraryCopy(), std::to_string(kCompany), std::to_string(FEmployee), exportName,
                                     position};
    if (empty) args.push_back("empty");
    return RunProbe(args);
  }

  int32_t FEmployee = 0;
};

class ExportNullArgumentsTest : public ProbeHostTest, public ::testing::WithParamInterface<std::string> {};

// The library stays loaded until the host's exit, when its statics go before its unload runs: the
// viewer of a manual is still told to close, once, and the host ends cleanly.
TEST_F(ProbeHostTest, AHostThatEndsWithTheLibraryLoadedClosesTheViewerOnce) {
  const String viewer = GetCommonFolder()->SharedFolder() + u"\\VorHelp\\VorHelp.exe";
  InstallHostFile(std::string(WZ_BINARY_DIR "/outside/vorhelp/VorHelp.exe"), viewer);
  const ProgramRun run = Case("WZ_OPENHERONROLE", "0", false);
  ASSERT_EQ(run.exitCode, 0) << run.Ending() << "\n" << run.output;
  std::string calls;
  for (int i = 0; i < 600 && std::count(calls.begin(), calls.end(), '\n') < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    calls = FileExists(viewer + u".calls") ? ReadFile(viewer + u".calls") : std::string();
  }
  // Neither start is waited for, so the two lines may come in either order.
  ASSERT_EQ(std::count(calls.begin(), calls.end(), '\n'), 2) << calls;
  const size_t close = calls.find("/Close");
  EXPECT_NE(close, std::string::npos) << calls;
  EXPECT_EQ(calls.find("/Close", close + 1), std::string::npos) << calls;
  EXPECT_NE(calls.find("/PdfFile:"), std::string::npos) << calls;
}

TEST(ExportNullArgumentsTableTest, KnowsEveryPointerArgumentOfThePublicHeaders) {
  const std::map<std::string, std::string> table = ProbeTable();
  std::set<std::string> fromHeaders;
  for (const std::string& header : ExportHeaders())
    for (const ExportDeclaration& d : ParseExportHeader(header))
      for (const ExportDeclaration::Pointer& p : d.Pointers()) {
        fromHeaders.insert(p.Key());
        EXPECT_TRUE(table.count(p.Key())) << header << ": " << d.name << " argument " << p.name << " (position "
                                          << p.position << ") is not in the probe's table";
        if (p.textOut) {
          EXPECT_TRUE(table.count(p.Key() + "*")) << d.name << " " << p.name;
        }
      }
  for (const auto& [key, meaning] : table) {
    EXPECT_TRUE(fromHeaders.count(key.back() == '*' ? key.substr(0, key.size() - 1) : key))
        << "the probe's table knows " << key << ", which no public header declares as a pointer argument";
  }
  EXPECT_GT(fromHeaders.size(), 100u);  // the parser found the headers' declarations
}

TEST_P(ExportNullArgumentsTest, RaisesNamingTheArgumentOrActsAsTheEmptyValue) {
  const std::map<std::string, std::string> table = ProbeTable();
  for (const ExportDeclaration& d : ParseExportHeader(GetParam())) {
    for (const ExportDeclaration::Pointer& p : d.Pointers()) {
      for (const std::string& position : p.textOut ? std::vector<std::string>{p.Position(), p.Position() + "*"}
                                                   : std::vector<std::string>{p.Position()}) {
        const auto meaning = table.find(p.exportName + " " + position);
        if (meaning == table.end()) continue;  // the table test names it
        const bool empty = meaning->second == "empty";
        const ProgramRun run = Case(p.exportName, position, empty);
        const std::string what =
            d.name + " with " + p.name + (position.back() == '*' ? " naming no buffer" : "") + " NULL: ";
        if (run.exitCode != 0) {
          ADD_FAILURE() << what << run.Ending() << "\n" << run.output;
          continue;
        }
        const std::string null = run.Line("null: ");
        if (empty) {
          EXPECT_EQ(null, run.Line("empty: ")) << what << "not what the empty value does";
        } else {
          EXPECT_EQ(null, "raised wz::EArgumentNilException: " + d.name + " の引数 " + p.name + " が NULL です")
              << what;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryHeader, ExportNullArgumentsTest, ::testing::ValuesIn(ExportHeaders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return HeaderFamily(info.param); });

// A larger item once received the library's stack after the record; a smaller one on a write
// wrote a row of zeros for no employee and answered True.
TEST_F(ExportArgumentsTest, HostItemsOfOtherSizes) {
  AddEmployee();
  const int32_t extra = 64;
  TKDN_List exact(sizeof(TWZ_StaffHead_Rec)), larger(sizeof(TWZ_StaffHead_Rec) + extra), smaller(100);
  FHost->HeadList(WZ_STAFF_ALL, &exact);
  FHost->HeadList(WZ_STAFF_ALL, &larger);
  FHost->HeadList(WZ_STAFF_ALL, &smaller);
  ASSERT_GT(exact.Count(), 0);
  ASSERT_EQ(larger.Count(), exact.Count());
  ASSERT_EQ(smaller.Count(), exact.Count());
  for (int32_t i = 0; i < exact.Count(); ++i) {
    EXPECT_EQ(std::memcmp(larger.Items(i), exact.Items(i), sizeof(TWZ_StaffHead_Rec)), 0);
    const auto* tail = static_cast<const unsigned char*>(larger.Items(i)) + sizeof(TWZ_StaffHead_Rec);
    EXPECT_EQ(std::vector<unsigned char>(tail, tail + extra), std::vector<unsigned char>(extra, 0));
    EXPECT_EQ(std::memcmp(smaller.Items(i), exact.Items(i), 100), 0);
  }

  const std::vector<int64_t> before = Ints(u"select count(*) from STKAZOKU");
  TKDN_List tooSmall(8);
  const char zeros[8] = {};
  tooSmall.Add(zeros);
  try {
    Call<bool>("WZSTAFF_UPDATESTFFAMILY", &tooSmall);
    ADD_FAILURE() << "a write from items too small was accepted";
  } catch (const EArgumentException& e) {
    EXPECT_NE(ToUtf8(e.Message()).find("8 バイト"), std::string::npos) << ToUtf8(e.Message());
  }
  EXPECT_EQ(Ints(u"select count(*) from STKAZOKU"), before);
  EXPECT_THROW(Call<bool>("WZSTAFF_UPDATESTFINITIALLIST", &smaller), EArgumentException);
}

}  // namespace
}  // namespace wz::test
