// Two programs of one suite on one company, each a process of its own loading the library copy as
// a host does: calls of both at once (each call's time, its wait for the other included, and the
// calls per second of both together, beside one process alone); the handover, from the end of the
// holder's call (or, for an idle holder, from the waiter's arrival) to the moment the waiter has the
// suite's database gate; an idle holder letting go with nobody waiting; and the way in past a holder
// that sits idle (WZ_OPENDB of a second program, beside the same opening alone). The workers are
// this program started again with a role, so that the measuring process never loads the engine.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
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
#include <thread>
#include <vector>

#include "platform/data/database_file_gate.h"
#include "platform/win/kernel_object.h"
#include "platform/win/path_mapper.h"
#include "tools/wzsuite/suite_setup.h"
#include "wzeinfo/schema_updater.h"
#include "wzeinfo/staff_records.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kCompany = 1;
std::string gSelf;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
// The steady clock is the system's monotonic clock, the same in every process of the machine.
long long Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

std::string CompanyHostPath() {
  return wz::PathMapper::ToHost(wz::String(wzsuite::kProgramFolder) + u"\\DB\\001\\WZDT001.QDB");
}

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
// reads the first employee N times, printing each call's microseconds; "loop N" opens it, makes one
// call, prints "ready" and, after a line, reads the first employee N times, printing the clock when
// each call has returned; "hold" opens it, makes one call, prints "ready" with the clock when that
// call returned, and sits idle until its input closes; "enter" prints "ready" and, after a line,
// prints the clock, takes the suite's database gate as an attaching program would and prints the
// clock again; "free" prints "ready" and, after a line, prints the clock once no process holds the
// gate; "open" loads the library, prints "ready" and, after a line, prints the microseconds of its
// WZ_OPENDB.
// The measuring process laid the suite out and holds it (the edition block with it); a worker
// must not lay it out again: it would rewrite libraries that the other workers have loaded.
int Worker(const std::string& role, int argc, char** argv) {
  const std::string program = wz::PathMapper::ToHost(wzsuite::kProgramFolder);
  auto ready = [](const std::string& tail = std::string()) {
    std::printf("ready%s\n", tail.c_str());
    std::fflush(stdout);
  };
  if (role == "create") {
    void* updater = ::dlopen((program + "/WZ2DBUPD.DLL").c_str(), RTLD_NOW | RTLD_LOCAL);
    Sym<decltype(&Wz2CreateComDB)>(updater, "Wz2CreateComDB")(wzsuite::kProgramFolder);
    return Sym<decltype(&Wz2CreateCompany)>(updater, "Wz2CreateCompany")(wzsuite::kProgramFolder, kCompany, u"見本商事",
                                                                        1)
               ? 0
               : 1;
  }
  if (role == "enter") {
    ready();
    Line();
    std::printf("%lld\n", Now());
    auto gate = wz::DatabaseFileGate::Enter(CompanyHostPath());
    std::printf("%lld\n", Now());
    return 0;
  }
  if (role == "free") {
    // Asks the lock file without queuing for it, so that a holder is not told of a waiter.
    const int fd = ::open(wz::MapKernelObjectName(u"databases", "dbopen").lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ready();
    Line();
    for (;;) {
      struct flock fl {};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      fl.l_start = 0;
      fl.l_len = 1;
      if (fd < 0 || (::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type == F_UNLCK)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("%lld\n", Now());
    return 0;
  }
  void* lib = ::dlopen((program + "/libwzeinfo.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) throw std::runtime_error(::dlerror());
  auto open = Sym<void (*)(int32_t, int32_t)>(lib, "WZ_OPENDB");
  auto get = Sym<bool (*)(int32_t, wz::TWZ_STAFF_Rec*)>(lib, "WZSTAFF_GETSTAFFREC");
  wz::TWZ_STAFF_Rec rec;
  const int n = argc > 2 ? std::atoi(argv[2]) : 100;
  if (role == "open") {
    ready();
    Line();
    const auto start = Clock::now();
    open(kCompany, 0);
    std::printf("%.0f\n", Micros(Clock::now() - start));
  } else if (role == "hold") {
    open(kCompany, 0);
    get(1, &rec);
    ready(" " + std::to_string(Now()));
    while (!Line().empty()) {
    }
  } else if (role == "calls" || role == "loop") {
    open(kCompany, 0);
    if (role == "loop") get(1, &rec);
    ready();
    Line();
    for (int i = 0; i < n; ++i) {
      const auto start = Clock::now();
      get(1, &rec);
      if (role == "loop")
        std::printf("%lld\n", Now());
      else
        std::printf("%.0f\n", Micros(Clock::now() - start));
      std::fflush(stdout);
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

// A number a worker printed; a worker that failed prints nothing, which ends the run with its cause.
double Number(const std::string& line) {
  try {
    return std::stod(line);
  } catch (const std::exception&) {
    throw std::runtime_error("a worker ended early (its error output says why)");
  }
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// state.range(0) processes each reading the first employee kCalls times, all started at once. Two
// processes calling without a pause hand the files over at the end of nearly every call, so each
// call then pays the database's opening and shutting again: few calls keep the run short.
void BM_CallsOfProcessesAtOnce(benchmark::State& state) {
  Suite::Get();
  constexpr int kCalls = 40;
  std::vector<double> all;
  double calls = 0, seconds = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<WorkerProcess>> workers;
    for (int i = 0; i < state.range(0); ++i)
      workers.push_back(std::make_unique<WorkerProcess>(std::vector<std::string>{"calls", std::to_string(kCalls)}));
    for (auto& w : workers) w->Read();  // ready
    const auto start = Clock::now();
    for (auto& w : workers) w->Go();
    for (auto& w : workers)
      for (int i = 0; i < kCalls; ++i) all.push_back(Number(w->Read()) / 1000.0);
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

// The handover, in milliseconds: range 0, from the end of the call of a holder calling in a loop
// to the waiter's entry; range 1, from the waiter's arrival to its entry past a holder sitting
// idle with its files attached; range 2, from an idle holder's last call to its letting go with
// nobody waiting (its idle time).
void BM_Handover(benchmark::State& state) {
  Suite::Get();
  std::vector<double> took;
  for (auto _ : state) {
    const int kind = static_cast<int>(state.range(0));
    // The other side is ready first, so that it starts at once once the holder is.
    WorkerProcess other({kind == 2 ? "free" : "enter"});
    other.Read();
    WorkerProcess holder(kind == 0 ? std::vector<std::string>{"loop", "100"} : std::vector<std::string>{"hold"});
    const std::string ready = holder.Read();
    double ms = 0;
    if (kind == 0) {
      holder.Go();
      holder.Read();  // a call has ended: the holder is calling
      other.Go();
      other.Read();
      const long long in = static_cast<long long>(Number(other.Read()));
      long long lastEnd = 0;
      for (std::string line; !(line = holder.Read()).empty();) {
        const long long end = static_cast<long long>(Number(line));
        if (end <= in) lastEnd = std::max(lastEnd, end);
      }
      ms = static_cast<double>(in - lastEnd) / 1000.0;
    } else if (kind == 1) {
      other.Go();
      const double arrived = Number(other.Read());
      ms = (Number(other.Read()) - arrived) / 1000.0;
    } else {
      other.Go();
      ms = (Number(other.Read()) - Number(ready.substr(ready.find(' ') + 1))) / 1000.0;
    }
    holder.Close();
    state.SetIterationTime(ms / 1000.0);
    took.push_back(ms);
  }
  state.counters["handover_ms_median"] = Percentile(took, 0.5);
  state.counters["handover_ms_max"] = Percentile(took, 1.0);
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
    const double us = Number(opener.Read());
    state.SetIterationTime(us / 1e6);
    took.push_back(us / 1000.0);
  }
  state.counters["open_ms_median"] = Percentile(took, 0.5);
}

BENCHMARK(BM_CallsOfProcessesAtOnce)->Arg(1)->Arg(2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Handover)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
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
