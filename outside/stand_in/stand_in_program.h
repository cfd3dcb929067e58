#pragma once
// What every stand-in program of the suite's outside programs shares: it records how it was
// started, and takes its answers from a settings file of its own, both beside the program file.
//   "<program file>.calls"       one line per start: the arguments, UTF-8, joined by a tab
//   "<program file>.answer.ini"  [Answer] ExitCode=N (default 0) and Result=N, [Block] field=value
// Tests write the settings file before the library starts the program and read the record after.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/support/answer_file.h"

namespace wz::standin {

// Host path of the running program file.
std::string ProgramPath();

// The answer file of the running program, "<program file>.answer.ini".
AnswerFile ProgramAnswers();

// Appends the arguments after the program name to "<program file>.calls".
void RecordCall(int argc, char** argv);

// One field of a fixed-layout block that a test may change by its name.
enum class FieldKind { Int32, Word, Boolean, Currency, Text };
struct BlockField {
  const char* Name;
  size_t Offset;
  FieldKind Kind;
  size_t Chars = 0;  // Text: characters with the terminator
};

// A field of Block by its member name; texts carry their size in characters.
#define WZ_BLOCK_FIELD(Block, name, kind) \
  ::wz::standin::BlockField { #name, offsetof(Block, name), kind, 0 }
#define WZ_BLOCK_TEXT(Block, name) \
  ::wz::standin::BlockField { #name, offsetof(Block, name), ::wz::standin::FieldKind::Text, sizeof(Block::name) / 2 }

// Writes every [Block] value of the answer file into the block; unknown names are ignored.
// Currency values are decimal text with up to four decimals; texts are cut and terminated.
void ApplyBlockValues(uint8_t* block, const std::vector<BlockField>& fields, const AnswerFile& answers);

// Writes bytes to "<program file>.block": the block as the program received it.
void SaveReceivedBlock(const uint8_t* block, size_t size);

// While "<program file>.hold" exists (at most a minute), the program keeps running without going
// on, so that a test can look at its caller meanwhile.
void WaitWhileHeld();

// The whole run of an entry program: record the call, wait while held, read the named block
// (locked at most 1000 ms), keep what arrived, apply the test's values and Result, write the block
// back.
int RunEntryProgram(int argc, char** argv, const char16_t* blockName, size_t blockSize, size_t resultOffset,
                    const std::vector<BlockField>& fields);

}  // namespace wz::standin
