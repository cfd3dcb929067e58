// A host that calls one export with one of its pointer arguments NULL and every other argument
// valid, and prints what happened, so that a crash or a hang ends this process and not the test.
//
//   null_argument_probe list
//       every export the table knows, one line per pointer argument: "<export> <position> raise"
//       or "<export> <position> empty"; a text-out argument also gets "<export> <position>* raise"
//       for a pointer variable that names no buffer.
//   null_argument_probe <library> <company> prepare
//       opens the company and adds the employee the cases use; prints its ID.
//   null_argument_probe <library> <company> <employee ID> <export> <position>[*] [empty]
//       opens the company and makes the call: "null: <outcome>"; with "empty" then the same call
//       with the empty value (empty text, empty date, empty list) in place of NULL: "empty: <outcome>".
//
// An outcome is "returned <value>" or "raised <class>: <message>".
#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "wzeinfo/change_code_exports.h"
#include "wzeinfo/clss_exports.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/exclude_exports.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/pno_exports.h"
#include "wzeinfo/program_exports.h"
#include "wzeinfo/rate_exports.h"
#include "wzeinfo/staff_exports.h"
#include "wzeinfo/user_exports.h"

namespace {

using namespace wz;

constexpr int32_t kEmployeeCode = 900;

// What one argument position of a case holds. Positions the case does not name hold 0 (scalars)
// or a valid object (pointers), and a pointer's NULL must raise.
struct Arg {
  enum Kind { kDefault, kValue, kEmployee, kCompany, kNullIsEmpty } kind = kDefault;
  int64_t value = 0;
};
constexpr Arg V(int64_t v) { return {Arg::kValue, v}; }
constexpr Arg Employee{Arg::kEmployee};
constexpr Arg Company{Arg::kCompany};
// The export's header gives NULL the meaning of the empty value.
constexpr Arg Empty{Arg::kNullIsEmpty};

struct Context {
  int32_t company = 0;
  int32_t employee = 0;
};

// How a pointer argument is passed in one call.
enum class Variant { kValid, kNull, kInnerNull, kEmpty };

template <class T>
inline constexpr bool kTextOut = std::is_same_v<T, char16_t**>;

// One argument of type T for one call; it owns what the pointer points to.
template <class T>
class Holder {
public:
  Holder(const Arg& arg, const Context& cx, Variant variant) {
    if constexpr (std::is_pointer_v<T>) {
      using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
      if (variant == Variant::kNull) return;
      if constexpr (std::is_same_v<Pointee, char16_t>) {
        FValue = u"";
      } else if constexpr (kTextOut<T>) {
        FBuffer.assign(1024, u'\0');
        FText = std::make_unique<char16_t*>(variant == Variant::kInnerNull ? nullptr : FBuffer.data());
        FValue = FText.get();
      } else if constexpr (std::is_same_v<Pointee, TKDN_List>) {
        FList = std::make_unique<TKDN_List>(8);
        FValue = FList.get();
      } else if constexpr (std::is_same_v<Pointee, TssDate>) {
        FDate = std::make_unique<TssDate>();
        FValue = FDate.get();
      } else {
        FBytes.assign(sizeof(Pointee), 0);
        FValue = reinterpret_cast<T>(FBytes.data());
      }
    } else if constexpr (std::is_same_v<T, TWzCurrency>) {
      FValue = TWzCurrency{Scalar(arg, cx)};
    } else if constexpr (std::is_same_v<T, TWZ_ChangeCodeIncPos>) {
      FValue = TWZ_ChangeCodeIncPos{};
    } else {
      FValue = static_cast<T>(Scalar(arg, cx));
    }
  }
  T Get() const { return FValue; }

private:
  static int64_t Scalar(const Arg& arg, const Context& cx) {
    switch (arg.kind) {
      case Arg::kValue: return arg.value;
      case Arg::kEmployee: return cx.employee;
      case Arg::kCompany: return cx.company;
      default: return 0;
    }
  }

