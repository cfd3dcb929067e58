/*
 * Holds one process-wide object that loads three integers from an ini file when it is made and
 * saves them when it is destroyed. Callers bracket its life with CreateFormSizeMem and
 * FreeFormSizeMem, and must not keep the pointer from FormSizeMem beyond the latter.
 */
#include "ui/forms/form_size_mem.h"

#include "foundation/system/os_version.h"
#include "platform/vcl/screen.h"
#include "platform/win/file_names.h"
#include "platform/win/module_path.h"
#include "platform/win/profile_ini_file.h"

namespace wz {

namespace {

constexpr const char16_t* kSection = u"FORMBASE";

std::unique_ptr<TssFormSizeMem>& Instance() {
  static std::unique_ptr<TssFormSizeMem> memory;
  return memory;
}

}  // namespace

String TssFormSizeMem::FileNameOfProgram() {
  String program = GetProgramFileName();
  return ChangeFileExt(program, u"") + u"_ss.ini";
}

TssFormSizeMem::TssFormSizeMem() : FFileName(FileNameOfProgram()) { Get(); }

TssFormSizeMem::~TssFormSizeMem() { Put(); }

void TssFormSizeMem::Get() {
  {
    TIniFile ini(FFileName);
    fwidth = ini.ReadInteger(kSection, u"Width", fwidth);
    ftop = ini.ReadInteger(kSection, u"Top", ftop);
    fleft = ini.ReadInteger(kSection, u"Left", fleft);
  }
  // The inner block has closed the ini file by now, so Put can open it again.
  if (fwidth == 640 && TssOSVer().isAboveWinXP()) {
    fwidth = 800;
    Put();
  }
}

void TssFormSizeMem::Put() {
  TIniFile ini(FFileName);
  bool usual = fwidth == 640 || fwidth == 800 || fwidth == 1024 || fwidth == 1280;
  // Changes fwidth too, not just the file: 900 becomes 800 on 1280 x 1024 but stays 900 on 1920 x
  // 1080.
  if (fwidth <= 1280 && !usual && int64_t{Screen().Width()} * Screen().Height() <= 1280 * 1024) fwidth = 800;
  ini.WriteInteger(kSection, u"Width", fwidth);
  ini.WriteInteger(kSection, u"Top", ftop);
  ini.WriteInteger(kSection, u"Left", fleft);
  ini.UpdateFile();
}

TssFormSizeMem* FormSizeMem() { return Instance().get(); }

bool CreateFormSizeMem() {
  if (Instance()) return false;
  Instance() = std::make_unique<TssFormSizeMem>();
  return true;
}

void FreeFormSizeMem() { Instance().reset(); }

}  // namespace wz
