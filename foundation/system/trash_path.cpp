/*
 * Works out the folders for a recycled file from its source path and an optional destination.
 * SetPath is the entry: it stores and checks the arguments, then MakePaths picks a base folder by
 * the kind of source and destination and adds the stamped folder and the source's own folders. The
 * helpers only take path strings apart; GetDirPart also asks the file system whether the path is a
 * file.
 */
#include "foundation/system/trash_path.h"

#include "foundation/system/common_folder.h"
#include "platform/rtl/format_datetime.h"
#include "platform/win/clock.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"

namespace wz {

namespace {

// The index is the exception code, so the order must stay as it is and Raise takes 0 to 3 only.
const String kTexts[][2] = {
    {u"プロパティ値が正しくセットされていません。", u"引数を再度確認して正しく指定してください。"},
    {u"移動先フォルダの編集が正しく処理出来ません。", u"引数(移動先)を再度確認して正しく指定してください。"},
    {u"移動先フォルダ指定にルートを指定出来ません。", u"移動先フォルダを、再度確認して指定し直してください。"},
    {u"移動元のUNCと、移動先のUNCが制限事項から外れています。", u"UNCフォルダの指定を確認して指定し直してください。"},
};

[[noreturn]] void Raise(int code) { throw ETrashException(code, kTexts[code][0] + u"\r\n" + kTexts[code][1]); }

bool StartsWith(const String& s, std::u16string_view p) { return s.compare(0, p.size(), p) == 0; }

}  // namespace

bool ssVORTrashPath::IsUNCPath(const String& path) const { return StartsWith(path, u"\\\\"); }
String ssVORTrashPath::FirstChar(const String& path) const { return path.substr(0, 1); }
String ssVORTrashPath::SecondChar(const String& path) const { return path.size() < 2 ? String() : path.substr(1, 1); }

// The stamp has no era tokens, so the platform's own formatting gives it.
String ssVORTrashPath::GetStamp() const { return FormatDateTime(u"yyyymmddhhnn", Clock::Now()); }

String ssVORTrashPath::RemoveDrive(const String& path) const {
  const size_t colon = path.find(u':');
  return colon == String::npos ? path : path.substr(colon + 1);
}

String ssVORTrashPath::RemoveWildcards(const String& path) const {
  String p = path;
  for (Char wild : {u'*', u'?'}) {
    const size_t at = p.find(wild);
    if (at == String::npos) continue;
    // "C:\Data\ab*.txt" becomes "C:\Data\"; without a folder the text before the wildcard stays,
    // so "ab*" gives "ab".
    const String before = p.substr(0, at);
    const String folder = ExtractFilePath(before);
    p = folder.empty() ? before : folder;
  }
  return p;
}

String ssVORTrashPath::GetDirPart(const String& path) const {
  if (path.empty()) return String();
  String p = FileExists(path) ? ExtractFilePath(path) : path;
  p = RemoveWildcards(p);
  // At most two leading backslashes and one trailing one go: "\\srv\share\docs\" becomes
  // "srv\share\docs".
  if (StartsWith(p, u"\\")) p.erase(0, 1);
  if (StartsWith(p, u"\\")) p.erase(0, 1);
  if (p.empty()) return String();
  if (p.back() == u'\\') p.pop_back();
  return p;
}

String ssVORTrashPath::GetRelativePart(const String& src, const String& dst) const {
  const String a = GetDirPart(src);
  const String b = GetDirPart(dst);
  if (b.size() < a.size()) {
    const size_t p = a.find(b);
    // With "srv\share\docs" and "srv\share" the cut is at 0 + 9 + 1, leaving "docs". The minimum
    // keeps the start in range when b ends a.
    if (p != String::npos) return a.substr(std::min(a.size(), p + b.size() + 1));
  }
  return a;
}

void ssVORTrashPath::MakePaths(const String& src, const String& dst) {
  const String s = ExtractFilePath(src);
  // Taken once, so that both paths share it. It counts whole minutes: two calls within the same
  // minute get the same folder.
  const String r = u"\\Recycle\\" + GetStamp();
  const String bin = GetCommonFolder()->BinFolder();
  const bool network = IsUNCPath(s);
  const bool dstUNC = IsUNCPath(dst);
  const bool dstSingle = !dstUNC && StartsWith(dst, u"\\");
  String base, relative;
  if (network) {
    if (dst.empty()) {
      base = GetDirPart(bin);
      relative = GetDirPart(RemoveDrive(s));
    } else if (dstUNC) {
      base = u"\\\\" + GetDirPart(dst);
      relative = GetRelativePart(s, dst);
    } else if (dstSingle) {
      // A destination with a single backslash takes its drive from the source, and a network
      // source has none.
      Raise(3);
    } else {
      base = GetDirPart(dst);
      relative = GetDirPart(s);
    }
  } else {
    // For "C:\Data\a.txt" this is "Data"; with the destination "\Trash" the base becomes
    // "C:\Trash".
    relative = GetDirPart(RemoveDrive(s));
    if (dst.empty())
      base = FirstChar(s) + u":\\" + GetDirPart(RemoveDrive(bin));
    else if (dstUNC)
      base = u"\\\\" + GetDirPart(dst);
    else if (dstSingle)
      base = FirstChar(s) + u":\\" + GetDirPart(dst);
    else
      base = GetDirPart(dst);
  }
  FRecycleRootPath = base + r;
  FRecycleDeletePath = base + u"\\Recycle";
  // An empty relative part adds nothing, which avoids a doubled backslash; the path ends in one
  // either way.
  FRecyclePath = FRecycleRootPath + u"\\" + (relative.empty() ? String() : relative + u"\\");
}

void ssVORTrashPath::SetPath(const String& sSrc, const String& sDst) {
  FsSrc = sSrc;
  FsDst = sDst;
  if (!IsSourceSet()) Raise(0);
  // Refuses a bare drive root such as "D:\". The result fields still hold their earlier values
  // when this raises.
  if (sDst.size() == 3 && sDst.substr(1, 2) == u":\\") Raise(2);
  MakePaths(sSrc, sDst);
  if (FRecycleRootPath.empty() || FRecyclePath.empty()) Raise(1);
}

}  // namespace wz
