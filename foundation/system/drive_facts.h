#pragma once
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/rtl/sys_error.h"

namespace wz {

// What Windows tells of a drive letter, answered from the drive map and the host file system.
// A drive exists when its folder exists; network file systems are remote drives, CD file systems
// CD-ROM drives, every other local folder a fixed drive.

inline constexpr uint32_t DRIVE_UNKNOWN = 0;
inline constexpr uint32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr uint32_t DRIVE_REMOVABLE = 2;
inline constexpr uint32_t DRIVE_FIXED = 3;
inline constexpr uint32_t DRIVE_REMOTE = 4;
inline constexpr uint32_t DRIVE_CDROM = 5;
inline constexpr uint32_t DRIVE_RAMDISK = 6;

// Windows error code for a host errno.
uint32_t WindowsErrorOf(int err);

// Bit (letter - 'A') set for every drive whose folder exists.
uint32_t GetLogicalDrives();
uint32_t GetDriveTypeOf(Char letter);

struct TVolumeFacts {
  String VolumeName;      // folders carry no label
  String FileSystemName;  // "NTFS", "FAT32", ... or the host's own name ("ext4")
  uint32_t MaxComponentLength = 0;
};
// False with a Windows error code when the drive's folder can't be examined.
bool GetVolumeFacts(Char letter, TVolumeFacts& facts, uint32_t& error);
bool GetDiskFreeSpaceOf(Char letter, uint64_t& freeToCaller, uint64_t& total);

}  // namespace wz