  T FValue{};
  std::vector<char16_t> FBuffer;
  std::unique_ptr<char16_t*> FText;  // on the heap: the holder moves, the variable stays
  std::unique_ptr<TKDN_List> FList;
  std::unique_ptr<TssDate> FDate;
  std::vector<unsigned char> FBytes;
};

template <class R>
std::string Returned(const R& value) {
  if constexpr (std::is_same_v<R, double>) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
  } else if constexpr (std::is_same_v<R, TWzCurrency>) {
    return std::to_string(value.Raw);
  } else if constexpr (std::is_same_v<R, TssDate*>) {
    return value == nullptr ? "null" : "date " + std::to_string(value->SeirekiINT());
  } else if constexpr (std::is_pointer_v<R>) {
    return value == nullptr ? "null" : "object";
  } else {
    return std::to_string(static_cast<int64_t>(value));
  }
}

std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? name.get() : type.name();
}

// The table's entry of one export: its arguments and, from its declared type, how to call it.
struct Entry {
  const char* name;
  std::vector<Arg> args;
  std::vector<bool> pointers;  // by position
  std::vector<bool> textOut;
  std::string (*invoke)(void* function, const std::vector<Arg>& args, const Context& cx, int position, Variant variant);
};

template <class F>
struct Invoker;

template <class R, class... A>
struct Invoker<R (*)(A...)> {
  static std::string Call(void* function, const std::vector<Arg>& args, const Context& cx, int position,
                          Variant variant) {
    return Call(reinterpret_cast<R (*)(A...)>(function), args, cx, position, variant, std::index_sequence_for<A...>{});
  }
  template <size_t... I>
  static std::string Call(R (*f)(A...), const std::vector<Arg>& args, const Context& cx, int position, Variant variant,
                          std::index_sequence<I...>) {
    auto at = [&](size_t i) { return i < args.size() ? args[i] : Arg{}; };
    std::tuple<Holder<A>...> holders{Holder<A>(at(I), cx, int(I) == position ? variant : Variant::kValid)...};
    try {
      if constexpr (std::is_void_v<R>) {
        f(std::get<I>(holders).Get()...);
        return "returned";
      } else {
        return "returned " + Returned(f(std::get<I>(holders).Get()...));
      }
    } catch (const std::exception& e) {
      return "raised " + ClassName(typeid(e)) + ": " + e.what();
    } catch (...) {
      return "raised something that is no std::exception";
    }
  }
  static Entry Make(const char* name, std::vector<Arg> args) {
    return Entry{name, std::move(args), {std::is_pointer_v<A>...}, {kTextOut<A>...}, &Call};
  }
};

#define CASE(f, ...) Invoker<decltype(&::f)>::Make(#f, {__VA_ARGS__})

