#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/system/directory.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// One entry found in a folder.
struct TSearchRec {
  String Name;
  int64_t Size = 0;
  int32_t Attr = 0;
  TDateTime Time = 0;  // last write, local
};

// Windows wildcard match of a file name ("*", "?"), without regard to case; "*.*" matches every
// name and a mask ending in ".*" also names without an extension.
bool MatchesMask(std::u16string_view name, std::u16string_view mask);
// The entries of a folder matching the mask ("." and ".." left out), in name order.
std::vector<TSearchRec> FindEntries(const String& folder, const String& mask);

enum TssDirWalkAttribute : uint8_t { dwaSysFile = 1, dwaHidden = 2 };
using TssDirWalkAttributes = uint8_t;

using TDirWalkEventA = std::function<void(TssDirectory& dir)>;
using TDirWalkEventB = std::function<void(TssDirectory& dir, const TSearchRec& rec)>;

// Walks a folder tree and reports folders and files through events; the target folder has level 0.
class TssDirWalk : public TObject {
  WZ_CLASS(TssDirWalk, TObject)
public:
  explicit TssDirWalk(TObject* owner = nullptr);

  TssDirWalkAttributes Attribute() const { return FAttribute; }
  void SetAttribute(TssDirWalkAttributes v) { FAttribute = v; }
  const String& TargetDirectory() const { return FTargetDirectory; }
  void SetTargetDirectory(const String& v) { FTargetDirectory = v; }
  const String& TargetFile() const { return FTargetFile; }
  void SetTargetFile(const String& v) { FTargetFile = v; }
  bool Recursive() const { return FRecursive; }
  void SetRecursive(bool v) { FRecursive = v; }
  const String& SubDirMask() const { return FSubDirMask; }
  void SetSubDirMask(const String& v);  // "\" or ":" raise the I/O error 123
  int32_t MaxLevel() const { return FMaxLevel; }
  void SetMaxLevel(int32_t v) { FMaxLevel = v; }
  bool isDoProcessMessages() const { return FisDoProcessMessages; }
  void SetisDoProcessMessages(bool v) { FisDoProcessMessages = v; }
  void SetOnEnterDirectory(TDirWalkEventA e) { FOnEnterDir = std::move(e); }
  void SetOnExitDirectory(TDirWalkEventA e) { FOnExitDir = std::move(e); }
  void SetOnFoundDir(TDirWalkEventA e) { FOnFoundDir = std::move(e); }
  void SetOnFoundFile(TDirWalkEventB e) { FOnFoundFile = std::move(e); }
  bool StopFlag() const { return FStopFlag; }
  int32_t Level() const { return FLevel; }

  // A missing target raises the I/O error 2, a file of that name 80.
  void Execute();
  void Stop() { FStopFlag = true; }

private:
  void Walk(const String& dir);
  bool Wanted(const TSearchRec& rec) const;
  void After(const String& folder);
  static String Join(const String& folder, const String& name);

  TssDirWalkAttributes FAttribute = 0;
  bool FisDoProcessMessages = true;
  TDirWalkEventB FOnFoundFile;
  TDirWalkEventA FOnEnterDir, FOnExitDir, FOnFoundDir;
  String FTargetDirectory;
  String FTargetFile = u"*.*";
  bool FRecursive = true;
  String FSubDirMask = u"*.*";
  int32_t FLevel = -1;
  int32_t FMaxLevel = 2147483647;
  bool FStopFlag = false;
};

}  // namespace wz
