/*
 * Sets mask bits in the x87 control word and the SSE MXCSR; on other processors it does nothing.
 */
#include "interface/exports/fpu_mask.h"

#include <cstdint>

namespace wz {

void MaskFPUExceptions() {
#if defined(__x86_64__) || defined(__i386__)
  uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control |= 0x3F;  // invalid, denormal, zero divide, overflow, underflow, precision
  __asm__ volatile("fldcw %0" : : "m"(control));
  uint32_t mxcsr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  // The same six masks at bits 7 to 12: 0x3F shifted left by 7.
  mxcsr |= 0x1F80;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
}

}  // namespace wz
