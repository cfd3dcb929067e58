/*
 * Classifies an .EXE or .DLL by its headers when the name is set. An MZ mark gives pe16, and a PE
 * signature at the offset stored at byte 60 turns that into pe32; a file that fails an earlier
 * test keeps 0.
 */
#include "foundation/system/pe_info.h"

#include <fstream>

#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wz {

void TssPEInfo::SetFileName(const String& value) {
  FFileName = value;
  FImageType = 0;
  if (!FileExists(value)) return;
  const String ext = ExtractFileExt(value);
  if (!SamePathText(ext, u".EXE") && !SamePathText(ext, u".DLL")) return;
  std::ifstream in(PathMapper::ToHost(value), std::ios::binary);
  if (!in) return;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  unsigned char mz[2] = {};
  if (size <= 2 || !in.read(reinterpret_cast<char*>(mz), 2) || mz[0] != 0x4D || mz[1] != 0x5A) return;
  FImageType = pe16;
  if (size <= 64) return;
  unsigned char off[4] = {};
  in.seekg(60);
  if (!in.read(reinterpret_cast<char*>(off), 4)) return;
  // Little-endian: bytes 80 00 00 00 give 128, and the file must then hold at least 132 bytes.
  const uint32_t offset = uint32_t(off[0]) | uint32_t(off[1]) << 8 | uint32_t(off[2]) << 16 | uint32_t(off[3]) << 24;
  if (std::streamoff(offset) + 4 > size) return;
  unsigned char sig[4] = {};
  in.seekg(std::streamoff(offset));
  if (in.read(reinterpret_cast<char*>(sig), 4) && sig[0] == 'P' && sig[1] == 'E' && sig[2] == 0 && sig[3] == 0)
    FImageType = pe32;
}

}  // namespace wz