// Every export with a pointer argument. A new one belongs here: the test fails for an export of the
// public headers that this table does not know.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      // Code change: either list may be NULL.
      CASE(WZ_CHANGECODEMULTI, Empty, Empty),
      CASE(WZ_CHANGECODEMAX, Empty, Empty),
      // Departments.
      CASE(WZCLSS_CLSSCODETOID, V(1)),
      CASE(WZCLSS_CLSSIDTOCODE, V(1)),
      CASE(WZCLSS_CANDELETECLSS, V(1)),
      CASE(WZCLSS_GETCLSSLIST),
      CASE(WZCLSS_GETCLSSREC, V(1)),
      CASE(WZCLSS_UPDATECLSSREC),
      CASE(WZCLSS_UPDATECLSSRECALL),
      CASE(WZCLSS_UPDATECLSSRECCHGCD),
      CASE(WZCLSS_GETCOMPANYINFO),
      // Company list, paths and the payroll state.
      CASE(GETKANYOLIST),
      CASE(GETKANYOREC, Company),
      CASE(WZ_GETKANYOLIST),
      CASE(WZ_GETKANYOREC, Company),
      CASE(WZ_GETDBPATH, Company),
      CASE(WZ_EXEPATH),
      CASE(WZ_ComDBPath),
      CASE(WZ_NowDBPath),
      CASE(WZ_LATESTSAPAYDATE, {}, V(1)),
      CASE(WZ_LATESTBOPAYDATE, {}, V(1)),
      CASE(WZ_ISEXISTREINREC, Employee, Empty),
      // Exclusive use and work tables: texts in.
      CASE(WZ_GETLOADTIME, Empty),
      CASE(WZ_NEEDRELOAD, Empty),
      CASE(WZ_WORKTMPBANK, Empty),
      CASE(WZ_WORKTMPSHITEN, Empty),
      CASE(WZ_WORKTMPSHIKAKU, Empty),
      CASE(WZ_WORKTMPSTAFF, Empty),
      CASE(WZ_ISSAMESTAFF, Empty, Empty),
      // Masters: a NULL list receives nothing, a NULL record raises.
      CASE(WZSTAFF_GETTOWNLIST, Empty),
      CASE(WZSTAFF_GETSECLIST, Empty),
      CASE(WZSTAFF_GETSASYSLIST, Empty),
      CASE(WZSTAFF_GETBOSYSLIST, Empty),
      CASE(WZSTAFF_GETSHOKUSHULIST, Empty),
      CASE(WZSTAFF_GETSHOKUKAILIST, Empty),
      CASE(WZSTAFF_GETSHIKAKULIST, Empty),
      CASE(WZSTAFF_GETMOTOBANKLIST, Empty),
      CASE(WZSTAFF_GETBANKLIST, Empty),
      CASE(WZSTAFF_GETBANKBRANCHLIST, Empty),
      CASE(WZSTAFF_GETJIGYOSHOLIST, Empty),
      CASE(WZSTAFF_GETGQSWKSECLIST, Empty),
      CASE(WZSTAFF_GETYUKYUGIVEPATTERNLIST, Empty),
      CASE(WZSTAFF_SETTOWNLIST),
      CASE(WZSTAFF_SETSSHIKAKULIST),
      CASE(WZSTAFF_SETBANKLIST),
      CASE(WZSTAFF_SETBANKBRANCHLIST),
      CASE(WZSTAFF_GETSEARCHTOWNLIST, Empty, Empty, Empty),
      CASE(WZSTAFF_GETNENCHOTOWN, V(13101)),
      // Personal numbers: texts in are the empty text, buffers out must be given.
      CASE(WZPNO_GETGUID),
      CASE(WZPNO_GETPNO, V(123), Company, Empty, Empty, {}, {}, Empty),
      CASE(WZPNO_WRITEPNO, V(123), Company, Empty, Empty, Empty, {}, Empty),
      CASE(WZPNO_WRITEACCESSLOG, V(123), Company, Empty, {}, Empty, V(1)),
      CASE(WZPNO_DELETERETIREDPNO, Employee, V(-1), V(123), Company, Empty, {}, Empty),
      CASE(WZPNO_CHECKPNO, Empty),
      CASE(WZPNO_GETUSERIDFROMNM, Empty),
      CASE(WZPNO_GETNOTINPREASON, Employee, V(-1)),
      CASE(WZPNO_PUTNOTINPREASON, Employee, V(-1), Empty),
      // Other programs.
      CASE(WZ_EXECCAREDESKMENU, Company, Empty),
      CASE(WZ_OPENHERONROLE, Empty),
      CASE(WZ_CALLENTROUHO, V(0), V(0), V(2), Company, V(640)),
      CASE(WZ_CALLENTKKENPO, V(0), V(0), V(2), Company, V(640)),
      // Rates: a NULL date is the empty date.
      CASE(WZ_THIKAZEICTRL, V(1), Empty, V(100000)),
      CASE(WZ_KIKINPREMIUM, V(1), V(1), V(300000), V(1), Empty),
      CASE(WZ_KAIGOPREMIUM, V(1), V(1), V(300000), V(100000), V(0), V(0), Empty),
      CASE(WZ_SECKKENPOPREMIUM, V(1), V(1), V(1), V(300000), Empty),
      CASE(WZ_TOSHAHOSEKOUDATENOW, Empty),
      // Employees.
      CASE(WZSTAFF_STAFFCODETOID, V(kEmployeeCode)),
      CASE(WZSTAFF_STAFFIDTOCODE, Employee),
      CASE(WZSTAFF_GETSTAFFHEADLIST),
      CASE(WZSTAFF_GETSTAFFLIST),
      CASE(WZSTAFF_GETSTFRELINFO, V(1), V(1)),
      CASE(WZSTAFF_CANDELETESTAFF, Employee),
      CASE(WZSTAFF_GETSTAFFREC, Employee),
      CASE(WZSTAFF_UPDATESTAFFREC),
      CASE(WZSTAFF_UPDATESTFKIHON),
      CASE(WZSTAFF_UPDATESTFMEMNO),
      CASE(WZSTAFF_UPDATESTFINITIALLIST),
      CASE(WZSTAFF_UPDATESTAFFINITIAL, Employee, Empty),
      CASE(WZSTAFF_GETSTFFAMILYLIST, Employee),
      CASE(WZSTAFF_GETSTFCAPACITYLIST, Employee),
      CASE(WZSTAFF_GETSTFWORKHISTORYLIST, Employee),
      CASE(WZSTAFF_GETSTFPAYWAYLIST, V(0), Employee),
      CASE(WZSTAFF_GETSTFTUKINLIST, Employee),
      CASE(WZSTAFF_UPDATESTFPAYWAY),
      CASE(WZSTAFF_UPDATESTFFAMILY),
      CASE(WZSTAFF_UPDATESTFTUKIN),
      CASE(WZSTAFF_UPDATESTFCAPACITY),
      CASE(WZSTAFF_UPDATESTFWORKHISTORY),
      CASE(WZSTAFF_DELETESTFPAYWAY),
      CASE(WZSTAFF_DELETESTFFAMILY),
      CASE(WZSTAFF_DELETESTFTUKIN),
      CASE(WZSTAFF_DELETESTFCAPACITY),
      CASE(WZSTAFF_DELETESTFWORKHISTORY),
      CASE(WZSTAFF_GETSTFIDOULIST),
      CASE(WZSTAFF_GETSTFRENRAKULIST, Employee),
      CASE(WZSTAFF_GETSTFCALINFREC, Employee),
      CASE(WZSTAFF_GETSTFSKOMOKUITEM, V(1)),
      CASE(WZSTAFF_GETSTFSTKOMOKUITEM, Employee),
      CASE(WZSTAFF_GETSTFSKOMOKUUCHIITEM, V(1)),
      CASE(WZSTAFF_GETSTFSTKOMOKUUCHIITEM, Employee),
      CASE(WZSTAFF_UPDATESTFSALARYITEM),
      CASE(WZSTAFF_UPDATESTFSALARYUCHIITEM),
      CASE(WZSTAFF_UPDATESTFRENRAKU),
      CASE(WZSTAFF_UPDATESTFIDOULIST),
      CASE(WZSTAFF_UPDATESTFIDOUREC),
      CASE(WZSTAFF_UPDATESTFCALINFREC),
      CASE(WZSTAFF_DELETESTFRENRAKU),
      CASE(WZSTAFF_DELETESTFIDOUREC),
      // Users, logs and the guid of the year-end adjustment.
      CASE(USER_GETUSERLIST, Empty),
      CASE(USER_GETUSERREC, Empty),
      CASE(USER_UPDATEUSERREC),
      CASE(USER_DELETEUSERREC),
      CASE(WZ_STFNEW_LOGWRITE, Empty),
      CASE(WZ_STFEDT_LOGWRITE, Empty),
      CASE(WZ_STFIDO_LOGWRITE, Empty),
      CASE(WZ_SECTION_LOGWRITE, Empty),
      CASE(WZ_GETPHONENOFORVORQA),
      CASE(WZ_UPDATEPNOGUID2NENSTKZK, {}, {}, {}, Empty),
  };
  return table;
}

