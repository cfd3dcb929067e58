/*
 * Runs a private PostgreSQL server for the tests and creates databases, schemas and logins in it.
 * The constructor makes a temporary folder, starts the guardian process, has initdb build the
 * cluster and only then tells the guardian to start the server. SQL then goes through RunTool,
 * which runs psql over the socket in that folder and throws with the logs when it fails. Clean-up
 * hangs on the guardian's channel: when its last holder closes it, by destructor or by dying, the
 * server is stopped and the folder removed.
 */
#include "tests/support/postgres_server.h"

#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/data/odbc_driver.h"

namespace wz::test {

namespace {

// glob sorts its matches as text and the last one is taken: of version folders 15 and 16 that is
// 16. The result is empty when nothing matches.
std::string FirstMatch(const std::string& pattern) {
  glob_t g{};
  std::string found;
  if (glob(pattern.c_str(), 0, nullptr, &g) == 0 && g.gl_pathc > 0) found = g.gl_pathv[g.gl_pathc - 1];
  globfree(&g);
  return found;
}

std::string RandomPassword() {
  // Letters and digits only, so the password needs no quoting in the password file or a connection
  // text; characters easily confused, such as l, O, 0 and 1, are left out.
  static const char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device rd;
  std::string s;
  for (int i = 0; i < 20; ++i) s.push_back(kChars[rd() % (sizeof kChars - 1)]);
  return s;
}

// The account the server runs as: ourselves, or "nobody" when we are root.
struct Account {
  // While this is false, Uid and Gid are unset zeros and must not be used.
  bool Drop = false;
  uid_t Uid = 0;
  gid_t Gid = 0;
};

Account ServerAccount() {
  Account a;
  // PostgreSQL's server programs refuse to run as root, so only root has to find another account.
  if (geteuid() != 0) return a;
  const passwd* pw = getpwnam("nobody");
  if (!pw) throw std::runtime_error("no user 'nobody' to run the test server as");
  a.Drop = true;
  a.Uid = pw->pw_uid;
  a.Gid = pw->pw_gid;
  return a;
}

// A file that can't be opened reads as empty, which lets error messages add logs that may not
// exist yet.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// The guardian: a shell of its own session, run as the server's account, that starts the server
// when told, reports how that went, and stops it and removes the cluster's folder once its
// channel reads the end: when every process holding the other end (this one and the children it
// forked without a new program) has gone, whatever ended them. It holds no other file of ours.
class ServerGuardian {
public:
  ServerGuardian(const Account& account, const std::string& pgctl, const std::string& data, const std::string& log,
                 const std::string& options, const std::string& folder)
      : FOwnerPid(getpid()) {
    // $1 to $5 are pg_ctl, the data folder, the log, the server options and the cluster's folder.
    // The trap keeps a Ctrl+C or hang-up meant for the tests from ending the guardian before it
    // has cleaned up. Status stays 1 if the channel ends before "start" arrives. 3>&- keeps the
    // report pipe from the server, which would otherwise hold it open and leave StartServer
    // reading for good. cat then blocks until the channel ends.
    static const char kScript[] =
        "trap '' PIPE HUP INT TERM\n"
        "status=1\n"
        "if read -r step && [ \"$step\" = start ]; then\n"
        "  \"$1\" -D \"$2\" -l \"$3\" -w -t 120 -o \"$4\" start </dev/null 3>&- >\"$5/start.out\" 2>&1\n"
        "  status=$?\n"
        "fi\n"
        "echo \"$status\" >&3\n"
        "exec 3>&-\n"
        "cat >/dev/null\n"
        "\"$1\" -D \"$2\" -w -m immediate stop </dev/null >/dev/null 2>&1\n"
        "rm -rf \"$5\"\n";
    int channel[2], status[2];
    // Close-on-exec keeps this end out of other programs the tests run; a copy held there would
    // delay the clean-up until they ended.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
      throw std::runtime_error("cannot make the server guardian's channel");
    if (pipe2(status, O_CLOEXEC) != 0) {
      close(channel[0]);
      close(channel[1]);
      throw std::runtime_error("cannot make the server guardian's channel");
    }
    // Built before the fork, because allocating memory in the child could hang on a lock that
    // another thread held. argv points into these strings, so args must stay unchanged until
    // execv.
    const std::vector<std::string> args{"/bin/sh", "-c", kScript, "guardian", pgctl, data, log, options, folder};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t pid = fork();
    if (pid == 0) {
      // Only calls that are safe after a fork of a process with threads, up to the new program.
      int in = fcntl(channel[1], F_DUPFD, 10), report = fcntl(status[1], F_DUPFD, 10);
      // The copies are numbered 10 or higher, so the dup2 calls onto 0 to 3 can't overwrite an end
      // that is still needed. setsid takes the guardian out of the terminal's process group.
      if (in < 0 || report < 0 || devNull < 0 || setsid() < 0) _exit(120);
      dup2(in, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
      dup2(report, 3);
      // This also closes the inherited copy of our own channel end; with that open, the guardian
      // would wait for itself and never read the end. The loop serves kernels without close_range.
      if (close_range(4, ~0U, 0) != 0)
        for (int fd = 4; fd < 4096; ++fd) close(fd);
      // The user changes last, since the group calls need the rights that setuid gives up.
      if (account.Drop && (setgroups(0, nullptr) != 0 || setgid(account.Gid) != 0 || setuid(account.Uid) != 0))
        _exit(120);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (devNull >= 0) close(devNull);
    // The guardian's ends must be closed here, or the read in StartServer would not end when the
    // guardian closes its report.
    close(channel[1]);
    close(status[1]);
    FChannel = channel[0];
    FStatus = status[0];
    if (pid < 0) {
      // The destructor doesn't run for a constructor that throws, so the descriptors are closed by
      // hand; FPid is still -1 and nothing is waited for.
      Release();
      throw std::runtime_error("cannot start the server guardian");
    }
    FPid = pid;
  }
  ~ServerGuardian() { Release(); }
  ServerGuardian(const ServerGuardian&) = delete;
  ServerGuardian& operator=(const ServerGuardian&) = delete;

  // Has the guardian start the server; its exit code (0 when it runs).
  int StartServer() {
    static const char kStart[] = "start\n";
    // With MSG_NOSIGNAL a guardian that has already gone gives an error and -1, not a SIGPIPE that
    // ends the tests.
    if (send(FChannel, kStart, sizeof kStart - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kStart - 1)) return -1;
    std::string reply;
    char buf[16];
    // Reads until the script closes its report, so a reply in pieces is put together: "0\n"
    // becomes 0. No reply at all, as when the shell could not be started, gives -1.
    for (ssize_t n; (n = read(FStatus, buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      reply.append(buf, static_cast<size_t>(n));
    }
    return reply.empty() ? -1 : std::atoi(reply.c_str());
  }

private:
  // Lets the guardian go and, in the process that started it, waits until it has stopped the
  // server and removed the folder; not forever, as a forked child still running keeps it waiting.
  void Release() noexcept {
    if (FChannel >= 0) close(FChannel);
    if (FStatus >= 0) close(FStatus);
    FChannel = FStatus = -1;
    // A forked child that destroys its copy of this object closes its descriptors only; the
    // guardian is not its child, so it can't wait for it.
    if (FPid <= 0 || getpid() != FOwnerPid) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      pid_t r = waitpid(FPid, nullptr, WNOHANG);
      if (r == FPid || (r < 0 && errno != EINTR)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FPid = -1;
  }

  pid_t FOwnerPid;
  pid_t FPid = -1;
  int FChannel = -1;  // the guardian reads the end here
  int FStatus = -1;   // its report of the start
};

PostgresServer& PostgresServer::Instance() {
  // Started on first use and destroyed at normal exit. If the constructor throws, the static stays
  // unset and the next call tries again.
  static std::unique_ptr<PostgresServer> server = Start();
  return *server;
}

std::unique_ptr<PostgresServer> PostgresServer::Start() { return std::unique_ptr<PostgresServer>(new PostgresServer()); }

PostgresServer::PostgresServer() : FPassword(RandomPassword()) {
  std::string initdb = FirstMatch("/usr/lib/postgresql/*/bin/initdb");
  if (initdb.empty()) throw std::runtime_error("PostgreSQL is not installed (no initdb)");
  // The slash is kept, so a tool's name can be appended directly: .../bin/ and pg_ctl.
  FBin = initdb.substr(0, initdb.rfind('/') + 1);
  std::string tmpl = (std::filesystem::temp_directory_path() / "wzpg.XXXXXX").string();
  // mkdtemp replaces the X's in tmpl itself and creates the folder under that name.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make the server's folder");
  FFolder = tmpl;
  FData = FFolder + "/data";
  FSocket = FFolder + "/socket";
  std::filesystem::create_directories(FSocket);
  Account a = ServerAccount();
  if (a.Drop) {
    // Done before the guardian and initdb run, as both work as that account; initdb creates the
    // data folder itself.
    for (const std::string& p : {FFolder, FSocket})
      if (chown(p.c_str(), a.Uid, a.Gid) != 0) throw std::runtime_error("cannot hand the server's folder over");
  }
  // Only the socket folder: no port is taken, so parallel test processes never clash.
  FGuardian = std::make_unique<ServerGuardian>(a, FBin + "pg_ctl", FData, FFolder + "/server.log",
                                               "-k " + FSocket +
                                                   " -c listen_addresses= -c fsync=off -c full_page_writes=off"
                                                   " -c synchronous_commit=off -c shared_buffers=16MB"
                                                   " -c max_connections=40",
                                               FFolder);
  // The guardian exists from here on, so an exception further down destroys FGuardian and the
  // folder is removed with it.
  std::string pwfile = FFolder + "/pw";
  { std::ofstream(pwfile) << FPassword << "\n"; }
  if (a.Drop && chown(pwfile.c_str(), a.Uid, a.Gid) != 0) throw std::runtime_error("cannot hand the server's folder over");
  // initdb runs as the server's account, which therefore had to be given the password file. The
  // file is needed for this one call and is deleted right after it.
  RunTool("initdb", {"-D", FData, "-U", kAdmin, "--pwfile=" + pwfile, "-A", "scram-sha-256", "-E", "UTF8", "--locale=C",
                     "--no-sync"});
  std::filesystem::remove(pwfile);
  if (FGuardian->StartServer() != 0)
    throw std::runtime_error("pg_ctl start failed: " + ReadAll(FFolder + "/start.out") + ReadAll(FFolder + "/server.log"));
}

// Defined here because destroying FGuardian needs the complete ServerGuardian class.
PostgresServer::~PostgresServer() = default;

int PostgresServer::ServerPid() const {
  std::ifstream in(FData + "/postmaster.pid");
  // The first line of postmaster.pid is the server's process id; 0 means that the file is missing
  // or can't be read.
  int pid = 0;
  in >> pid;
  return pid;
}

void PostgresServer::RunTool(const std::string& tool, const std::vector<std::string>& args, bool asClient) const {
  // Client tools keep our own user and log in with the password; the others run as the account
  // that owns the cluster.
  Account a = asClient ? Account{} : ServerAccount();
  std::string program = FBin + tool;
  std::string log = FFolder + "/tool.out";
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + tool);
  if (pid == 0) {
    // Opened before the change of user, so the tool can write to it under either account. Each run
    // overwrites the last one's output.
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    if (a.Drop && (setgroups(0, nullptr) != 0 || setgid(a.Gid) != 0 || setuid(a.Uid) != 0)) _exit(120);
    // Passed in the environment, which keeps the password out of the command line.
    if (asClient) setenv("PGPASSWORD", FPassword.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  // A tool ended by a signal counts as failed, as do the codes 120 and 127 from the child above.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(tool + " failed: " + ReadAll(log) + ReadAll(FFolder + "/server.log"));
}

void PostgresServer::Execute(const std::string& database, const std::string& sql) const {
  // -X skips the user's psqlrc, which could change the behaviour, and a host that is a folder path
  // makes psql use the socket there.
  RunTool("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", FSocket, "-U", kAdmin, "-d", database, "-c", sql}, true);
}

void PostgresServer::ExecuteFile(const std::string& database, const std::string& path) const {
  // Without ON_ERROR_STOP psql would carry on after a failed statement in the file and still exit
  // with 0.
  RunTool("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", FSocket, "-U", kAdmin, "-d", database, "-f", path}, true);
}

namespace {

// The numbered scripts of a folder in their order (each builds on the ones before), less `skip`.
std::vector<std::filesystem::path> Scripts(const std::filesystem::path& folder, const std::vector<std::string>& skip) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".sql" && std::find(skip.begin(), skip.end(), e.path().filename()) == skip.end())
      files.push_back(e.path());
  // A directory is listed in no fixed order; the padded numbers make the text order the running
  // order, 0002 before 0010.
  std::sort(files.begin(), files.end());
  return files;
}

const std::filesystem::path kSchemaRoot = WZ_SOURCE_DIR "/outside/wz2dbupd";

}  // namespace

void PostgresServer::RunScripts(const std::string& database, const std::vector<std::filesystem::path>& files) const {
  // Runs ahead of the schema scripts, so whatever it defines is there for them.
  ExecuteFile(database, (kSchemaRoot / "server_scripts/tsql_compat.sql").string());
  for (const auto& f : files) ExecuteFile(database, f.string());
}

// The server edition keeps the statutory tables in each company database: the common scripts but
// the company list and the version row, which the company scripts have already.
void PostgresServer::CreateCompanySchema(const std::string& database) const {
  // Sorting holds within one folder only; the sequence of the folders is set here: company,
  // common, then the server's own scripts.
  auto files = Scripts(kSchemaRoot / "scripts/company", {});
  for (auto& f : Scripts(kSchemaRoot / "scripts/common", {"0001_company_list.sql", "0006_versions.sql"}))
    files.push_back(f);
  for (auto& f : Scripts(kSchemaRoot / "server_scripts/company", {})) files.push_back(f);
  RunScripts(database, files);
}

// The embedded sample runs unchanged but its pay dates, written for this server.
void PostgresServer::CreateSampleRows(const std::string& database) const {
  for (const auto& f : Scripts(kSchemaRoot / "scripts/sample", {"0002_pay_dates.sql"}))
    ExecuteFile(database, f.string());
  // Despite its number this script runs after the other sample scripts.
  ExecuteFile(database, (kSchemaRoot / "server_scripts/sample/0002_pay_dates.sql").string());
}

void PostgresServer::CreateCommonSchema(const std::string& database) const {
  auto files = Scripts(kSchemaRoot / "scripts/common", {});
  for (auto& f : Scripts(kSchemaRoot / "server_scripts/common", {})) files.push_back(f);
  RunScripts(database, files);
}

std::string PostgresServer::CreateDatabase(const std::string& prefix) {
  // The counter keeps names apart within this server: prefix "Co" gives co1, then co2. Lower case
  // matches what PostgreSQL makes of an unquoted name.
  std::string name = prefix + std::to_string(++FDatabases);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  CreateNamedDatabase(name);
  return name;
}

void PostgresServer::CreateNamedDatabase(const std::string& name) {
  const std::string quoted = "\"" + name + "\"";
  // Separate calls, because PostgreSQL refuses DROP DATABASE and CREATE DATABASE inside a
  // transaction, and psql sends the statements of one -c text as a single one.
  Execute("postgres", "DROP DATABASE IF EXISTS " + quoted);
  Execute("postgres", "CREATE DATABASE " + quoted);
  // Run in the new database, as a schema belongs to one database. The search path applies to later
  // connections, where unqualified new tables then land in dbo.
  Execute(name,
          "CREATE SCHEMA dbo; GRANT ALL ON SCHEMA dbo TO PUBLIC; ALTER DEFAULT PRIVILEGES IN SCHEMA dbo "
          "GRANT ALL ON TABLES TO PUBLIC; ALTER DEFAULT PRIVILEGES IN SCHEMA dbo GRANT ALL ON SEQUENCES TO PUBLIC; "
          "ALTER DATABASE " +
              quoted + " SET search_path = dbo, public");
}

void PostgresServer::CreateLogin(const std::string& name, const std::string& password) {
  const std::string role = "\"" + name + "\"", pw = "'" + password + "'";
  // Roles belong to the whole server, not to one database, so a name may exist already; it then
  // gets the new password.
  Execute("postgres", "DO $$BEGIN CREATE ROLE " + role + " LOGIN PASSWORD " + pw +
                          "; EXCEPTION WHEN duplicate_object THEN ALTER ROLE " + role + " PASSWORD " + pw + "; END$$");
}

std::string PostgresServer::DriverPath() {
  std::string path = FirstMatch("/usr/lib/*/odbc/psqlodbcw.so");
  if (path.empty()) throw std::runtime_error("the PostgreSQL ODBC driver is not installed");
  return path;
}

// SERVERNAME is the socket's folder, not a host. The port opens no network connection here: it is
// part of the socket file's name, and the server runs with its default 5432.
String PostgresServer::ConnectionText(const std::string& database, const std::string& user,
                                      const std::string& password) const {
  // Protocol 7.4-2: a failed statement inside a transaction rolls back that statement only.
  return OdbcAttribute(u"DRIVER", FromUtf8(DriverPath())) + OdbcAttribute(u"SERVERNAME", FromUtf8(FSocket)) +
         u"PORT=5432;" + OdbcAttribute(u"DATABASE", FromUtf8(database)) + OdbcAttribute(u"UID", FromUtf8(user)) +
         OdbcAttribute(u"PWD", FromUtf8(password)) + u"Protocol=7.4-2;";
}

}  // namespace wz::test
