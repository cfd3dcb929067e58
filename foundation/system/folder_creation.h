#pragma once
#include "foundation/system/common_folder.h"
#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"

namespace wz {

// Gives a new folder the suite's access entry through "Vor3Acl.DLL" of the bin folder, on NTFS
// volumes of the NT platform only (true elsewhere without loading it); false for an empty path or
// a refused entry. A missing or broken library raises ErrAce.
bool AddFolderAce(const String& path);
// The library call alone: loads "Vor3Acl.DLL", asks VOR_AddAce and frees the library.
bool AddAceThroughLibrary(const String& path);

// Creates the folder with its missing parents, then its access entry.
bool ForceDirectoriesWithAce(const String& path);
// Creates the client-company root folder (on the drive sDrv when given); false when there is no
// root or it exists already.
bool MakeCompanyRootFolder(TssCommonFolder& folders, const String& sDrv);

}  // namespace wz
