#include "platform/win/os_profile.h"

#include <algorithm>
#include <mutex>

#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

struct State {
  std::mutex Lock;
  TOsProfile Profile;
};

State& Current() {
  static State state;
  return state;
}

auto FindVar(std::vector<TOsProfile::EnvVar>& env, std::u16string_view name) {
  return std::find_if(env.begin(), env.end(), [&](const TOsProfile::EnvVar& v) { return AnsiSameText(v.Name, name); });
}

}  // namespace

TOsProfile OsProfile::Get() {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  return s.Profile;
}

void OsProfile::Set(const TOsProfile& profile) {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  s.Profile = profile;
}

void OsProfile::Reset() { Set(TOsProfile()); }

String OsProfile::GetEnv(std::u16string_view name) {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  auto it = FindVar(s.Profile.Environment, name);
  return it == s.Profile.Environment.end() ? String() : it->Value;
}

void OsProfile::SetEnv(std::u16string_view name, const String& value) {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  auto& env = s.Profile.Environment;
  auto it = FindVar(env, name);
  if (value.empty()) {
    if (it != env.end()) env.erase(it);
  } else if (it != env.end()) {
    it->Value = value;
  } else {
    env.push_back({String(name), value});
  }
}

}  // namespace wz
