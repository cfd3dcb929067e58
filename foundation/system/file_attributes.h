#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

inline constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Windows attributes of a host entry: read-only is the missing owner write permission, the
// directory bit the entry's kind; hidden, system and archive are kept in an extended attribute
// ("user.wz.attributes"), and a file without that attribute counts as archived.
// INVALID_FILE_ATTRIBUTES (with the Windows error in `error`) when the entry is missing.
uint32_t GetFileAttributesOf(const String& path, uint32_t* error = nullptr);
// False with the Windows error when the entry is missing or the host refuses the change; a
// volume without extended attributes only refuses hidden and system.
bool SetFileAttributesOf(const String& path, uint32_t attributes, uint32_t* error = nullptr);

}  // namespace wz
