/*
 * Splits and rebuilds Windows-form names purely as text. The last delimiter parts folder from
 * name, and the extension is looked for after it; the Extract functions and ChangeFileExt build on
 * these two searches. Results are new strings, so they don't depend on the caller's buffer.
 */
#include "platform/win/file_names.h"

namespace wz {
namespace {

// Index of the last "\" or ":", or npos.
size_t LastDelimiter(std::u16string_view s) {
  // i stays one above the index it tests, so the unsigned count ends at 0 without wrapping and an
  // empty name gives npos.
  for (size_t i = s.size(); i > 0; --i)
    if (s[i - 1] == u'\\' || s[i - 1] == u':') return i - 1;
  return std::u16string_view::npos;
}

// A dot before the last delimiter belongs to a folder: in "C:\a.b\file" the dot is at 4 and the
// name starts at 7, so there is no extension.
size_t ExtensionStart(std::u16string_view s) {
  size_t d = LastDelimiter(s);
  size_t from = d == std::u16string_view::npos ? 0 : d + 1;
  size_t dot = s.rfind(u'.');
  return (dot != std::u16string_view::npos && dot >= from) ? dot : std::u16string_view::npos;
}

}  // namespace

String ExtractFilePath(std::u16string_view fileName) {
  size_t d = LastDelimiter(fileName);
  return d == std::u16string_view::npos ? String() : String(fileName.substr(0, d + 1));
}

String ExtractFileDir(std::u16string_view fileName) {
  size_t d = LastDelimiter(fileName);
  if (d == std::u16string_view::npos) return String();
  // Keep the delimiter of a root ("C:\", "\") and of a drive-relative name ("C:").
  if (d > 0 && fileName[d] == u'\\' && fileName[d - 1] != u'\\' && fileName[d - 1] != u':')
    return String(fileName.substr(0, d));
  return String(fileName.substr(0, d + 1));
}

String ExtractFileName(std::u16string_view fileName) {
  size_t d = LastDelimiter(fileName);
  return String(d == std::u16string_view::npos ? fileName : fileName.substr(d + 1));
}

// The dot is part of the result: "a.txt" gives ".txt", "a." gives ".", and ".cfg" is all
// extension.
String ExtractFileExt(std::u16string_view fileName) {
  size_t e = ExtensionStart(fileName);
  return e == std::u16string_view::npos ? String() : String(fileName.substr(e));
}

String ExtractFileDrive(std::u16string_view fileName) {
  if (fileName.size() >= 2 && fileName[1] == u':') return String(fileName.substr(0, 2));
  if (fileName.size() >= 2 && fileName[0] == u'\\' && fileName[1] == u'\\') {
    // "\\server\share" up to the separator after the share.
    size_t server = fileName.find(u'\\', 2);
    // A server without a share is returned whole. In "\\server\share\f" the separators found are
    // at 8 and 14, so the first 14 characters are the drive.
    if (server == std::u16string_view::npos) return String(fileName);
    size_t share = fileName.find(u'\\', server + 1);
    return String(share == std::u16string_view::npos ? fileName : fileName.substr(0, share));
  }
  return String();
}

// The extension must bring its own dot: "a.txt" with "bak" gives "abak". An empty one removes the
// old extension.
String ChangeFileExt(std::u16string_view fileName, std::u16string_view extension) {
  size_t e = ExtensionStart(fileName);
  String out(e == std::u16string_view::npos ? fileName : fileName.substr(0, e));
  out += extension;
  return out;
}

// An empty path becomes "\", which names the root.
String IncludeTrailingPathDelimiter(std::u16string_view path) {
  String out(path);
  if (out.empty() || out.back() != u'\\') out += u'\\';
  return out;
}

// Takes off one "\" at most and doesn't spare a root: "C:\" becomes "C:", unlike in
// ExtractFileDir.
String ExcludeTrailingPathDelimiter(std::u16string_view path) {
  String out(path);
  if (!out.empty() && out.back() == u'\\') out.pop_back();
  return out;
}

}  // namespace wz
