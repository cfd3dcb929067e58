/*
 * Calls the exports one after another in a host started without a server and pins what each gives
 * there: null declarations, a zero load time, false answers and one exception. The host has to be
 * started before the first call.
 */
#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "tests/interface/user_host.h"
#include "wzeinfo/errors.h"
#include "wzeinfo/exclude_exports.h"

namespace wz {
namespace {

class ExcludeExportsTest : public test::UserHostTest {};

// On the embedded kinds the fourteen exports answer without any server; the duplicate test alone
// is made and fails, as no connection has the company file's name.
TEST_F(ExcludeExportsTest, OnTheFirebirdKindsTheExportsAnswerWithoutAServer) {
  StartHost(0);
  using Declare3 = TExcludeUserDll* (*)(int32_t, int32_t, int32_t);
  // The template argument spells the signature the export is called through, so it has to agree
  // with the export's own declaration.
  EXPECT_EQ(Call<Declare3>("WZ_DECLAREUSEDATA", 1, 2, 3), nullptr);
  EXPECT_EQ(Call<TExcludeUserDll* (*)(int32_t, int32_t)>("WZ_DECLAREEXECPROCESS", 10000, 0), nullptr);
  EXPECT_EQ(Call<TExcludeUserDll* (*)(int32_t)>("WZ_DECLAREUSETOWNDATA", 13), nullptr);
  // The declarations above came back null, so these releases have nothing to match; they must
  // still return normally, since an exception would fail the test.
  Call<void (*)()>("WZ_UNDECLAREEXECPROCESS");
  Call<void (*)(int32_t, int32_t, int32_t)>("WZ_UNDECLAREUSEDATA", 1, 2, 3);
  Call<void (*)(int32_t)>("WZ_UNDECLAREUSETOWNDATA", 13);
  Call<void (*)()>("WZ_CHGSTFHEAD");
  EXPECT_EQ(Call<double (*)(const char16_t*)>("WZ_GETLOADTIME", u"STFHEAD"), 0.0);
  EXPECT_FALSE(Call<bool (*)(const char16_t*, double)>("WZ_NEEDRELOAD", u"STFHEAD", 44000.5));
  EXPECT_FALSE(Call<bool (*)(const char16_t*, int32_t, int32_t)>("WZ_WORKTMPBANK", u"ADD", 1, 2));
  EXPECT_FALSE(Call<bool (*)(const char16_t*, int32_t, int32_t, int32_t)>("WZ_WORKTMPSHITEN", u"ADD", 1, 2, 3));
  EXPECT_FALSE(Call<bool (*)(const char16_t*, int32_t, int32_t)>("WZ_WORKTMPSHIKAKU", u"ADD", 1, 2));
  EXPECT_FALSE(Call<bool (*)(const char16_t*, int32_t, int32_t)>("WZ_WORKTMPSTAFF", u"ADD", 1, 2));
  TssDate birthday;
  // Unlike the false answers above, the failure has to reach the caller as a typed exception, so a
  // missing connection cannot be taken for "no duplicate".
  EXPECT_THROW(Call<bool (*)(const char16_t*, const TssDate*)>("WZ_ISSAMESTAFF", u"山田", &birthday), EDatabaseError);
}

}  // namespace
}  // namespace wz
