// Renumbering department and employee codes through the exports, with the link system's stand-in
// handing out the reserved code changes from its settings file.
#include "foundation/system/common_folder.h"
#include "interface/staff_host_fixture.h"
#include "platform/rtl/format.h"
#include "wzeinfo/change_code_exports.h"

namespace wz::test {
namespace {

class ChangeCodeTest : public StaffExportsTest {
protected:
  void SetUp() override {
    StaffExportsTest::SetUp();
    // Departments 1 and 2 with codes 5 and 6; employees A and B with codes 1 and 2.
    Exec(u"UPDATE BUKA SET CD = 5 WHERE ID = 1");
    Exec(
        u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME, SHORTNAME, LARGESTID, ADJUSTCOUNT, SECCUSTOM,"
        u" KKENPOCUSTOM) VALUES (2, 1, 2147483647, 6, '営業部', '営業', 0, 0, '2', '2')");
    FA = AddEmployee(u"山田太郎", 1);
    FB = AddEmployee(u"佐藤花子", 2);
  }
  int32_t AddEmployee(const std::u16string& name, int32_t code) {
    TWZ_STAFF_Rec rec = NewEmployee(name, code);
    rec.ID = -1;
    EXPECT_TRUE(FHost->UpdateStfKihon(&rec));
    return rec.ID;
  }
  static void Exec(const String& sql) { ExecOnDB(CompanyDB(kCompany), sql); }
  void LinkSystemSettings(const std::string& text) {
    WriteFile(GetCommonFolder()->CompanyRootFolder() + u"\\KDN\\KDNINFO.DLL.answer.ini", text);
  }
  static int64_t ClssCode(int32_t id) {
    return Ints(Format(u"SELECT CD FROM BUKA WHERE ID = %d AND EXTRACTNO = 2147483647", {id}))[0];
  }
  // The employees' codes by ID, as the head list gives them.
  std::vector<std::pair<int32_t, int32_t>> StaffCodes() {
    TKDN_List heads(sizeof(TWZ_StaffHead_Rec));
    FHost->HeadList(WZ_STAFF_ALL, &heads);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < heads.Count(); ++i) {
      const auto* h = static_cast<const TWZ_StaffHead_Rec*>(heads.Items(i));
      out.emplace_back(h->ID, h->MemNo);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void ChangeCode() { FHost->Get<void (*)(int32_t)>("WZ_CHANGECODE")(kCompany); }

  int32_t FA = 0;
  int32_t FB = 0;
};

TEST_F(ChangeCodeTest, ReservedCodesSwapDepartmentsAndMoveEmployeesAlongAChain) {
  // Invalid pairs (same code, beyond the limit) are dropped; the order given does not matter.
  LinkSystemSettings(
      "[CodeKind]\nClss=1\nStaff=1\n[ReserveClss]\n6=5\n12=12\n5=1000\n5=6\n[ReserveStaff]\n2=3\n1=2\n1=1\n");
  ChangeCode();
  EXPECT_EQ(ClssCode(1), 6);
  EXPECT_EQ(ClssCode(2), 5);
  // Applied as 1 -> 2, then 2 -> 3: the employee that had 2 before ends with 3.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{FA, 2}, {FB, 3}};
  EXPECT_EQ(StaffCodes(), expected);
}

TEST_F(ChangeCodeTest, OnlyAMasterOfCodeKindOneIsRenumbered) {
  LinkSystemSettings("[CodeKind]\nClss=2\nStaff=1\n[ReserveClss]\n5=7\n[ReserveStaff]\n1=9\n");
  ChangeCode();
  EXPECT_EQ(ClssCode(1), 5);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{FA, 9}, {FB, 2}};
  EXPECT_EQ(StaffCodes(), expected);
}

TEST_F(ChangeCodeTest, AFailureMidwayLeavesEveryCodeAsBefore) {
  Exec(u"ALTER TABLE STKIHON ADD CONSTRAINT WZ_TEST_NO_777 CHECK (MEMNO IS NULL OR MEMNO <> 777)");
  LinkSystemSettings("[CodeKind]\nClss=1\nStaff=1\n[ReserveClss]\n5=6\n6=5\n[ReserveStaff]\n1=4\n2=777\n");
  EXPECT_ANY_THROW(ChangeCode());
  EXPECT_EQ(ClssCode(1), 5);
  EXPECT_EQ(ClssCode(2), 6);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{FA, 1}, {FB, 2}};
  EXPECT_EQ(StaffCodes(), expected);
  EXPECT_EQ(Ints(u"SELECT COUNT(*) FROM STKIHON")[0], 2) << "no generation was added either";
}

TEST_F(ChangeCodeTest, HostListsRunTheHostsProgressStepOncePerPair) {
  auto multi = FHost->Get<void (*)(const TKDN_List*, const TKDN_List*, TWZ_ChangeCodeIncPos)>("WZ_CHANGECODEMULTI");
  auto max = FHost->Get<int32_t (*)(const TKDN_List*, const TKDN_List*)>("WZ_CHANGECODEMAX");
  auto staffPair = FHost->Get<void (*)(int32_t, int32_t)>("WZ_CHANGECODESTAFF");
  auto initStaff = FHost->Get<void (*)()>("WZ_CHANGECODEINITSTAFF");

  // Before the heads are loaded a single employee pair changes nothing.
  staffPair(1, 8);
  EXPECT_EQ(StaffCodes(), (std::vector<std::pair<int32_t, int32_t>>{{FA, 1}, {FB, 2}}));

  TKDN_List clss(8), staff(8);
  EXPECT_EQ(max(&clss, nullptr), 1);
  for (const auto& pair : {std::array<int32_t, 2>{6, 7}, std::array<int32_t, 2>{5, 6}}) clss.Add(pair.data());
  const std::array<int32_t, 2> staffChange{2, 5};
  staff.Add(staffChange.data());
  EXPECT_EQ(max(&clss, &staff), 4);
  int steps = 0;
  initStaff();
  multi(&clss, &staff, TWZ_ChangeCodeIncPos{[](void* data) { ++*static_cast<int*>(data); }, &steps});
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ClssCode(1), 6);
  EXPECT_EQ(ClssCode(2), 7);
  EXPECT_EQ(StaffCodes(), (std::vector<std::pair<int32_t, int32_t>>{{FA, 1}, {FB, 5}}));
  EXPECT_EQ(clss.Count(), 2) << "the host's lists are not changed";

  // After the loaded heads, a single pair finds the employee by its new code.
  staffPair(5, 8);
  EXPECT_EQ(StaffCodes(), (std::vector<std::pair<int32_t, int32_t>>{{FA, 1}, {FB, 8}}));
  EXPECT_EQ(steps, 3) << "the host's callback is not kept after the call";

  // No department list and no progress step: the employee pairs alone, without a step.
  TKDN_List more(8);
  const std::array<int32_t, 2> again{8, 9};
  more.Add(again.data());
  multi(nullptr, &more, TWZ_ChangeCodeIncPos{});
  EXPECT_EQ(StaffCodes(), (std::vector<std::pair<int32_t, int32_t>>{{FA, 1}, {FB, 9}}));
}

}  // namespace
}  // namespace wz::test
