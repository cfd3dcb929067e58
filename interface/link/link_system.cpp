/*
 * Forwards wait-message and link queries to functions exported by "KDNINFO.DLL", and keeps the
 * auto-save flag in the company's "KDN_DB.INI". The methods are static and use no state of the
 * object, so DMWZInfo_ETC may be null while they run. Only the auto-save pair depends on other
 * state, namely the company number held by DMWZInfo_Main.
 */
#include "interface/link/link_system.h"

#include "interface/company/company_state.h"

namespace wz {

TDMWZInfo_ETC* DMWZInfo_ETC = nullptr;

namespace {

template <class F>
F Entry(const char* name) {
  // The cast is unchecked: the function type given at each call must match the exported function
  // exactly, or the arguments are passed wrongly.
  return reinterpret_cast<F>(GetKdnInfoFunc(3, name));
}

// Returns -1 while there is no main object.
int32_t CompanyOpenedLast() { return DMWZInfo_Main != nullptr ? DMWZInfo_Main->NowKanyoCD() : -1; }

}  // namespace

void TDMWZInfo_ETC::ShowWaitMsg(const String& caption, const String& msg) {
  if (auto f = Entry<void (*)(int32_t, const char16_t*, const char16_t*)>("KDN_SHOWWAITMSG"))
    f(800, caption.c_str(), msg.c_str());
}

void TDMWZInfo_ETC::CloseWaitMsg() {
  if (auto f = Entry<void (*)()>("KDN_CLOSEWAITMSG")) f();
}

void TDMWZInfo_ETC::SetWaitMax(int32_t max) {
  if (auto f = Entry<void (*)(int32_t)>("KDN_SETWAITMAX")) f(max);
}

void TDMWZInfo_ETC::SetWaitPos(int32_t pos) {
  if (auto f = Entry<void (*)(int32_t)>("KDN_SETWAITPOS")) f(pos);
}

void TDMWZInfo_ETC::IncWaitPos() {
  if (auto f = Entry<void (*)()>("KDN_INCWAITPOS")) f();
}

bool TDMWZInfo_ETC::IsLinkStart(int32_t kanyoCD, TKDN_SystemType systemType) {
  auto f = Entry<bool (*)(int32_t, uint8_t)>("KDN_ISLINKSTART");
  return f != nullptr && f(kanyoCD, systemType);
}

int32_t TDMWZInfo_ETC::GetCodeKind(int32_t kanyoCD, TKDN_MasterType masterType) {
  auto f = Entry<int32_t (*)(int32_t, uint8_t)>("KDN_GETCODEKIND");
  return f != nullptr ? f(kanyoCD, masterType) : 0;
}

bool TDMWZInfo_ETC::IsUseLink(int32_t kanyoCD, TKDN_SystemType systemType) {
  auto f = Entry<bool (*)(int32_t, uint8_t)>("KDN_ISUSELINK");
  return f != nullptr && f(kanyoCD, systemType);
}

void TDMWZInfo_ETC::WriteAutoSaveFlg(bool b) {
  WriteKdnDbIni(CompanyOpenedLast(), u"CONTROL", u"AUTOSAVE", b ? u"1" : u"0");
}

// Only the exact text "1" counts as set, so a missing entry reads as False.
bool TDMWZInfo_ETC::ReadAutoSaveFlg() { return ReadKdnDbIni(CompanyOpenedLast(), u"CONTROL", u"AUTOSAVE") == u"1"; }

}  // namespace wz
