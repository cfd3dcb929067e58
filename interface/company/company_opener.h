#pragma once
// Opens a client company for the hosts: selects it, lets the schema updater bring the databases up
// to the program's version, remembers the company as open when that succeeded, and has the
// department object load the company's defaults.
#include <cstdint>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"

namespace wz {

class TDMWZInfo_MainDB : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_MainDB, TWzClassBase)

public:
  TDMWZInfo_MainDB() = default;
  ~TDMWZInfo_MainDB() override;

  void OpenDB(int32_t kanyoCD, int32_t groupCD);
  void CloseDB();
  // Whether a company is open now: the last open's schema check succeeded and no close followed.
  bool IsDBOpen() const { return SVKanyoCD != -1; }
  bool LevelUpDB(int32_t kanyoCD);
  void StartTran();
  void CommitTran();
  void RollBackTran();
  bool IsInTransaction();

  int32_t OpenKanyoCD() const { return SVKanyoCD; }
  bool IsLoadDB() const { return FIsLoadDB; }

  // "%.4d%.2d%s" of the program version; empty when there is none.
  static String ProgramVersionText();

private:
  int32_t SVKanyoCD = -1;
  bool FIsLoadDB = false;
};

extern TDMWZInfo_MainDB* DMWZInfo_MainDB;

}  // namespace wz
