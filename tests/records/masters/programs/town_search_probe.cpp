// Searches one address in a company's towns again and again, as an address form does: the search
// is prepared (TOWN.CSV written), the user types for a moment, then the address is searched.
// Arguments: suite root, company database, common database, temporary folder, address, the town ID
// expected, the number of rounds. Exit 0 when every round found exactly that town, 1 otherwise.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "platform/win/path_mapper.h"
#include "records/masters/town_search.h"

int main(int argc, char** argv) {
  using namespace wz;
  if (argc != 8) return 2;
  PathMapper::SetSuiteRoot(argv[1]);
  const String address[] = {FromUtf8(argv[5])};
  const int32_t expected = std::atoi(argv[6]);
  const int rounds = std::atoi(argv[7]);
  int wrong = 0;
  try {
    for (int i = 0; i < rounds; ++i) {
      TTownSearchCtrl ctrl(FromUtf8(argv[2]), FromUtf8(argv[3]), FromUtf8(argv[4]));
      ctrl.InitSearchTown(address, true);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      bool right = false;
      ctrl.DoSearchTown(address, [&](TSearchedTownList& found, TSearchedTownList&, bool) {
        right = found.Count() == 1 && found.GetObject(0)->ID.AsInteger() == expected;
      });
      if (!right) ++wrong;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 3;
  }
  if (wrong > 0) std::cerr << wrong << " of " << rounds << " rounds found another town\n";
  return wrong == 0 ? 0 : 1;
}
