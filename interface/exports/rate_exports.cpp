// The rate-table and premium exports. The three that load many tables hold named connections to
// the common and the company file for the length of the call.
#include "wzeinfo/rate_exports.h"
#include "dbaccess/fb_connect.h"
#include "interface/company/company_state.h"
#include "platform/data/database_path.h"
#include "records/rates/tbl_ctrl.h"

using namespace wz;

namespace {

// One attachment per file for the whole call; dropped on every path.
class TInfoConnections {
public:
  TInfoConnections() {
    TInfoConnectionTarget target;
    target.SysKind = DMWZInfo_Main->SysKind();
    // On a server kind the three paths are left as constructed and only SysKind is given.
    if (!TDMWZInfo_Main::IsServerKind(target.SysKind)) {
      target.AppPath = HostProgramFolder();
      target.ComDBPath = DMWZInfo_Main->ComDBPath();
      target.NowDBPath = DMWZInfo_Main->NowDBPath();
    }
    try {
      OpenInfoConnections(true, true, target, FCom, FKan);
    } catch (...) {
      // A constructor that throws does not get its destructor run, so what was opened before the
      // failure has to be freed here. Otherwise one opened connection would miss
      // FreeInfoConnections when the other fails.
      FreeInfoConnections(FCom, FKan);
      throw;
    }
  }
  ~TInfoConnections() { FreeInfoConnections(FCom, FKan); }
  TInfoConnections(const TInfoConnections&) = delete;
  TInfoConnections& operator=(const TInfoConnections&) = delete;

private:
  std::unique_ptr<TFBConnectCom> FCom;
  std::unique_ptr<TFBConnectKan> FKan;
};

// Both directions carry the raw value unchanged, without rounding or scaling.
TWzCurrency ToHost(Currency c) { return TWzCurrency{c.Raw()}; }
Currency FromHost(TWzCurrency c) { return Currency::FromRaw(c.Raw); }

}  // namespace

extern "C" {

void WZ_LOADTBL(void) { DMWZInfo_Main->LoadTbl(); }
void WZ_UNLOADTBL(void) { DMWZInfo_Main->UnLoadTbl(); }

TTblCtrl* WZ_TBLCTRL(void) {
  TInfoConnections connections;
  // The pointer is fetched while the connections are held and returned after they are dropped, so
  // the host uses the table object without them.
  return DMWZInfo_Main->TblCtrl();
}

TTblCtrl* WZ_SECTBLCTRL(int32_t secID) {
  TInfoConnections connections;
  return DMWZInfo_Main->SecTblCtrl(secID);
}

int32_t WZ_THIKAZEICTRL(uint8_t tw, TssDate* TargetYMD, TWzCurrency Kyori) {
  // Only the two known ways pass; another byte becomes twUnknown, so the library gets no value
  // outside these three.
  TTukinWay way = tw == twCar ? twCar : tw == twTrain ? twTrain : twUnknown;
  return DMWZInfo_Main->THikazeiCtrl(way, TargetYMD, FromHost(Kyori));
}

TWzCurrency WZ_KIKINPREMIUM(bool IsNewRate, bool IsNewTbl, int32_t Houshuu, uint8_t ShahoAssort,
                            TssDate* targetSIDate) {
  // A category outside the list counts as unknown, which takes the general rate.
  TShahoAssort assort = ShahoAssort <= saKMember ? static_cast<TShahoAssort>(ShahoAssort) : saUnknown;
  return ToHost(DMWZInfo_Main->KikinPremium(IsNewRate, IsNewTbl, Houshuu, assort, targetSIDate));
}

TWzCurrency WZ_KAIGOPREMIUM(bool IsNewRate, bool IsNewTbl, int32_t Houshuu, TWzCurrency KenpoRate,
                            int32_t AutoKenpoGaku, bool Is50c51u, TssDate* targetSIDate) {
  // KenpoRate comes as the host's raw currency, while Houshuu and AutoKenpoGaku are whole numbers.
  return ToHost(DMWZInfo_Main->KaigoPremium(IsNewRate, IsNewTbl, Houshuu, FromHost(KenpoRate), AutoKenpoGaku, Is50c51u,
                                            targetSIDate));
}

TWzCurrency WZ_SECKKENPOPREMIUM(int32_t SecId, bool IsNewRate, bool IsNewTbl, int32_t pay, TssDate* targetSIDate) {
  TInfoConnections connections;
  // `pay` is a whole number converted by value, not through FromHost: 300000 means an amount of
  // 300000, not a raw value of 300000. The premium is calculated and converted before the
  // connections are dropped.
  return ToHost(DMWZInfo_Main->SecKKenpoPremium(SecId, IsNewRate, IsNewTbl, Currency(pay), targetSIDate));
}

bool WZ_ISNEWNOWRATE(void) { return DMWZInfo_Main->IsNewNowRate(); }
// This export and the next hand the library's date pointer to the host as it is, without a copy.
TssDate* WZ_SHAHOSEKOUDATENOW(void) { return DMWZInfo_Main->ShahoSekouDateNow(); }
TssDate* WZ_TOSHAHOSEKOUDATENOW(TssDate* NowSekouDt) { return DMWZInfo_Main->ToShahoSekouDateNow(NowSekouDt); }
bool WZ_ISDSPSECKKENPO(void) { return DMWZInfo_Main->IsDspSecKKenpo(); }
bool WZ_ISSHAHOADJUST(void) { return DMWZInfo_Main->IsShahoAdjust(); }

}  // extern "C"
