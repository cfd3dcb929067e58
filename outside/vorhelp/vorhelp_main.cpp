// Stand-in for the suite's help viewer: it records its command line and ends; a real viewer would
// show the PDF at the bookmark, or close the window of the system name given with "/Close".
#include "outside/stand_in/stand_in_program.h"

int main(int argc, char** argv) {
  wz::standin::RecordCall(argc, argv);
  return wz::standin::ProgramAnswers().ExitCode();
}