const Entry* Find(const std::string& name) {
  for (const Entry& e : Table())
    if (name == e.name) return &e;
  return nullptr;
}

int List() {
  for (const Entry& e : Table()) {
    // A meaning for NULL on a scalar, or more arguments than the export takes, is a slip of the table.
    for (size_t i = 0; i < e.args.size(); ++i) {
      if (i >= e.pointers.size() || (e.args[i].kind == Arg::kNullIsEmpty && !e.pointers[i])) {
        std::printf("the table's arguments of %s do not fit its declaration (position %zu)\n", e.name, i);
        return 1;
      }
    }
    for (size_t i = 0; i < e.pointers.size(); ++i) {
      if (!e.pointers[i]) continue;
      const bool empty = i < e.args.size() && e.args[i].kind == Arg::kNullIsEmpty;
      std::printf("%s %zu %s\n", e.name, i, empty ? "empty" : "raise");
      if (e.textOut[i]) std::printf("%s %zu* raise\n", e.name, i);
    }
  }
  return 0;
}

// The library copy with the company open; closed and shut down as a host leaves it.
class Host {
public:
  Host(const char* path, int32_t company) : FHandle(::dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (FHandle == nullptr) return;
    Get<decltype(&WZ_OPENDB)>("WZ_OPENDB")(company, 0);
  }
  ~Host() {
    if (FHandle == nullptr) return;
    Get<decltype(&WZ_CLOSEDB)>("WZ_CLOSEDB")();
    Get<decltype(&Shutdown)>("Shutdown")();
    ::dlclose(FHandle);
  }
  bool Loaded() const { return FHandle != nullptr; }
  void* Symbol(const char* name) const { return ::dlsym(FHandle, name); }
  template <class F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(Symbol(name));
  }

