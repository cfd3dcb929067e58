/*
 * Calls a stored procedure through a connection's session. ExecProc copies the parameters in the
 * order they were created, hands them to the session and then stores the returned values in the
 * parameters that carry output.
 */
#include "platform/data/stored_proc.h"

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/driver.h"
#include "platform/rtl/string_utils.h"

namespace wz {

// Each parameter is held by pointer, so the returned reference stays valid as more are added,
// until ClearParams.
TFDProcParam& TFDStoredProc::CreateParam(TFieldType type, const String& name, TParamType direction) {
  FParams.push_back(std::make_unique<TFDProcParam>(name, type, direction));
  return *FParams.back();
}

TFDProcParam& TFDStoredProc::ParamByName(const String& name) {
  for (auto& p : FParams)
    if (SameText(p->Name(), name)) return *p;
  throw EDatabaseError(u"Parameter '" + name + u"' not found");
}

TFDConnection& TFDStoredProc::ResolveConnection() {
  if (FConnection) return *FConnection;
  if (FConnectionName.empty()) throw EDatabaseError(u"The stored procedure has no connection");
  TFDConnection* c = FDManager().FindConnection(FConnectionName);
  if (!c) throw EDatabaseError(u"Connection '" + FConnectionName + u"' is not defined");
  return *c;
}

void TFDStoredProc::ExecProc() {
  if (FStoredProcName.empty()) throw EDatabaseError(u"The stored procedure has no name");
  DbSession& session = ResolveConnection().Session();
  std::vector<DbProcParam> params;
  params.reserve(FParams.size());
  for (const auto& p : FParams) params.push_back(DbProcParam{p->Name(), p->ParamType(), p->DataType(), p->Value()});
  session.ExecProc(FSchemaName, FStoredProcName, params);
  // params matches FParams index for index. If the call raises, this loop is not reached and the
  // parameters keep their values.
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].Direction != ptInput && params[i].Direction != ptUnknown) FParams[i]->SetValue(params[i].Value);
}

}  // namespace wz
