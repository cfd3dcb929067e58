// What loading the library sets up: the system kind of the installed edition.
#include <gtest/gtest.h>

#include "foundation/environment/product_context.h"
#include "foundation/system/common_folder.h"
#include "interface/company/company_opener.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_proc.h"
#include "interface/exports/library_lifecycle.h"
#include "interface/link/link_system.h"
#include "records/staff/staff_proc.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

// Loads and unloads the library in this process once per edition kind, and checks the system kind
// and internal-control flag that loading derives from it. Each round holds the edition, rebuilds
// the product context and drops the common folder before loading, so that nothing from the
// previous round answers for the next.
class LibraryLoadTest : public CompanySuiteTest {};

TEST_F(LibraryLoadTest, SystemKindAndInternalControlFromTheEditionKind) {
  struct Case {
    uint8_t edition;
    int32_t sysKind;
    bool itlCtrl;
  } cases[] = {{0, 0, false},  {2, 1, false}, {7, 2, true},  {12, 3, false},
               {15, 4, false}, {18, 5, true}, {25, 0, false}};
  for (const Case& c : cases) {
    HoldEditionKind(c.edition);
    InitProductContext();
    TaaCommonFolder::FreeObject();  // as in a fresh process, where loading comes first
    LibraryLoad();
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE(DMWZInfo_Main, nullptr);
    EXPECT_EQ(DMWZInfo_Main->SysKind(), c.sysKind) << int(c.edition);
    EXPECT_EQ(DMWZInfo_Main->IsItlCtrlSys(), c.itlCtrl) << int(c.edition);
    EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), -1);
    EXPECT_FALSE(DMWZInfo_MainDB->IsDBOpen());
    EXPECT_NE(DMWZInfo_StaffProc, nullptr);
    EXPECT_TRUE(GetCommonFolder()->InheritsFromName(u"TaaCommonFolder"));
    LibraryUnload();
    // Unloading must clear the globals: a pointer left over here would satisfy the next round's
    // not-null checks even if that load had created nothing.
    EXPECT_EQ(DMWZInfo_Main, nullptr);
    EXPECT_EQ(DMWZInfo_ETC, nullptr);
    EXPECT_EQ(DMWZInfo_ClssProc, nullptr);
    EXPECT_EQ(DMWZInfo_StaffProc, nullptr);
  }
}

}  // namespace
}  // namespace wz::test
