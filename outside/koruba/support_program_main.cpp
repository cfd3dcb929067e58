// Stand-in for the support service's menu ("KORUBA.exe") and agreement ("KORUSIN.exe") programs:
// each records its command line and exits with the code its answer file asks for (0: agreed).
// With [Answer] Attach=<database> it first attaches that database, as the real programs attach the
// company's files, waiting at most 30 s for its turn with the suite's other programs, and writes
// "<program file>.attached": "attached", or "waited" when its turn did not come.
#include <fstream>

#include "outside/stand_in/stand_in_program.h"
#include "platform/data/connection.h"
#include "platform/data/database_file_gate.h"
#include "platform/data/database_path.h"

namespace {

void AttachWhenAsked(const wz::standin::AnswerFile& answers) {
  const std::string database = answers.Value("Answer", "Attach", "");
  if (database.empty()) return;
  std::string result = "waited";
  if (auto turn = wz::DatabaseFileGate::TryEnter(wz::HostDatabasePath(wz::FromUtf8(database)), 30000)) {
    wz::TFDConnection c;
    c.SetDriverName(u"FB");
    c.Params().Add(u"Database=" + wz::FromUtf8(database));
    c.Params().Add(u"User_Name=SYSDBA");
    c.Open();
    result = "attached";
  }
  std::ofstream(wz::standin::ProgramPath() + ".attached") << result;
}

}  // namespace

int main(int argc, char** argv) {
  wz::standin::RecordCall(argc, argv);
  const wz::standin::AnswerFile answers = wz::standin::ProgramAnswers();
  AttachWhenAsked(answers);
  return answers.ExitCode();
}
