// Stand-in for the support service's menu ("KORUBA.exe") and agreement ("KORUSIN.exe") programs:
// each records its command line and exits with the code its answer file asks for (0: agreed).
#include "outside/stand_in/stand_in_program.h"

int main(int argc, char** argv) {
  wz::standin::RecordCall(argc, argv);
  return wz::standin::ProgramAnswers().ExitCode();
}
