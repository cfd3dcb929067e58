#include "platform/data/database_attachments.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform/data/database_error.h"
#include "platform/data/database_file_gate.h"
#include "platform/data/database_path.h"
#include "platform/data/firebird_driver.h"
#include "platform/data/firebird_handle.h"

namespace wz {

namespace {

using Clock = std::chrono::steady_clock;

// How often the watcher looks for a waiting process while attachments are kept.
constexpr std::chrono::milliseconds kWatchInterval{10};

// What tells a file replaced or changed by another program since this module last gave back an
// attachment to it (the engine writes it only while an attachment is in use).
struct FileStamp {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{}, Changed{};

  static FileStamp Of(const std::string& path) {
    FileStamp s;
    struct stat sb {};
    if (::stat(path.c_str(), &sb) != 0) return s;
    s.Exists = true;
    s.Device = sb.st_dev;
    s.Inode = sb.st_ino;
    s.Size = sb.st_size;
    s.Modified = sb.st_mtim;
    s.Changed = sb.st_ctim;
    return s;
  }
  bool operator==(const FileStamp& o) const {
    return Exists == o.Exists && Device == o.Device && Inode == o.Inode && Size == o.Size &&
           Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
           Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
  }
};

struct FileState {
  int InUse = 0;
  int Attaches = 0;
  bool Stamped = false;
  FileStamp Stamp;
};

struct Pool {
  std::mutex Mutex;
  std::condition_variable Wake;
  std::list<std::unique_ptr<FbHandle>> Idle;  // most recently given back first
  std::map<std::string, FileState> Files;
  std::vector<FbAttachment*> Live;
  int InUse = 0;
  pid_t Owner = ::getpid();
  std::thread* Watcher = nullptr;
  bool Stopping = false;
  Clock::time_point LastGive;
};

std::atomic<Pool*> gPool{nullptr};

void ForkPrepare() { gPool.load()->Mutex.lock(); }
void ForkParent() { gPool.load()->Mutex.unlock(); }
// The child has the parent's attachments in its memory but not their engine: it forgets them
// without a call, and has no watcher until it keeps attachments of its own.
void ForkChild() {
  Pool& p = *gPool.load();
  for (auto& h : p.Idle) (void)h.release();
  p.Idle.clear();
  p.Files.clear();
  p.InUse = 0;
  p.Owner = ::getpid();
  p.Watcher = nullptr;  // the thread stayed with the parent
  // The condition still counts the parent's watcher among its waiters, and a notify would wait for
  // it for ever: the child starts with a new one.
  new (&p.Wake) std::condition_variable();
  p.Mutex.unlock();
}

Pool& ThePool() {
  static Pool* pool = [] {
    auto* made = new Pool;  // never destroyed: connections may give attachments back during exit
    gPool.store(made);
    ::pthread_atfork(ForkPrepare, ForkParent, ForkChild);
    return made;
  }();
  return *pool;
}

int KeptFor(const Pool& p, const std::string& path) {
  return static_cast<int>(std::count_if(p.Idle.begin(), p.Idle.end(), [&](const auto& h) { return h->Path() == path; }));
}

// The file as this module leaves it, to tell a change by another program at the next use.
void Stamp(Pool& p, const std::string& path) {
  FileState& fs = p.Files[path];
  fs.Stamp = FileStamp::Of(path);
  fs.Stamped = true;
}

// Detaches (under the lock) the kept attachments to one file, or all of them.
void DropIdle(Pool& p, const std::string* path = nullptr) {
  for (auto it = p.Idle.begin(); it != p.Idle.end();) {
    if (path != nullptr && (*it)->Path() != *path) {
      ++it;
      continue;
    }
    std::string file = (*it)->Path();
    it = p.Idle.erase(it);  // detaches
    Stamp(p, file);
  }
}

bool Awaited(const Pool& p) { return !p.Idle.empty() && p.Idle.front()->Gate()->Awaited(); }

void Watch(Pool& p) {
  std::unique_lock<std::mutex> lock(p.Mutex);
  while (!p.Stopping) {
    if (p.Idle.empty()) {
      p.Wake.wait(lock);
      continue;
    }
    p.Wake.wait_for(lock, kWatchInterval);
    if (p.Stopping || p.Idle.empty() || p.InUse > 0) continue;
    if (Clock::now() - p.LastGive >= DatabaseAttachments::kIdleTime || Awaited(p)) DropIdle(p);
  }
}

// When the module is unloaded or the process ends: the kept attachments go, and the watcher.
struct Stopper {
  ~Stopper() {
    Pool* p = gPool.load();
    if (p == nullptr) return;
    std::thread* watcher = nullptr;
    {
      std::lock_guard<std::mutex> lock(p->Mutex);
      if (p->Owner != ::getpid()) return;
      p->Stopping = true;
      DropIdle(*p);
      watcher = p->Watcher;
      p->Watcher = nullptr;
    }
    p->Wake.notify_all();
    if (watcher != nullptr) {
      watcher->join();
      delete watcher;
    }
  }
} gStopper;

}  // namespace

std::unique_ptr<FbHandle> DatabaseAttachments::Take(const std::string& hostPath, bool create, bool fresh) {
  Pool& p = ThePool();
  std::unique_lock<std::mutex> lock(p.Mutex);
  FileState& fs = p.Files[hostPath];
  ++p.InUse;
  ++fs.InUse;
  if (!create && !fresh) {
    if (fs.InUse == 1 && fs.Stamped && !(FileStamp::Of(hostPath) == fs.Stamp)) DropIdle(p, &hostPath);
    for (auto it = p.Idle.begin(); it != p.Idle.end(); ++it)
      if ((*it)->Path() == hostPath) {
        std::unique_ptr<FbHandle> kept = std::move(*it);
        p.Idle.erase(it);
        return kept;
      }
  }
  lock.unlock();
  try {
    auto made = std::make_unique<FbHandle>(hostPath, create);
    lock.lock();
    ++fs.Attaches;
    return made;
  } catch (...) {
    lock.lock();
    --p.InUse;
    --fs.InUse;
    throw;
  }
}

void DatabaseAttachments::Give(std::unique_ptr<FbHandle> handle, bool clean) noexcept {
  if (!handle) return;
  if (handle->Foreign()) {
    (void)handle.release();  // the parent's: nothing of it may run here
    return;
  }
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  const std::string path = handle->Path();
  FileState& fs = p.Files[path];
  --p.InUse;
  --fs.InUse;
  bool keep = clean && !handle->Carries() && !p.Stopping && KeptFor(p, path) < kKeptPerFile &&
              static_cast<int>(p.Idle.size()) < kKeptInAll;
  if (keep && p.Watcher == nullptr) {
    try {
      p.Watcher = new std::thread([&p] { Watch(p); });
    } catch (...) {
      keep = false;
    }
  }
  if (keep) {
    p.Idle.push_front(std::move(handle));
    p.LastGive = Clock::now();
    p.Wake.notify_all();
  } else {
    handle.reset();
  }
  Stamp(p, path);
  if (p.InUse == 0 && Awaited(p)) DropIdle(p);
}

void DatabaseAttachments::Enlist(FbAttachment* attachment) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  p.Live.push_back(attachment);
}

