// Two programs of one suite on one company, each a process of its own loading the library copy as
// a host does: calls alternating (each call's time, its wait for the other included, and the calls
// per second of both together, beside one process alone), and the way in past a holder that sits
// idle with its files attached (WZ_OPENDB of a second program, beside the same opening alone; the
// difference is the handover). The workers are this program started again with a role, so that
// the measuring process never loads the engine.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/wzsuite/suite_setup.h"
#include "wzeinfo/schema_updater.h"
#include "wzeinfo/staff_records.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kCompany = 1;
std::string gSelf;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// ---- the workers

template <class F>
F Sym(void* h, const char* name) {
  auto f = reinterpret_cast<F>(::dlsym(h, name));
  if (!f) throw std::runtime_error(name);
  return f;
}

std::string Line() {
  char buf[256];
  return std::fgets(buf, sizeof buf, stdin) ? std::string(buf) : std::string();
}

// Roles: "create" makes the sample company; "calls N" opens it and, after a line on its input,
// reads the first employee N times, printing each call's microseconds; "hold" opens it, makes one
// call, prints "ready" and sits idle until its input closes; "open" loads the library, prints
// "ready" and, after a line, prints the microseconds of its WZ_OPENDB.
int Worker(const std::string& role, int argc, char** argv) {
  const std::string root = std::getenv("WZ_SUITE_ROOT");
  wzsuite::SuiteSetup paths(root);
  if (role == "create") {
    void* updater = ::dlopen(paths.UpdaterCopy().c_str(), RTLD_NOW | RTLD_LOCAL);
    Sym<decltype(&Wz2CreateComDB)>(updater, "Wz2CreateComDB")(wzsuite::kProgramFolder);
    return Sym<decltype(&Wz2CreateCompany)>(updater, "Wz2CreateCompany")(wzsuite::kProgramFolder, kCompany, u"見本商事",
                                                                        1)
               ? 0
               : 1;
  }
  void* lib = ::dlopen(paths.LibraryCopy().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) throw std::runtime_error(::dlerror());
  auto open = Sym<void (*)(int32_t, int32_t)>(lib, "WZ_OPENDB");
  auto get = Sym<bool (*)(int32_t, wz::TWZ_STAFF_Rec*)>(lib, "WZSTAFF_GETSTAFFREC");
  wz::TWZ_STAFF_Rec rec;
  if (role == "open") {
    std::printf("ready\n");
    std::fflush(stdout);
    Line();
    const auto start = Clock::now();
    open(kCompany, 0);
    std::printf("%.0f\n", Micros(Clock::now() - start));
  } else if (role == "hold") {
    open(kCompany, 0);
    get(1, &rec);
    std::printf("ready\n");
    std::fflush(stdout);
    while (!Line().empty()) {
    }
  } else if (role == "calls") {
    const int n = argc > 2 ? std::atoi(argv[2]) : 100;
    open(kCompany, 0);
    std::printf("ready\n");
    std::fflush(stdout);
    Line();
    for (int i = 0; i < n; ++i) {
      const auto start = Clock::now();
      get(1, &rec);
      std::printf("%.0f\n", Micros(Clock::now() - start));
    }
  }
  std::fflush(stdout);
  Sym<void (*)()>(lib, "WZ_CLOSEDB")();
  Sym<void (*)()>(lib, "Shutdown")();
  return 0;
}

// ---- the measuring side

// A worker with its input and output on pipes.
class WorkerProcess {
public:
  explicit WorkerProcess(std::vector<std::string> args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    args.insert(args.begin(), {gSelf, "--worker"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&FPid, gSelf.c_str(), &fa, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("spawn");
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    FIn = in[1];
    FOut = ::fdopen(out[0], "r");
  }
  ~WorkerProcess() {
    Close();
    int status;
    ::waitpid(FPid, &status, 0);
    std::fclose(FOut);
  }
  std::string Read() {
    char buf[256];
    return std::fgets(buf, sizeof buf, FOut) ? std::string(buf) : std::string();
  }
  void Go() { (void)!::write(FIn, "go\n", 3); }
  void Close() {
    if (FIn >= 0) ::close(FIn);
    FIn = -1;
  }

private:
  pid_t FPid = -1;
  int FIn = -1;
  FILE* FOut = nullptr;
};

class Suite {
public:
  static Suite& Get() {
    static Suite suite;
    return suite;
  }
  Suite() {
    std::string templ = (std::filesystem::temp_directory_path() / "wzhandover-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    FRoot = templ;
    ::setenv("WZ_SUITE_ROOT", FRoot.c_str(), 1);
    FSetup = std::make_unique<wzsuite::SuiteSetup>(FRoot);
    WorkerProcess create({"create"});
  }
  ~Suite() {
    FSetup.reset();
    std::error_code ec;
    std::filesystem::remove_all(FRoot, ec);
  }

private:
  std::string FRoot;
  std::unique_ptr<wzsuite::SuiteSetup> FSetup;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// state.range(0) processes each reading the first employee 200 times, all started at once.
void BM_CallsOfProcessesAtOnce(benchmark::State& state) {
  Suite::Get();
  constexpr int kCalls = 200;
  std::vector<double> all;
  double calls = 0, seconds = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<WorkerProcess>> workers;
    for (int i = 0; i < state.range(0); ++i) workers.push_back(std::make_unique<WorkerProcess>(std::vector<std::string>{"calls", std::to_string(kCalls)}));
    for (auto& w : workers) w->Read();  // ready
    const auto start = Clock::now();
    for (auto& w : workers) w->Go();
    for (auto& w : workers)
      for (int i = 0; i < kCalls; ++i) all.push_back(std::stod(w->Read()) / 1000.0);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(took);
    calls += kCalls * static_cast<double>(state.range(0));
    seconds += took;
  }
  state.counters["calls_per_s"] = calls / seconds;
  state.counters["call_ms_median"] = Percentile(all, 0.5);
  state.counters["call_ms_p90"] = Percentile(all, 0.9);
  state.counters["call_ms_max"] = Percentile(all, 1.0);
}

// WZ_OPENDB of a program alone (range 0) or beside a holder sitting idle with its files (range 1).
void BM_OpenBesideAnIdleHolder(benchmark::State& state) {
  Suite::Get();
  std::vector<double> took;
  for (auto _ : state) {
    std::unique_ptr<WorkerProcess> holder;
    if (state.range(0) == 1) {
      holder = std::make_unique<WorkerProcess>(std::vector<std::string>{"hold"});
      holder->Read();  // ready: its files attached, idle
    }
    WorkerProcess opener({"open"});
    opener.Read();
    opener.Go();
    const double us = std::stod(opener.Read());
    state.SetIterationTime(us / 1e6);
    took.push_back(us / 1000.0);
  }
  state.counters["open_ms_median"] = Percentile(took, 0.5);
}

BENCHMARK(BM_CallsOfProcessesAtOnce)->Arg(1)->Arg(2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBesideAnIdleHolder)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gSelf = std::filesystem::canonical("/proc/self/exe").string();
  if (argc > 1 && std::string(argv[1]) == "--worker") {
    try {
      return Worker(argv[2], argc - 1, argv + 1);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
