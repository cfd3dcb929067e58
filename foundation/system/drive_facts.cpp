/*
 * Answers Windows-style questions about drives from a POSIX host. A letter is first turned into
 * its host folder by DriveHostFolder, and an empty result there means no such drive to all the
 * public queries. Type and file-system name then come from the mount table, sizes and name length
 * from statvfs. Results are read anew on each call, so they follow mounts made while the program
 * runs.
 */
#include "foundation/system/drive_facts.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/win/path_mapper.h"

namespace wz {

namespace {

Char Upper(Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }
bool IsLetter(Char c) { return c >= u'A' && c <= u'Z'; }

// Host folder of an existing drive, or empty.
std::string DriveHostFolder(Char letter) {
  letter = Upper(letter);
  if (!IsLetter(letter)) return std::string();
  const std::string folder = PathMapper::DriveFolder(letter);
  struct stat sb;
  if (::stat(folder.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) return std::string();
  return folder;
}

std::string Unescape(const std::string& s) {  // mount table escapes blanks as "\040"
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The bound leaves room for three digits after the backslash. "\040" is octal for 32, a blank;
    // a backslash without three octal digits is copied as it stands.
    if (s[i] == '\\' && i + 3 < s.size()) {
      const std::string oct = s.substr(i + 1, 3);
      if (oct.find_first_not_of("01234567") == std::string::npos) {
        out.push_back(char(std::stoi(oct, nullptr, 8)));
        i += 3;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// File-system type of the mount that holds the folder ("" when the mount table can't be read).
std::string MountTypeOf(const std::string& folder) {
  char resolved[PATH_MAX];
  // Mount points are listed by their real paths, so links in the folder must be resolved before
  // comparing.
  if (!::realpath(folder.c_str(), resolved)) return std::string();
  const std::string path = resolved;
  std::ifstream mounts("/proc/self/mounts");
  std::string device, point, type, rest, best, bestType;
  while (mounts >> device >> point >> type && std::getline(mounts, rest)) {
    point = Unescape(point);
    // The test for "/" after the prefix keeps /mnt/c from covering /mnt/cd.
    const bool covers =
        point == "/" || path == point || (path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
    // The longest covering mount point wins, so /mnt/c beats /. With equal length the later line
    // wins, since a later mount on the same point hides the earlier one.
    if (covers && point.size() >= best.size()) {
      best = point;
      bestType = type;
    }
  }
  return bestType;
}

bool IsRemoteType(const std::string& t) {
  // The prefix test takes in variants such as nfs4.
  return t.rfind("nfs", 0) == 0 || t == "cifs" || t == "smb3" || t == "smbfs" || t == "afs" || t == "ceph" ||
         t == "glusterfs" || t == "fuse.sshfs";
}

String WindowsFileSystemName(const std::string& t) {
  if (t == "ntfs" || t == "ntfs3") return u"NTFS";
  if (t == "vfat") return u"FAT32";
  if (t == "msdos") return u"FAT";
  if (t == "exfat") return u"exFAT";
  if (t == "iso9660") return u"CDFS";
  if (t == "udf") return u"UDF";
  // Other types keep their host name, such as ext4; an unknown type gives an empty name.
  return FromUtf8(t);
}

}  // namespace

// Pass errno straight after the failed call, before another call can change it. Codes without a
// case of their own become the general failure.
uint32_t WindowsErrorOf(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT:
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEDIUM: return ERROR_NO_MEDIA_IN_DRIVE;
    case EIO: return ERROR_NOT_READY;
    default: return ERROR_GEN_FAILURE;
  }
}

uint32_t GetLogicalDrives() {
  uint32_t mask = 0;
  for (Char d = u'A'; d <= u'Z'; ++d)
    if (!DriveHostFolder(d).empty()) mask |= 1u << (d - u'A');
  return mask;
}

uint32_t GetDriveTypeOf(Char letter) {
  const std::string folder = DriveHostFolder(letter);
  if (folder.empty()) return DRIVE_NO_ROOT_DIR;
  const std::string type = MountTypeOf(folder);
  if (IsRemoteType(type)) return DRIVE_REMOTE;
  if (type == "iso9660" || type == "udf") return DRIVE_CDROM;
  // Whatever is neither remote nor optical counts as fixed, including a type that couldn't be
  // read.
  return DRIVE_FIXED;
}

bool GetVolumeFacts(Char letter, TVolumeFacts& facts, uint32_t& error) {
  facts = TVolumeFacts();
  const std::string folder = DriveHostFolder(letter);
  if (folder.empty()) {
    error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  struct statvfs vfs;
  if (::statvfs(folder.c_str(), &vfs) != 0) {
    error = WindowsErrorOf(errno);
    return false;
  }
  // An unreadable mount table doesn't fail the call; the name is then empty.
  facts.FileSystemName = WindowsFileSystemName(MountTypeOf(folder));
  facts.MaxComponentLength = uint32_t(vfs.f_namemax);
  error = ERROR_SUCCESS;
  return true;
}

bool GetDiskFreeSpaceOf(Char letter, uint64_t& freeToCaller, uint64_t& total) {
  freeToCaller = total = 0;
  const std::string folder = DriveHostFolder(letter);
  struct statvfs vfs;
  if (folder.empty() || ::statvfs(folder.c_str(), &vfs) != 0) return false;
  // f_bavail leaves out blocks reserved for privileged users, so this can be less than all free
  // space. Both counts are in units of f_frsize: 1000 blocks of 4096 give 4096000 bytes. Widening
  // first keeps the product in 64 bits.
  freeToCaller = uint64_t(vfs.f_bavail) * vfs.f_frsize;
  total = uint64_t(vfs.f_blocks) * vfs.f_frsize;
  return true;
}

}  // namespace wz
