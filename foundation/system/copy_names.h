#pragma once
#include "platform/rtl/string.h"

namespace wz {

// The path pieces of the file control's wildcard copies, on Windows-form text.

bool HasWildcard(std::u16string_view text);

// A path split into its folder (through the last "\") and its mask; an empty mask is "*.*", and
// a mask with a wildcard but no extension gets ".*".
struct TssPathMask {
  String Folder;
  String Mask;
};
TssPathMask SplitPathMask(const String& path);

// A folder text cut around its first wildcard: Head through the "\" before it, Segment up to the
// next "\", Tail from that "\" on. All three are empty when no "\" follows the wildcard.
struct TssWildSplit {
  String Head;
  String Segment;
  String Tail;
};
TssWildSplit SplitAtWildcard(const String& folder);

// How many "\"-separated segments of the text hold a wildcard.
int WildLevels(const String& folder);

// The command prompt's renaming of a name through a mask: *.BAK maps DATA.TXT to DATA.BAK, A?C*.*
// maps XYZW.TXT to AYCW.TXT.
String MapName(const String& name, const String& mask);

// Replaces the wildcard segments of a destination folder by the source folder's segments at the
// same distance from the end, each mapped through its segment; a segment that maps to nothing is
// dropped with its "\".
String ResolveDestWildcards(const String& dstFolder, const String& srcFolder);

}  // namespace wz
