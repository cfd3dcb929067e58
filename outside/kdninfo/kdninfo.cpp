// The link system's entry points as the payroll library calls them. No company is linked here:
// link questions answer False or 0 and no function of the link system's own libraries is offered.
#include <cstdint>

#define KDN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct WaitDialog {
  bool shown = false;
  int32_t max = 0;
  int32_t pos = 0;
};
WaitDialog gWait;

}  // namespace

KDN_EXPORT void KDN_SHOWWAITMSG(int32_t /*kind*/, const char16_t* /*caption*/, const char16_t* /*message*/) {
  gWait = WaitDialog{true, 0, 0};
}
KDN_EXPORT void KDN_SETWAITMAX(int32_t max) { gWait.max = max; }
KDN_EXPORT void KDN_SETWAITPOS(int32_t pos) { gWait.pos = pos; }
KDN_EXPORT void KDN_INCWAITPOS() { ++gWait.pos; }
KDN_EXPORT void KDN_CLOSEWAITMSG() { gWait.shown = false; }

KDN_EXPORT bool KDN_ISLINKSTART(int32_t /*kanyoCD*/, uint8_t /*systemType*/) { return false; }
KDN_EXPORT int32_t KDN_GETCODEKIND(int32_t /*kanyoCD*/, uint8_t /*masterType*/) { return 0; }
KDN_EXPORT bool KDN_ISUSELINK(int32_t /*kanyoCD*/, uint8_t /*systemType*/) { return false; }
KDN_EXPORT void* KDN_LOADFUNC(uint8_t /*index*/, const char* /*name*/) { return nullptr; }
KDN_EXPORT void KDN_UNLOADDLL() {}
