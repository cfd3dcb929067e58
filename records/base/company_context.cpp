/*
 * Keeps one process-wide pointer that each registration replaces without taking ownership, so a
 * context must outlive its registration.
 */
#include "records/base/company_context.h"

#include "platform/rtl/exception.h"

namespace wz {
namespace {

TCompanyContext* gContext = nullptr;

}  // namespace

void RegisterCompanyContext(TCompanyContext* context) { gContext = context; }

TCompanyContext& CompanyContext() {
  if (gContext == nullptr) throw Exception(u"No company context is registered");
  return *gContext;
}

}  // namespace wz
