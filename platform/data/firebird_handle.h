#pragma once
#include <unistd.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/firebird_driver.h"

namespace Firebird {
class IAttachment;
class IStatement;
class IMessageMetadata;
}  // namespace Firebird

namespace wz {

class DatabaseFileGate;

// A statement the engine prepared, with what its statement object learnt about it; it passes from
// a statement object to its attachment's kept statements and back.
struct FbPrepared {
  Firebird::IStatement* Stmt = nullptr;
  Firebird::IMessageMetadata* InMeta = nullptr;
  Firebird::IMessageMetadata* OutMeta = nullptr;
  std::shared_ptr<std::vector<FbColumn>> Columns;
  unsigned Type = 0;  // the engine's statement type
  // The input message of the last execution (see FbStatement).
  Firebird::IMessageMetadata* BuiltIn = nullptr;
  std::vector<unsigned> BuiltShape;

  // Gives the engine's objects back.
  void Free() noexcept;
};

// One engine attachment to a database file and what may outlive a connection's use of it: the
// suite's gate it holds (taken before attaching, left after detaching) and the statements prepared
// on it, kept by their text (at most kPreparedKept; the one unused longest goes first).
class FbHandle {
public:
  static constexpr size_t kPreparedKept = 64;

  // Takes the gate, then attaches; `create` makes a new file (UTF8 default character set) and
  // fails when it exists.
  FbHandle(const std::string& pathUtf8, bool create);
  // Frees the kept statements and detaches. In a process forked from the one that attached it
  // does neither: the attachment is the parent's.
  ~FbHandle();
  FbHandle(const FbHandle&) = delete;
  FbHandle& operator=(const FbHandle&) = delete;

  Firebird::IAttachment* Attachment() const { return FAtt; }
  const std::string& Path() const { return FPath; }
  const std::shared_ptr<DatabaseFileGate>& Gate() const { return FGate; }
  // True in a forked child: nothing may be called on the attachment there.
  bool Foreign() const { return FPid != ::getpid(); }

  // A kept statement of that text, taken out; false when none is kept.
  bool TakePrepared(const std::string& sql, FbPrepared& out);
  void KeepPrepared(const std::string& sql, FbPrepared prepared) noexcept;
  void DropPrepared() noexcept;
  size_t PreparedCount() const { return FPrepared.size(); }

  int Uses = 0;  // connections that had it, one after the other

  // Whether the next user may meet something this one left: a context variable a statement set,
  // rows of a temporary table that keeps them across transactions. Such an attachment is detached
  // after its use instead of being kept.
  bool Carries() const { return FCarries; }
  void SetCarries() { FCarries = true; }
  // Whether the schema may hold what carries (see Carries) and must be looked at before keeping.
  bool SchemaUnread() const { return FSchemaUnread; }
  void SetSchemaUnread(bool value) { FSchemaUnread = value; }

private:
  std::string FPath;
  pid_t FPid;
  std::shared_ptr<DatabaseFileGate> FGate;
  Firebird::IAttachment* FAtt = nullptr;
  std::list<std::pair<std::string, FbPrepared>> FPrepared;  // most recently kept first
  bool FCarries = false;
  bool FSchemaUnread = true;
};

}  // namespace wz