private:
  void* FHandle;
};

int Prepare(Host& host) {
  int32_t id = -1;
  if (host.Get<decltype(&WZSTAFF_STAFFCODETOID)>("WZSTAFF_STAFFCODETOID")(kEmployeeCode, &id)) {
    std::printf("%d\n", id);
    return 0;
  }
  TWZ_STAFF_Rec rec;
  std::memset(&rec, 0, sizeof rec);
  rec.ID = -1;
  rec.MemNo = kEmployeeCode;
  rec.SaSysID = 1;
  rec.BoSysID = 1;
  rec.BukaID = 1;
  std::memcpy(rec.Name, u"山田", 3 * sizeof(char16_t));
  rec.Birthday = 19800401;
  if (!host.Get<decltype(&WZSTAFF_UPDATESTFKIHON)>("WZSTAFF_UPDATESTFKIHON")(&rec)) return 1;
  std::printf("%d\n", rec.ID);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "list") return List();
  if (argc < 4) return 2;
  try {
    Context cx;
    cx.company = std::atoi(argv[2]);
    Host host(argv[1], cx.company);
    if (!host.Loaded()) {
      std::printf("cannot load: %s\n", ::dlerror());
      return 3;
    }
    if (argc == 4 && std::string(argv[3]) == "prepare") return Prepare(host);
    if (argc < 6) return 2;
    cx.employee = std::atoi(argv[3]);
    const Entry* entry = Find(argv[4]);
    if (entry == nullptr) {
      std::printf("the table does not know %s\n", argv[4]);
      return 4;
    }
    void* function = host.Symbol(entry->name);
    if (function == nullptr) {
      std::printf("the library does not export %s\n", entry->name);
      return 4;
    }
    const std::string where = argv[5];
    const int position = std::atoi(where.c_str());
    const Variant null = where.back() == '*' ? Variant::kInnerNull : Variant::kNull;
    std::printf("null: %s\n", entry->invoke(function, entry->args, cx, position, null).c_str());
    std::fflush(stdout);
    if (argc > 6 && std::string(argv[6]) == "empty")
      std::printf("empty: %s\n", entry->invoke(function, entry->args, cx, position, Variant::kEmpty).c_str());
  } catch (const std::exception& e) {
    std::printf("the host failed: %s\n", e.what());
    return 5;
  }
  return 0;
}
