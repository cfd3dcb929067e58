// exit N | sleep MS | spin MS | write FILE ARG... (the arguments joined by "|" into FILE, relative
// to the working folder); any other first argument: all arguments joined into "opened.txt"
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 99;
  const std::string what = argv[1];
  if (what != "exit" && what != "sleep" && what != "spin" && what != "write") {
    std::ofstream out("opened.txt");
    for (int i = 1; i < argc; ++i) out << (i > 1 ? "|" : "") << argv[i];
    return 0;
  }
  if (argc < 3) return 99;
  if (what == "exit") return std::atoi(argv[2]);
  const auto ms = std::chrono::milliseconds(std::atoi(argv[2]));
  if (what == "sleep") {
    std::this_thread::sleep_for(ms);
    return 0;
  }
  if (what == "spin") {
    const auto end = std::chrono::steady_clock::now() + ms;
    volatile unsigned long n = 0;
    while (std::chrono::steady_clock::now() < end) n = n + 1;
    return 0;
  }
  if (what == "write") {
    std::ofstream out(argv[2]);
    for (int i = 3; i < argc; ++i) out << (i > 3 ? "|" : "") << argv[i];
    return out.good() ? 0 : 98;
  }
  return 97;
}
