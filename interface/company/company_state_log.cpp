// The logged-in user of the operation log and the entries the hosts write.
#include <cstring>

#include "interface/company/company_state.h"
#include "interface/company/operation_log.h"
#include "interface/company/user_blocks.h"

namespace wz {
namespace {

// The shared block starts with the 4-byte user id; the name follows at offset 4.
constexpr int32_t kLogBlockSize = 184;
constexpr size_t kLogBlockNameOffset = 4;
constexpr size_t kLogUserNameChars = 21;

}  // namespace

void TDMWZInfo_Main::SetLogUser(int32_t& id, String& name) {
  // These values stay when no company is selected: INT32_MIN and an empty name stand for no user.
  id = INT32_MIN;
  name.clear();
  if (FNowKanyoCD == -1) return;
  // The group code takes part in the block's name on kind 5 only; other kinds pass -1.
  const std::vector<uint8_t> block =
      CopyUserBlock(GetLogMemoryName(FNowKanyoCD, FWZ4UserID, FSysKind == 5 ? FGroupCD : -1), kLogBlockSize);
  int32_t blockID = 0;
  std::memcpy(&blockID, block.data(), sizeof blockID);
  id = blockID;
  name = UserBlockText(block, kLogBlockNameOffset, kLogUserNameChars);
}

void TDMWZInfo_Main::LogWrite(TAllMenuNo logMenuNo, const String& note) {
  int32_t id = 0;
  String name;
  // Read again for each entry, so a changed login shows in the next one.
  SetLogUser(id, name);
  WriteKanyoLog(logMenuNo, NowDBPath(), id, note, name);
}

}  // namespace wz
