/*
 * Keeps one process-wide profile behind a mutex. Readers get copies, so a later Set does not
 * change what they already hold, and a caller changes the profile by editing a copy and passing it
 * to Set. Environment variables can be read and changed singly, without replacing the rest.
 */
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
  // Built at the first call, so the profile can be used while other static objects are still being
  // set up.
  static State state;
  return state;
}

auto FindVar(std::vector<TOsProfile::EnvVar>& env, std::u16string_view name) {
  // The iterator points into the shared list, so callers use it only while they hold the lock.
  return std::find_if(env.begin(), env.end(), [&](const TOsProfile::EnvVar& v) { return AnsiSameText(v.Name, name); });
}

}  // namespace

TOsProfile OsProfile::Get() {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  // The copy is complete before the guard lets go.
  return s.Profile;
}

TOsProfile::Look OsProfile::WindowsLook() {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  return s.Profile.WindowsLook;
}

void OsProfile::Set(const TOsProfile& profile) {
  State& s = Current();
  std::lock_guard<std::mutex> guard(s.Lock);
  s.Profile = profile;
}

// Set takes the lock itself, so this must not be called with it held.
void OsProfile::Reset() { Set(TOsProfile()); }

TOsProfile OsProfile::Windows7Classic() {
  // Starts from the Windows 10 defaults; fields not assigned below keep them.
  TOsProfile p;
  p.MajorVersion = 6;
  p.MinorVersion = 1;
  p.BuildNumber = 7601;
  p.CSDVersion = u"Service Pack 1";
  p.ServicePackMajor = 1;
  p.WindowsLook = TOsProfile::Look::Windows7Classic;
  p.TaskbarSize = 30;
  return p;
}

TOsProfile OsProfile::Windows2000() {
  TOsProfile p;
  p.MajorVersion = 5;
  p.MinorVersion = 0;
  p.BuildNumber = 2195;
  p.CSDVersion = u"Service Pack 4";
  p.ServicePackMajor = 4;
  p.Wow64Process = false;
  p.ScreenWidth = 640;
  p.ScreenHeight = 480;
  p.ImePresent = true;
  p.WindowsLook = TOsProfile::Look::Windows2000;
  p.TaskbarSize = 28;
  return p;
}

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
  // Removing a variable that is not set does nothing. Otherwise an existing entry keeps its place
  // and the spelling of its name, and only the value changes.
  if (value.empty()) {
    if (it != env.end()) env.erase(it);
  } else if (it != env.end()) {
    it->Value = value;
  } else {
    env.push_back({String(name), value});
  }
}

}  // namespace wz
