#pragma once
#include <array>
#include <cstdint>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// The byte every record byte of "VORUSR2.INF" is combined with by exclusive-or. Files written by the
// suite's other programs can only be read with their key, so it is a setting: HKEY_LOCAL_MACHINE
// "Software\VOR\Common\VorUsr2", DWORD value "Key" (its low byte), with the suite's default.
uint8_t VorusrInfKey();

// The office information file "VORUSR2.INF": a 128-byte Shift-JIS record with an optional second
// record of 128 bytes holding the long office name.
class TaaVorusrInf : public TObject {
  WZ_CLASS(TaaVorusrInf, TObject)
public:
  static constexpr int kRecordSize = 128;
  using Record = std::array<char, kRecordSize>;
  struct FromFileName {};

  // Reads "VORUSR2.INF" in the folder (the common data folder when empty).
  explicit TaaVorusrInf(const String& fileDir);
  // Reads the named file.
  TaaVorusrInf(FromFileName, const String& fileName);

  const String& OutputDir() const { return FOutputDir; }
  void SetOutputDir(const String& value);
  bool Is256() const { return flg_Is256; }

  uint32_t JimsyoCode() const { return FJimsyoCode; }
  void SetJimsyoCode(uint32_t v) { FJimsyoCode = v; }
  uint32_t ZaimuCode() const { return FZaimuCode; }
  void SetZaimuCode(uint32_t v) { FZaimuCode = v; }
  uint32_t SupplyCode() const { return FSupplyCode; }
  void SetSupplyCode(uint32_t v) { FSupplyCode = v; }
  uint32_t AccessPointCode() const { return FAccessPointCode; }
  void SetAccessPointCode(uint32_t v) { FAccessPointCode = v; }

  const String& JimsyoName16() const { return FJimsyoName16; }
  void SetJimsyoName16(const String& v) { FJimsyoName16 = v.substr(0, 32); }
  const String& JimsyoName30() const { return FJimsyoName30; }
  void SetJimsyoName30(const String& v) { FJimsyoName30 = v.substr(0, 60); }
  const String& BossName() const { return FBossName; }
  void SetBossName(const String& v) { FBossName = v.substr(0, 16); }
  const String& AccessPointTel() const { return FAccessPointTel; }
  void SetAccessPointTel(const String& v) { FAccessPointTel = v.substr(0, 17); }
  const String& AccessPointTel_GRW() const { return FAccessPointTel_GRW; }
  void SetAccessPointTel_GRW(const String& v) { FAccessPointTel_GRW = v.substr(0, 17); }
  const String& AccessPointTel_NUF() const { return FAccessPointTel_NUF; }
  void SetAccessPointTel_NUF(const String& v) { FAccessPointTel_NUF = v.substr(0, 17); }
  const String& AccessPointTel_ASYNC() const { return FAccessPointTel_ASYNC; }
  void SetAccessPointTel_ASYNC(const String& v) { FAccessPointTel_ASYNC = v.substr(0, 17); }

  virtual void Clear();
  // Writes the file in OutputDir, with the second record when force256 or Is256; false when the
  // drive is not ready or protected, the folder can't be made or the file can't be written.
  virtual bool Write(bool force256);

  // The raw records of the last read (unscrambled).
  const Record& bufusr2() const { return Fbufusr2; }
  const Record& bufusr2_2() const { return Fbufusr2_2; }

  static String FileNameIn(const String& folder);

private:
  void Read(const String& fileName);

  String FOutputDir;
  Record Fbufusr2{};
  Record Fbufusr2_2{};
  uint32_t FJimsyoCode = 0;
  uint32_t FZaimuCode = 0;
  uint32_t FSupplyCode = 0;
  uint32_t FAccessPointCode = 0;
  String FJimsyoName16, FJimsyoName30, FBossName;
  String FAccessPointTel, FAccessPointTel_GRW, FAccessPointTel_NUF, FAccessPointTel_ASYNC;
  bool flg_Is256 = false;
};

}  // namespace wz
