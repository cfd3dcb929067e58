#pragma once
#include <memory>
#include <vector>

#include "platform/data/field_type.h"
#include "platform/data/variant.h"
#include "platform/rtl/string.h"

namespace wz {

class TFDConnection;

// One parameter of a stored procedure call: its direction and type as created, its value in and
// out.
class TFDProcParam {
public:
  TFDProcParam(String name, TFieldType type, TParamType direction)
      : FName(std::move(name)), FDataType(type), FParamType(direction) {}
  const String& Name() const { return FName; }
  TFieldType DataType() const { return FDataType; }
  TParamType ParamType() const { return FParamType; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& v) { FValue = v; }
  bool IsNull() const { return FValue.IsNull(); }
  String AsString() const { return FValue.AsString(); }
  void SetAsString(const String& v) { FValue = Variant(v); }
  int32_t AsInteger() const { return static_cast<int32_t>(FValue.AsInt64()); }
  void SetAsInteger(int32_t v) { FValue = Variant(v); }

private:
  String FName;
  TFieldType FDataType;
  TParamType FParamType;
  Variant FValue;
};

// A stored procedure on a connection (an object, or a registered name resolved at each call).
// Parameters are created by the caller in the procedure's order; a parameter given no value goes
// as NULL.
class TFDStoredProc {
public:
  TFDStoredProc() = default;
  TFDStoredProc(const TFDStoredProc&) = delete;
  TFDStoredProc& operator=(const TFDStoredProc&) = delete;

  void SetConnection(TFDConnection* c) { FConnection = c; }
  void SetConnectionName(const String& name) { FConnectionName = name; }
  const String& StoredProcName() const { return FStoredProcName; }
  void SetStoredProcName(const String& name) { FStoredProcName = name; }
  const String& SchemaName() const { return FSchemaName; }
  void SetSchemaName(const String& name) { FSchemaName = name; }

  int ParamCount() const { return static_cast<int>(FParams.size()); }
  TFDProcParam& Params(int index) { return *FParams.at(index); }
  TFDProcParam& CreateParam(TFieldType type, const String& name, TParamType direction);
  TFDProcParam& ParamByName(const String& name);  // raises EDatabaseError when absent
  void ClearParams() { FParams.clear(); }

  // Calls the procedure; outputs, input-outputs and the result take the values given back.
  void ExecProc();

private:
  TFDConnection& ResolveConnection();

  TFDConnection* FConnection = nullptr;
  String FConnectionName;
  String FStoredProcName;
  String FSchemaName;
  std::vector<std::unique_ptr<TFDProcParam>> FParams;
};

}  // namespace wz
