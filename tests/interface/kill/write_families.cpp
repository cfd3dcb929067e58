// The write families of the library, each as a round of export calls a host makes.
#include "interface/kill/write_family.h"

#include <unistd.h>

#include "foundation/system/common_folder.h"
#include "platform/rtl/format.h"
#include "wzeinfo/change_code_exports.h"
#include "wzeinfo/clss_exports.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/pno_exports.h"
#include "wzeinfo/program_exports.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz::test {
namespace {

// The suite helpers the steps use on the company file.
struct Company : CompanySuiteTest {
  static void Exec(const String& sql) { ExecOnDB(CompanyDB(kCompany), sql); }
  // Gives one number per row in the query's order; callers that take [0] need a query that returns
  // a row.
  static std::vector<int64_t> Ints(const String& sql) { return ColumnNumbers(CompanyDB(kCompany), sql); }
  using SuiteRootTest::WriteFile;
};

String Number(int32_t n) { return FromUtf8(std::to_string(n)); }

// ID -1 asks for a new employee. The steps below then reach employees by ID 1, 2 and so on, which
// relies on IDs being given out from 1 in the order of registration.
void Register(StaffHost& host, int32_t code) {
  TWZ_STAFF_Rec rec = SampleEmployee(u"社員" + Number(code), code);
  rec.ID = -1;
  Check(host.UpdateStfKihon(&rec), "register " + std::to_string(code));
}

// Reads the stored record first and changes one field, so the other fields go back as they were.
// The round number makes the text new each time: round 3 writes 03-3.
void Retel(StaffHost& host, int32_t id, int32_t n) {
  TWZ_STAFF_Rec rec;
  Check(host.GetStaffRec(id, &rec), "read");
  SetText(rec.Tel1, u"03-" + Number(n));
  Check(host.UpdateStaffRec(&rec), "update");
}

// Uses the same export as Register, but the record read back carries a real ID, so the call
// changes that employee instead of adding one.
void Rename(StaffHost& host, int32_t id, int32_t n) {
  TWZ_STAFF_Rec rec;
  Check(host.GetStaffRec(id, &rec), "read");
  SetText(rec.Name, u"改名" + Number(n));
  Check(host.UpdateStfKihon(&rec), "update the whole record");
}

// ID stays 0 from the memset, which stands for a member not yet stored; to change a stored one the
// caller must fill in its ID.
TWZ_StfFamily_Rec FamilyMember(int32_t memID, int32_t lno, int32_t n) {
  TWZ_StfFamily_Rec r;
  std::memset(&r, 0, sizeof r);
  r.MemID = memID;
  r.LNo = lno;
  SetText(r.Name, u"家族" + Number(n));
  SetText(r.Relation, u"子");
  r.Birthday = 20100401;
  return r;
}

// The export takes a list of records, so even one member is wrapped in a list whose item size is
// that of the record.
void WriteFamily(StaffHost& host, const TWZ_StfFamily_Rec& member) {
  TKDN_List list(sizeof member);
  list.Add(&member);
  Check(host.Get<bool (*)(TKDN_List*)>("WZSTAFF_UPDATESTFFAMILY")(&list), "write a family member");
}

// An ID of 0 adds a town, while the ID of a stored town changes it.
TWZ_TOWN_Rec Town(int32_t id, int32_t cd, const String& name) {
  TWZ_TOWN_Rec t;
  std::memset(&t, 0, sizeof t);
  t.ID = id;
  t.CD = cd;
  SetText(t.Name, name);
  return t;
}

// The export returns nothing, so there is no answer to pass to Check.
void SetTown(StaffHost& host, const TWZ_TOWN_Rec& town) {
  host.Get<void (*)(const TWZ_TOWN_Rec*)>("WZSTAFF_SETTOWNLIST")(&town);
}

void WriteDepartment(StaffHost& host, TWZ_CLSS_Rec& rec) {
  Check(host.Get<bool (*)(const TWZ_CLSS_Rec*)>("WZCLSS_UPDATECLSSREC")(&rec), "write a department");
}

// Returns the whole stored record, so that a caller can change the name and write the rest back
// unchanged.
TWZ_CLSS_Rec Department(StaffHost& host, int32_t id) {
  TWZ_CLSS_Rec rec;
  std::memset(&rec, 0, sizeof rec);
  Check(host.Get<bool (*)(int32_t, TWZ_CLSS_Rec*)>("WZCLSS_GETCLSSREC")(id, &rec), "read a department");
  return rec;
}

// The current codes of a table, in order, as text ("5 6").
std::string CurrentCodes(const String& sql) {
  std::string out;
  for (int64_t code : Company::Ints(sql)) out += (out.empty() ? "" : " ") + std::to_string(code);
  return out;
}

// Both the number of employees prepared for deletion and the round at which the delete step stops;
// the two must stay equal.
constexpr int32_t kDeletable = 48;

// 2147483647, the largest int32_t, in EXTRACTNO marks the current row; the harness takes a row
// with another value as closed and looks for its successor.
const char16_t kCurrentStaff[] = u"SELECT COUNT(*) FROM STKIHON WHERE EXTRACTNO = 2147483647";

}  // namespace

