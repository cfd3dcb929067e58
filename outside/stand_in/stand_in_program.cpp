#include "outside/stand_in/stand_in_program.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/io/shared_memory.h"
#include "platform/rtl/string.h"

namespace wz::standin {
namespace {

// "12.5" -> 125000; "-0.0001" -> -1. Whole text only; anything else gives 0.
int64_t CurrencyRaw(const std::string& text) {
  std::string s = text;
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t dot = s.find('.');
  std::string whole = s.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  // Exactly four decimals make the joined digits a count of ten-thousandths: 12.5 gives 12 and
  // 5000. Further decimals are cut, so 1.23456 gives 12345.
  frac.resize(4, '0');
  int64_t raw = 0;
  for (char c : whole + frac) {
    if (c < '0' || c > '9') return 0;
    raw = raw * 10 + (c - '0');
  }
  return negative ? -raw : raw;
}

}  // namespace

std::string ProgramPath() {
  std::vector<char> buffer(4096);
  // readlink adds no terminator, so the text is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

void RecordCall(int argc, char** argv) {
  std::ofstream out(ProgramPath() + ".calls", std::ios::app | std::ios::binary);
  // The program name is left out. A call without arguments still adds an empty line, so lines and
  // calls match in number.
  for (int i = 1; i < argc; ++i) out << (i > 1 ? "\t" : "") << argv[i];
  out << '\n';
}

AnswerFile ProgramAnswers() { return AnswerFile(ProgramPath() + ".answer.ini"); }

void ApplyBlockValues(uint8_t* block, const std::vector<BlockField>& fields, const AnswerFile& answers) {
  for (const auto& [key, value] : answers.Section("Block")) {
    // Keys that match no field name are ignored. The values are copied bytewise, so a field's
    // offset need not be aligned.
    for (const BlockField& f : fields) {
      if (key != f.Name) continue;
      uint8_t* at = block + f.Offset;
      switch (f.Kind) {
        case FieldKind::Int32: {
          const int32_t v = std::atoi(value.c_str());
          std::memcpy(at, &v, sizeof v);
          break;
        }
        case FieldKind::Word: {
          const uint16_t v = static_cast<uint16_t>(std::atoi(value.c_str()));
          std::memcpy(at, &v, sizeof v);
          break;
        }
        // Only a nonzero number sets the flag; the word "true" reads as 0.
        case FieldKind::Boolean: *at = std::atoi(value.c_str()) != 0 ? 1 : 0; break;
        case FieldKind::Currency: {
          const int64_t v = CurrencyRaw(value);
          std::memcpy(at, &v, sizeof v);
          break;
        }
        case FieldKind::Text: {
          const std::u16string text = FromUtf8(value);
          // Clearing the field first removes the rest of a longer old text and leaves a
          // terminator: with Chars 8, at most 7 characters are copied. Chars must be at least 1.
          std::memset(at, 0, f.Chars * sizeof(char16_t));
          std::memcpy(at, text.data(), std::min(text.size(), f.Chars - 1) * sizeof(char16_t));
          break;
        }
      }
    }
  }
}

void SaveReceivedBlock(const uint8_t* block, size_t size) {
  std::ofstream out(ProgramPath() + ".block", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(block), static_cast<std::streamsize>(size));
}

void WaitWhileHeld() {
  const std::string hold = ProgramPath() + ".hold";
  // Waits while the hold file exists, but no longer than 600 steps of 100 ms, about a minute.
  for (int i = 0; i < 600 && ::access(hold.c_str(), F_OK) == 0; ++i) ::usleep(100 * 1000);
}

int RunEntryProgram(int argc, char** argv, const char16_t* blockName, size_t blockSize, size_t resultOffset,
                    const std::vector<BlockField>& fields) {
  RecordCall(argc, argv);
  WaitWhileHeld();
  // Read after the wait, so answers may still be changed while the program is held.
  const AnswerFile answers = ProgramAnswers();
  TssSharedMemory memory(blockName, static_cast<int32_t>(blockSize));
  if (!memory.Lock(1000)) return 90;
  std::vector<uint8_t> block(blockSize);
  std::memcpy(block.data(), memory.Address(), blockSize);
  // Saved before the answers are applied, so the file shows the block as the caller handed it
  // over.
  SaveReceivedBlock(block.data(), blockSize);
  ApplyBlockValues(block.data(), fields, answers);
  const uint16_t result = static_cast<uint16_t>(std::atoi(answers.Value("Answer", "Result", "0").c_str()));
  // Written after the fields, so the result wins over a field at the same offset. Two bytes must
  // fit at resultOffset.
  std::memcpy(block.data() + resultOffset, &result, sizeof result);
  // The finished block goes back in one copy while the lock is still held.
  std::memcpy(memory.Address(), block.data(), blockSize);
  memory.UnLock();
  return answers.ExitCode();
}

}  // namespace wz::standin
