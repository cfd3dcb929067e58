// The link system's flags of a company.
#include "dbaccess/field_values.h"
#include "dbaccess/number_routines.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/link/kdn_files.h"
#include "platform/rtl/format.h"

namespace wz {

using namespace WZInfo_Func;

int32_t TDMWZInfo_Main::GetLinkVersion() { return StrToIntOrZero(ReadKdnSysIni(u"CONTROL", u"LINK_VERSION")); }

bool TDMWZInfo_Main::IsNeedUpdate(int32_t kanyoCD) { return ReadKdnDbIni(kanyoCD, u"CONTROL", u"KDN_UPDATE") == u"1"; }

void TDMWZInfo_Main::SetNeedUpdate(int32_t kanyoCD) { WriteKdnDbIni(kanyoCD, u"CONTROL", u"KDN_UPDATE", u"1"); }

void TDMWZInfo_Main::ReSetNeedUpdate(int32_t kanyoCD) {
  WriteKdnDbIni(kanyoCD, u"CONTROL", u"KDN_UPDATE", u"0");
  try {
    auto q =
        NewQuery(NowDBPath(),
                 {Format(u"update %s set %s = '%s' where %s = '%s'", u"STKIHON", u"UPDKDN", u"2", u"UPDKDN", u"1")});
    q->ExecSQL();
  } catch (const std::exception&) {
    // The link system takes the employees again next time; the flag stays reset.
  }
}

}  // namespace wz
