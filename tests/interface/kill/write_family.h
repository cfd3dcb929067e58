#pragma once
// A family of library writes as the kill harness drives it: the calls of one round in order, the
// counts that show how far the writes went, and what must hold in the company whatever the moment
// the writing process died.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "interface/staff_host_fixture.h"

namespace wz::test {

// Raised in a child when a call answers False: the call, sent to the test as the child's last line.
struct CallFailed {
  std::string what;
};
inline void Check(bool ok, const std::string& what) {
  if (!ok) throw CallFailed{what + " answered False"};
}

// Raised by a step that has nothing left to write (every deletable employee gone): the writer then
// sits idle, as after its last call, until it is killed.
struct NothingLeftToWrite {};

struct TWriteStep {
  const char* name;
  // The step's call; n counts the rounds, so that each round writes values of its own.
  std::function<void(StaffHost&, int32_t n)> call;
};

struct TWriteFamily {
  const char* name;
  int kills;
  // Queries of one number each: every completed step moves them by the same amounts each round.
  std::vector<String> counts;
  // Tables with history by pay generation: each closed row has its successor (BEGINNO = the closed
  // row's EXTRACTNO) and an ID has one current row at most.
  std::vector<String> history;
  // KDN_DB.INI keys ("SECTION/KEY") that must be there, whole, after every kill.
  std::vector<String> iniKeys;
  // Once, with the company open, before the first writer.
  std::function<void(StaffHost&)> prepare;
  // A pay date is closed before each writer, so that its first changes keep history rows.
  bool newGeneration;
  std::vector<TWriteStep> steps;
  // What else must hold, with the company open again after a kill; an empty text when it does.
  std::function<std::string(StaffHost&)> check;
};

const std::vector<TWriteFamily>& WriteFamilies();

inline void PrintTo(const TWriteFamily& family, std::ostream* out) { *out << family.name; }

}  // namespace wz::test