void DatabaseAttachments::Delist(FbAttachment* attachment) noexcept {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  std::erase(p.Live, attachment);
}

namespace {

void RefuseUnderTransaction(const Pool& p, const std::string* path) {
  for (FbAttachment* a : p.Live)
    if ((path == nullptr || a->Path() == *path) && a->InTransaction())
      throw EDatabaseError(u"A transaction is open on " + FromUtf8(a->Path()) + u"; the database cannot be let go");
}

}  // namespace

DatabaseAttachments::SharedWithSibling::SharedWithSibling(const String& database) : FPath(HostDatabasePath(database)) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  RefuseUnderTransaction(p, &FPath);
  for (auto& h : p.Idle)
    if (h->Path() == FPath) h->DropPrepared();
  for (FbAttachment* a : p.Live)
    if (a->Path() == FPath) a->Unprepare(false);
}

DatabaseAttachments::SharedWithSibling::~SharedWithSibling() {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  Stamp(p, FPath);
}

void DatabaseAttachments::LetGoOf(const std::string* path) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  auto concerned = [&](FbAttachment* a) { return path == nullptr || a->Path() == *path; };
  RefuseUnderTransaction(p, path);
  for (FbAttachment* a : p.Live)
    if (concerned(a))
      if (std::unique_ptr<FbHandle> handle = a->LetGoHandle()) {
        const std::string file = handle->Path();
        --p.InUse;
        --p.Files[file].InUse;
        handle.reset();
        Stamp(p, file);
      }
  DropIdle(p, path);
}

void DatabaseAttachments::LetGo() { LetGoOf(nullptr); }

void DatabaseAttachments::LetGo(const String& database) {
  const std::string path = HostDatabasePath(database);
  LetGoOf(&path);
}

bool DatabaseAttachments::TryLetGo() noexcept {
  try {
    LetGo();
    return true;
  } catch (...) {
    return false;
  }
}

void DatabaseAttachments::SchemaChanging(const std::string& hostPath) noexcept {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  for (auto& h : p.Idle)
    if (h->Path() == hostPath) h->DropPrepared();
  for (FbAttachment* a : p.Live) a->DropPrepared(hostPath);
}

int DatabaseAttachments::AttachCount(const std::string& hostPath) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  auto it = p.Files.find(hostPath);
  return it == p.Files.end() ? 0 : it->second.Attaches;
}

int DatabaseAttachments::KeptCount() {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> lock(p.Mutex);
  return static_cast<int>(p.Idle.size());
}

}  // namespace wz
