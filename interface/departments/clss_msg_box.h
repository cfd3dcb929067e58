#pragma once
// The department writer's three message boxes, shown modally on the host's thread with the
// database let go (DatabaseHandsOff: no transaction may be open).
namespace wz {

enum class TClssMsgBox { Updated, Confirm, Reset };

// True when the first button ("ＯＫ" or "はい") closed the box.
bool ShowClssMsgBox(TClssMsgBox box);

}  // namespace wz
