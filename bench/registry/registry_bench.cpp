// Registry calls against a hive of 40,000 sibling keys: a read of one key's value, and a write
// (which writes the whole hive back), each a full transaction as a program makes it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/win/path_mapper.h"
#include "platform/win/registry.h"

using namespace wz;

namespace {

constexpr int kSiblings = 40000;

class Hive {
public:
  Hive() {
    std::string templ = "/tmp/wzbench-registry-XXXXXX";
    FRoot = ::mkdtemp(templ.data());
    PathMapper::SetSuiteRoot(FRoot);
    std::string text = "WZREG 1\n";
    for (int i = 0; i < kSiblings; ++i) text += "K Many\\\\Key" + std::to_string(i) + "\nV 4 01000000 v\n";
    std::filesystem::create_directories(FRoot + "/registry");
    FILE* f = std::fopen((FRoot + "/registry/HKEY_CURRENT_USER.reg").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ~Hive() {
    std::error_code ec;
    std::filesystem::remove_all(FRoot, ec);
  }

private:
  std::string FRoot;
};

void BM_ReadOneOfManySiblings(benchmark::State& state) {
  Hive hive;
  int i = 0;
  for (auto _ : state) {
    TRegistry reg;
    reg.OpenKey(u"\\Many\\Key" + AsciiToString(std::to_string(i++ % kSiblings)), false);
    benchmark::DoNotOptimize(reg.ReadInteger(u"v"));
  }
}
BENCHMARK(BM_ReadOneOfManySiblings)->Unit(benchmark::kMicrosecond);

void BM_WriteOneOfManySiblings(benchmark::State& state) {
  Hive hive;
  int i = 0;
  for (auto _ : state) {
    TRegistry reg;
    reg.OpenKey(u"\\Many\\Key" + AsciiToString(std::to_string(i % kSiblings)), false);
    reg.WriteInteger(u"v", i++);
  }
}
BENCHMARK(BM_WriteOneOfManySiblings)->Unit(benchmark::kMillisecond);

}  // namespace
