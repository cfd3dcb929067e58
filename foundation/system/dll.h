#pragma once
#include <string_view>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "platform/win/library_loader.h"

namespace wz {

// One of the maker's libraries loaded at run time. A bare name is looked for beside the host
// program, then in the suite's bin folder; a name with a folder is loaded from that path only.
class TssDll : public TObject {
  WZ_CLASS(TssDll, TObject)
public:
  explicit TssDll(TObject* owner = nullptr);
  ~TssDll() override;
  TssDll(const TssDll&) = delete;
  TssDll& operator=(const TssDll&) = delete;

  const String& DllName() const { return FDllName; }
  void SetDllName(const String& value);  // a different name unloads first
  const TNotifyEvent& OnError() const { return FOnError; }
  void SetOnError(TNotifyEvent handler) { FOnError = std::move(handler); }
  bool isLoadErr() const { return FisLoadErr; }
  HMODULE DllHandle() const { return FDllHandle; }

  bool Load();
  void Unload();
  // The export's address; nil when nothing is loaded or there is no such export.
  void* GetFuncAddress(std::string_view ansiName);
  void* GetFuncAddress(std::u16string_view name);

private:
  void Failed();

  String FDllName;
  HMODULE FDllHandle = nullptr;
  bool FisLoadErr = false;
  TNotifyEvent FOnError;
};

// Loads Name from the common bin folder; 0 when that fails. The caller frees the module.
HMODULE LoadDllFromBinFolder(const String& name);

}  // namespace wz
