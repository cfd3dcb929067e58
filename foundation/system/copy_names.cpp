/*
 * Works out the paths of a wildcard copy purely on text, without touching the disk. Some functions
 * cut a path around its mask or first wildcard, or count its wildcard levels; the others build new
 * names. MapName maps base and extension separately, and ResolveDestWildcards applies it to one
 * folder segment at a time, choosing the source segment by counting separators. Nothing is kept
 * between calls.
 */
#include "foundation/system/copy_names.h"

#include <vector>

#include "platform/win/file_names.h"

namespace wz {

namespace {

// The last dot decides and stays with the extension, so A.B.TXT gives A.B and .TXT.
void SplitExt(const String& s, String& base, String& ext) {
  const size_t dot = s.rfind(u'.');
  base = dot == String::npos ? s : s.substr(0, dot);
  ext = dot == String::npos ? String() : s.substr(dot);
}

// Walks the mask over the name: "*" keeps the rest, "?" keeps one character (or is dropped past
// the end of the name), anything else replaces or appends. Without a "*" the name ends where the
// mask ends.
String Walk(const String& name, std::u16string_view mask) {
  String out = name;
  size_t i = 0;
  for (const Char c : mask) {
    if (c == u'*') return out;
    if (c == u'?') {
      if (i < out.size()) ++i;
      continue;
    }
    if (i < out.size())
      out[i] = c;
    else
      out.push_back(c);
    ++i;
  }
  // i never passes the end of out: a "?" beyond it doesn't advance, and a literal there grows out
  // first. Mask AB over WXYZ gives AB.
  return out.substr(0, i);
}

// Positions of the "\" separators, a run counting once (the position of its last one).
std::vector<size_t> Separators(const String& s) {
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != u'\\') continue;
    if (!at.empty() && at.back() == i - 1)
      at.back() = i;
    else
      at.push_back(i);
  }
  return at;
}

int Depth(const String& s) { return int(Separators(s).size()) - 1; }

// Segment n (1-based): the text between the n-th and the (n+1)-th separator.
String Segment(const String& s, int n) {
  const std::vector<size_t> at = Separators(s);
  if (n < 1 || size_t(n) >= at.size()) return String();
  return s.substr(at[n - 1] + 1, at[n] - at[n - 1] - 1);
}

}  // namespace

bool HasWildcard(std::u16string_view text) { return text.find_first_of(u"*?") != std::u16string_view::npos; }

TssPathMask SplitPathMask(const String& path) {
  TssPathMask p;
  p.Folder = ExtractFilePath(path);
  p.Mask = path.substr(p.Folder.size());
  if (p.Mask.empty())
    p.Mask = u"*.*";
  else if (HasWildcard(p.Mask) && p.Mask.find(u'.') == String::npos)
    p.Mask += u".*";
  return p;
}

TssWildSplit SplitAtWildcard(const String& folder) {
  TssWildSplit w;
  const size_t wild = folder.find_first_of(u"*?");
  if (wild == String::npos) return w;
  const size_t next = folder.find(u'\\', wild);
  if (next == String::npos) return w;
  const size_t before = folder.rfind(u'\\', wild);
  const size_t start = before == String::npos ? 0 : before + 1;
  w.Head = folder.substr(0, start);
  w.Segment = folder.substr(start, next - start);
  w.Tail = folder.substr(next);
  return w;
}

int WildLevels(const String& folder) {
  int n = 0;
  size_t start = 0;
  while (start <= folder.size()) {
    size_t end = folder.find(u'\\', start);
    if (end == String::npos) end = folder.size();
    if (HasWildcard(std::u16string_view(folder).substr(start, end - start))) ++n;
    start = end + 1;
  }
  return n;
}

String MapName(const String& name, const String& mask) {
  String nameBase, nameExt, maskBase, maskExt;
  SplitExt(name, nameBase, nameExt);
  SplitExt(mask, maskBase, maskExt);
  const String base = HasWildcard(maskBase) ? Walk(nameBase, maskBase) : maskBase;
  String ext;
  if (!maskExt.empty()) {
    if (!HasWildcard(maskExt)) {
      ext = maskExt;
    } else {
      ext = u"." + Walk(nameExt.empty() ? String() : nameExt.substr(1), std::u16string_view(maskExt).substr(1));
      // A name without an extension would otherwise gain a bare dot; README through *.* stays
      // README.
      if (ext == u".") ext.clear();
    }
  }
  return base + ext;
}

String ResolveDestWildcards(const String& dstFolder, const String& srcFolder) {
  String dst = dstFolder;
  const int srcDepth = Depth(srcFolder);
  // Each pass resolves the last segment with a wildcard. The loop ends once none is left, which
  // relies on a source folder without wildcards.
  while (HasWildcard(dst)) {
    const size_t wild = dst.find_last_of(u"*?");
    const size_t before = dst.rfind(u'\\', wild);
    const size_t start = before == String::npos ? 0 : before + 1;
    size_t end = dst.find(u'\\', wild);
    if (end == String::npos) end = dst.size();
    const String prefix = dst.substr(0, start);
    const String w = dst.substr(start, end - start);
    String rest = dst.substr(end);
    int b = srcDepth + int(Separators(prefix).size()) - Depth(dst);
    // A destination deeper than the source would point before its first segment, so that one is
    // used instead.
    if (srcDepth > 0 && b < 1) b = 1;
    const String mapped = MapName(Segment(srcFolder, b), w);
    if (mapped.empty() && !rest.empty() && rest.front() == u'\\') rest.erase(0, 1);
    dst = prefix + mapped + rest;
  }
  return dst;
}

}  // namespace wz