const std::vector<TWriteFamily>& WriteFamilies() {
  // Built once, on the first call, and kept until the process ends, so the returned reference
  // stays valid. The entries are filled by position and must follow the field order of
  // TWriteFamily. An empty {} in place of prepare or check leaves the function unset, which the
  // harness tests before calling it.
  static const std::vector<TWriteFamily> families = {
      {
          "EmployeeWrites",
          8,
          {kCurrentStaff, u"SELECT COUNT(*) FROM STCALINF"},
          {u"STKIHON"},
          {},
          [](StaffHost& host) {
            // Two employees, so that the head update (ID 1) and the whole-record update (ID 2)
            // work on different ones. Codes 1 and 2 stay clear of the 1000 + n that the register
            // step uses.
            Register(host, 1);
            Register(host, 2);
          },
          true,
          {
              {"register", [](StaffHost& host, int32_t n) { Register(host, 1000 + n); }},
              {"update the head", [](StaffHost& host, int32_t n) { Retel(host, 1, n); }},
              {"update the whole record", [](StaffHost& host, int32_t n) { Rename(host, 2, n); }},
          },
          {},
      },
      {
          "EmployeeSubRecords",
          8,
          {u"SELECT COUNT(*) FROM STKAZOKU WHERE EXTRACTNO = 2147483647"},
          {u"STKAZOKU"},
          {},
          [](StaffHost& host) {
            Register(host, 1);
            WriteFamily(host, FamilyMember(1, 1, 0));
          },
          true,
          {
              {"add a member", [](StaffHost& host, int32_t n) { WriteFamily(host, FamilyMember(1, n + 2, n)); }},
              {"change the first member",
               [](StaffHost& host, int32_t n) {
                 TWZ_StfFamily_Rec first = FamilyMember(1, 1, n);
                 // The lowest ID belongs to the member stored in the preparation. Without it the
                 // record would keep ID 0 and be written as a new member, which would upset the
                 // counts.
                 first.ID = int32_t(Company::Ints(u"SELECT MIN(ID) FROM STKAZOKU")[0]);
                 WriteFamily(host, first);
               }},
          },
          {},
      },
      {
          "MasterWrites",
          8,
          {u"SELECT COUNT(*) FROM TOWN WHERE EXTRACTNO = 2147483647",
           u"SELECT COUNT(*) FROM SHIKAKU WHERE EXTRACTNO = 2147483647"},
          {u"TOWN", u"SHIKAKU"},
          {},
          {},
          true,
          {
              {"add a town", [](StaffHost& host, int32_t n) { SetTown(host, Town(0, 20000 + n, u"新町" + Number(n))); }},
              {"change a town", [](StaffHost& host, int32_t n) { SetTown(host, Town(1, 1100, u"札幌" + Number(n))); }},
              {"change a qualification",
               [](StaffHost& host, int32_t n) {
                 TWZ_SHIKAKU_Rec q;
                 std::memset(&q, 0, sizeof q);
                 q.ID = 2;
                 q.CD = 2;
                 SetText(q.Name, u"日商簿記１級");
                 // The one field that differs from round to round, so that each write carries a
                 // value of its own.
                 q.Point = 100 + n;
                 host.Get<void (*)(const TWZ_SHIKAKU_Rec*)>("WZSTAFF_SETSSHIKAKULIST")(&q);
               }},
          },
          {},
      },
      {
          "PersonalNumbers",
          8,
          {u"SELECT COUNT(*) FROM PNOLOG", u"SELECT COUNT(DISTINCT SEQ_LOG) FROM PNOLOG",
           u"SELECT COUNT(*) FROM PNOREASON_STAFF"},
          {},
          {},
          [](StaffHost& host) {
            Register(host, 1);
            // Puts a first reason before the measuring round, so that round 0 replaces a reason
            // just as later rounds do. The harness multiplies the count changes of round 0 and
            // needs them to be typical.
            host.Get<decltype(&WZPNO_PUTNOTINPREASON)>("WZPNO_PUTNOTINPREASON")(1, -1, u"未提出");
          },
          false,
          {
              {"write a number",
               [](StaffHost& host, int32_t) {
                 char16_t guid[WZPNO_GUID_CAPACITY];
                 // The export wants the address of a pointer, hence p. The next call passes guid
                 // itself, so the text has to arrive in this buffer.
                 char16_t* p = guid;
                 // This export and WZPNO_WRITEPNO answer 0 on success, unlike the bool exports, so
                 // the result is compared before it goes to Check.
                 Check(host.Get<decltype(&WZPNO_GETGUID)>("WZPNO_GETGUID")(&p) == 0, "a new GUID");
                 Check(host.Get<decltype(&WZPNO_WRITEPNO)>("WZPNO_WRITEPNO")(123, kCompany, guid, u"123456789018",
                                                                             u"山田", true, u"suzuki") == 0,
                       "write a number");
               }},
              // Each access record is a row of its own, so one is a write.
              {"write an access record",
               [](StaffHost& host, int32_t) {
                 host.Get<decltype(&WZPNO_WRITEACCESSLOG)>("WZPNO_WRITEACCESSLOG")(123, kCompany, u"甲", false,
                                                                                     u"suzuki", 3);
                 // Part of the same step: the writer reports the step done after this call, and
                 // the counts must show the record by then.
                 host.Get<void (*)()>("WZPNO_LOGWRITE")();
               }},
              {"a reason without a number",
               [](StaffHost& host, int32_t n) {
                 const String reason = u"未提出" + Number(n);
                 host.Get<decltype(&WZPNO_PUTNOTINPREASON)>("WZPNO_PUTNOTINPREASON")(1, -1, reason.c_str());
               }},
          },
          {},
      },
      {
          "CodeRenumbering",
          8,
          {kCurrentStaff, u"SELECT COUNT(*) FROM BUKA WHERE EXTRACTNO = 2147483647"},
          {u"STKIHON", u"BUKA"},
          {},
          [](StaffHost& host) {
            // Gives the two departments codes 5 and 6, the pair named in the answer file below;
            // the inserted row is a current one, with EXTRACTNO 2147483647.
            Company::Exec(u"UPDATE BUKA SET CD = 5 WHERE ID = 1");
            Company::Exec(
                u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME, SHORTNAME, LARGESTID, ADJUSTCOUNT, SECCUSTOM,"
                u" KKENPOCUSTOM) VALUES (2, 1, 2147483647, 6, '営業部', '営業', 0, 0, '2', '2')");
            Register(host, 1);
            Register(host, 2);
            // Each renumbering swaps the two departments' codes and the two employees' codes.
            Company::WriteFile(GetCommonFolder()->CompanyRootFolder() + u"\\KDN\\KDNINFO.DLL.answer.ini",
                               "[CodeKind]\nClss=1\nStaff=1\n[ReserveClss]\n5=6\n6=5\n[ReserveStaff]\n1=2\n2=1\n");
          },
          true,
          {
              {"renumber", [](StaffHost& host, int32_t) { host.Get<void (*)(int32_t)>("WZ_CHANGECODE")(kCompany); }},
          },
          [](StaffHost&) -> std::string {
            // Codes are read in sorted order, so the text is "5 6" after an odd or an even number
            // of swaps. A swap cut in half would show as "5 5" or "6 6", which the row counts
            // could not tell.
            const std::string clss =
                CurrentCodes(u"SELECT CD FROM BUKA WHERE EXTRACTNO = 2147483647 ORDER BY CD");
            const std::string staff =
                CurrentCodes(u"SELECT MEMNO FROM STKIHON WHERE EXTRACTNO = 2147483647 ORDER BY MEMNO");
            if (clss == "5 6" && staff == "1 2") return "";
            return "department codes " + clss + ", employee codes " + staff;
          },
      },
      {
          "EmployeeDeletion",
          8,
          {u"SELECT COUNT(*) FROM STKIHON", u"SELECT COUNT(*) FROM STCALINF", u"SELECT COUNT(*) FROM STKAZOKU"},
          {u"STKIHON", u"STKAZOKU"},
          {},
          [](StaffHost& host) {
            for (int32_t code = 1; code <= kDeletable; ++code) {
              Register(host, code);
              // One family member for each employee, so that every deletion moves the counts by
              // the same amounts. Passing the code as the member's employee ID relies on the two
              // being equal here.
              WriteFamily(host, FamilyMember(code, 1, code));
            }
          },
          false,
          {
              {"delete",
               [](StaffHost& host, int32_t n) {
                 // The family has a single step, so n goes up by one with each deletion: round 47
                 // deletes ID 48, and round 48 finds nothing left. The harness catches this and
                 // lets the writer sit idle instead of failing.
                 if (n >= kDeletable) throw NothingLeftToWrite{};
                 Check(host.Get<bool (*)(int32_t)>("WZSTAFF_DELETESTAFFREC")(n + 1), "delete");
               }},
          },
          {},
      },
      {
          "DepartmentWrites",
          8,
          {u"SELECT COUNT(*) FROM BUKA WHERE EXTRACTNO = 2147483647"},
          {u"BUKA"},
          {u"CONTROL/AUTOSAVE"},
          [](StaffHost& host) {
            // Writes the head office once before the measuring round, so that the rename in round
            // 0 is not its first write.
            TWZ_CLSS_Rec head = Department(host, 1);
            SetText(head.CLSS_NM, u"本店");
            WriteDepartment(host, head);
          },
          true,
          {
              {"add a department",
               [](StaffHost& host, int32_t n) {
                 TWZ_CLSS_Rec added;
                 std::memset(&added, 0, sizeof added);
                 // A new department is not marked by ID 0 as a town is; its ID and code are asked
                 // from the library and set before the write.
                 added.WZ_ID = host.Get<int32_t (*)()>("WZCLSS_GETNEWCLSSID")();
                 added.WZ_CD = host.Get<int32_t (*)()>("WZCLSS_GETNEWCLSSCODE")();
                 SetText(added.CLSS_NM, u"課" + Number(n));
                 WriteDepartment(host, added);
               }},
              {"rename the head office",
               [](StaffHost& host, int32_t n) {
                 TWZ_CLSS_Rec head = Department(host, 1);
                 SetText(head.CLSS_NM, u"本社" + Number(n));
                 WriteDepartment(host, head);
               }},
          },
          {},
      },
      {
          "LinkSystemFiles",
          8,
          {},
          {},
          {u"CONTROL/KDN_UPDATE", u"CONTROL/AUTOSAVE"},
          [](StaffHost& host) {
            // Writes both settings once, so that the two keys the harness looks for after every
            // kill are there from the start. This family has no counts, so a torn write shows in
            // the checks of the INI files or in a company that fails to open.
            host.Get<void (*)(int32_t)>("WZ_SETNEEDUPDATE")(kCompany);
            host.Get<void (*)(bool)>("WZ_WRITEAUTOSAVEFLG")(true);
          },
          false,
          {
              {"company changed", [](StaffHost& host, int32_t) { host.Get<void (*)(int32_t)>("WZ_SETNEEDUPDATE")(kCompany); }},
              {"autosave", [](StaffHost& host, int32_t n) { host.Get<void (*)(bool)>("WZ_WRITEAUTOSAVEFLG")(n % 2 == 0); }},
              {"change taken", [](StaffHost& host, int32_t) { host.Get<void (*)(int32_t)>("WZ_RESETNEEDUPDATE")(kCompany); }},
          },
          {},
      },
  };
  return families;
}

}  // namespace wz::test
