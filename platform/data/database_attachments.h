#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/rtl/string.h"

namespace wz {

class FbAttachment;
class FbHandle;

// The engine attachments of this module of the process (the library, or a module of its own build
// loaded beside it, such as the schema updater), and the suite's database gate they hold.
//
// Opening a database file in the engine (at a process's first attachment to it) and shutting it
// (at the last detachment) cost most of a short statement, so an attachment a connection is done
// with is kept, idle, while the process holds the gate (see DatabaseFileGate): the next connection
// to that file takes it up again instead of attaching anew. What is kept is clean: no transaction,
// no cursor; an attachment that may carry a context variable or preserved temporary-table rows
// into its next use is detached instead. At most kKeptPerFile idle attachments per file and
// kKeptInAll in all are kept; each keeps the statements prepared on it (FbHandle::kPreparedKept),
// which go with it and whenever a statement changes the schema.
//
// The kept attachments go, and the gate with them unless something else holds it:
// - at the end of a use (the last attachment in use given back) when another process waits for
//   the gate, so the waiter's turn comes at the end of the holder's running call;
// - from a watcher thread of the module, when another process waits or after kIdleTime without an
//   attachment in use; it acts only while no attachment is in use and no host thread is inside
//   this class, so it never runs an engine call beside one, and it is never inside the class's lock
//   while the process forks (the fork waits for it; the child gets the lock free);
// - by LetGo;
// - when the module is unloaded, or the process ends.
// An idle attachment whose file was replaced or changed by another program since it was given back
// is not taken up again: the file is attached anew (or the engine's error raised). A forked child
// never calls the engine on its parent's attachments: it forgets them and attaches on its own.
class DatabaseAttachments {
public:
  static constexpr int kKeptPerFile = 2;
  static constexpr int kKeptInAll = 8;
  static constexpr std::chrono::milliseconds kIdleTime{250};

  // Lets go now: detaches every attachment of this module, the kept ones and those of open
  // connections (which attach again, taking the gate in turn with the other processes, at their
  // next statement; their prepared statements are prepared again then), and so leaves the gate
  // unless another module of the process or a DatabaseWriteLock still holds it. For whatever must
  // meet the files closed or another program in them: closing the company, a suite program started
  // by the library, a dialog waiting for a person.
  // REQUIRES no open transaction on any connection: raises EDatabaseError, before it lets go of
  // anything, when one is open. Call it on the thread that makes the calls.
  //
  //   DatabaseAttachments::LetGo();   // every file closed, the gate free for the others
  //   ... another program works on the files, or a person answers ...
  //   query.Open();                   // takes the gate again (waiting in turn), attaches again
  //
  // A caller that must hold the gate over several statements from its first one on takes a
  // DatabaseWriteLock for them.
  static void LetGo();
  // LetGo for one database file (any spelling of its name): what this module has attached to it
  // goes; the gate stays while other files are attached.
  static void LetGo(const String& database);
  // LetGo where an open transaction only means the files stay attached (closing the company, the
  // library's shutdown): false, with nothing let go, when one is open.
  static bool TryLetGo() noexcept;

  // For a module of this process of its own build that attaches to the file itself and may change
  // its schema (the schema updater), from construction to destruction: this module keeps its
  // attachments to the file, so that the engine keeps the file open for the other module, but no
  // statement prepared on them (it would hold the tables the other module changes); at the end,
  // what the other module wrote counts as this module's own, and the kept attachments are taken up
  // again. REQUIRES no open transaction on the file: raises EDatabaseError first.
  //
  //   DatabaseAttachments::SharedWithSibling shared(path);
  //   update(...);  // the updater attaches, upgrades and lets go of its own
  class SharedWithSibling {
  public:
    explicit SharedWithSibling(const String& database);
    ~SharedWithSibling();
    SharedWithSibling(const SharedWithSibling&) = delete;
    SharedWithSibling& operator=(const SharedWithSibling&) = delete;

  private:
    std::string FPath;
  };

  // Engine attachments this module made to the file since it was loaded (each one a database open
  // when nothing else of the process had the file attached), and the idle attachments it keeps now.
  static int AttachCount(const std::string& hostPath);
  static int KeptCount();

private:
  friend class FbAttachment;
  // An attachment to the file: a kept one when there is one and the file is the same, else a new
  // one (taking the gate first; always a new one when `fresh`). Counts as in use until given back.
  static std::unique_ptr<FbHandle> Take(const std::string& hostPath, bool create, bool fresh = false);
  // A handle back from use; kept when `clean` and within the bounds, else detached.
  static void Give(std::unique_ptr<FbHandle> handle, bool clean) noexcept;
  // Connections whose attachments LetGo detaches.
  static void Enlist(FbAttachment* attachment);
  static void Delist(FbAttachment* attachment) noexcept;
  // A statement is about to change the schema of the file: the statements kept on every
  // attachment of this module to it are freed.
  static void SchemaChanging(const std::string& hostPath) noexcept;
  // LetGo of every file (`hostPath` null) or of one.
  static void LetGoOf(const std::string* hostPath);
};

}  // namespace wz
