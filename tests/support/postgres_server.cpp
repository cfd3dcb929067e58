#include "tests/support/postgres_server.h"

#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/data/odbc_driver.h"

namespace wz::test {

namespace {

std::string FirstMatch(const std::string& pattern) {
  glob_t g{};
  std::string found;
  if (glob(pattern.c_str(), 0, nullptr, &g) == 0 && g.gl_pathc > 0) found = g.gl_pathv[g.gl_pathc - 1];
  globfree(&g);
  return found;
}

std::string RandomPassword() {
  static const char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device rd;
  std::string s;
  for (int i = 0; i < 20; ++i) s.push_back(kChars[rd() % (sizeof kChars - 1)]);
  return s;
}

// The account the server runs as: ourselves, or "nobody" when we are root.
struct Account {
  bool Drop = false;
  uid_t Uid = 0;
  gid_t Gid = 0;
};

Account ServerAccount() {
  Account a;
  if (geteuid() != 0) return a;
  const passwd* pw = getpwnam("nobody");
  if (!pw) throw std::runtime_error("no user 'nobody' to run the test server as");
  a.Drop = true;
  a.Uid = pw->pw_uid;
  a.Gid = pw->pw_gid;
  return a;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

PostgresServer& PostgresServer::Instance() {
  static PostgresServer server;
  return server;
}

PostgresServer::PostgresServer() : FPassword(RandomPassword()), FOwnerPid(getpid()) {
  std::string initdb = FirstMatch("/usr/lib/postgresql/*/bin/initdb");
  if (initdb.empty()) throw std::runtime_error("PostgreSQL is not installed (no initdb)");
  FBin = initdb.substr(0, initdb.rfind('/') + 1);
  std::string tmpl = (std::filesystem::temp_directory_path() / "wzpg.XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make the server's folder");
  FFolder = tmpl;
  FData = FFolder + "/data";
  FSocket = FFolder + "/socket";
  std::filesystem::create_directories(FSocket);
  std::string pwfile = FFolder + "/pw";
  { std::ofstream(pwfile) << FPassword << "\n"; }
  Account a = ServerAccount();
  if (a.Drop) {
    for (const std::string& p : {FFolder, FSocket, pwfile})
      if (chown(p.c_str(), a.Uid, a.Gid) != 0) throw std::runtime_error("cannot hand the server's folder over");
  }
  RunTool("initdb", {"-D", FData, "-U", kAdmin, "--pwfile=" + pwfile, "-A", "scram-sha-256", "-E", "UTF8", "--locale=C",
                     "--no-sync"});
  std::filesystem::remove(pwfile);
  // Only the socket folder: no port is taken, so parallel test processes never clash.
  RunTool("pg_ctl", {"-D", FData, "-l", FFolder + "/server.log", "-w", "-t", "120", "-o",
                     "-k " + FSocket +
                         " -c listen_addresses= -c fsync=off -c full_page_writes=off"
                         " -c synchronous_commit=off -c shared_buffers=16MB -c max_connections=40",
                     "start"});
}

PostgresServer::~PostgresServer() {
  if (getpid() != FOwnerPid) return;
  try {
    RunTool("pg_ctl", {"-D", FData, "-w", "-m", "immediate", "stop"});
  } catch (...) {}
  std::error_code ec;
  std::filesystem::remove_all(FFolder, ec);
}

void PostgresServer::RunTool(const std::string& tool, const std::vector<std::string>& args, bool asClient) const {
  Account a = asClient ? Account{} : ServerAccount();
  std::string program = FBin + tool;
  std::string log = FFolder + "/tool.out";
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + tool);
  if (pid == 0) {
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    if (a.Drop && (setgroups(0, nullptr) != 0 || setgid(a.Gid) != 0 || setuid(a.Uid) != 0)) _exit(120);
    if (asClient) setenv("PGPASSWORD", FPassword.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(tool + " failed: " + ReadAll(log) + ReadAll(FFolder + "/server.log"));
}

void PostgresServer::Execute(const std::string& database, const std::string& sql) const {
  RunTool("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", FSocket, "-U", kAdmin, "-d", database, "-c", sql}, true);
}

void PostgresServer::ExecuteFile(const std::string& database, const std::string& path) const {
  RunTool("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", FSocket, "-U", kAdmin, "-d", database, "-f", path}, true);
}

namespace {

// The numbered scripts of a folder in their order (each builds on the ones before), less `skip`.
std::vector<std::filesystem::path> Scripts(const std::filesystem::path& folder, const std::vector<std::string>& skip) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".sql" && std::find(skip.begin(), skip.end(), e.path().filename()) == skip.end())
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

const std::filesystem::path kSchemaRoot = WZ_SOURCE_DIR "/outside/wz2dbupd";

}  // namespace

void PostgresServer::RunScripts(const std::string& database, const std::vector<std::filesystem::path>& files) const {
  ExecuteFile(database, (kSchemaRoot / "server_scripts/tsql_compat.sql").string());
  for (const auto& f : files) ExecuteFile(database, f.string());
}

// The server edition keeps the statutory tables in each company database: the common scripts but
// the company list and the version row, which the company scripts have already.
void PostgresServer::CreateCompanySchema(const std::string& database) const {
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
  ExecuteFile(database, (kSchemaRoot / "server_scripts/sample/0002_pay_dates.sql").string());
}

void PostgresServer::CreateCommonSchema(const std::string& database) const {
  auto files = Scripts(kSchemaRoot / "scripts/common", {});
  for (auto& f : Scripts(kSchemaRoot / "server_scripts/common", {})) files.push_back(f);
  RunScripts(database, files);
}

std::string PostgresServer::CreateDatabase(const std::string& prefix) {
  std::string name = prefix + std::to_string(++FDatabases);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  CreateNamedDatabase(name);
  return name;
}

void PostgresServer::CreateNamedDatabase(const std::string& name) {
  const std::string quoted = "\"" + name + "\"";
  Execute("postgres", "DROP DATABASE IF EXISTS " + quoted);
  Execute("postgres", "CREATE DATABASE " + quoted);
  Execute(name,
          "CREATE SCHEMA dbo; GRANT ALL ON SCHEMA dbo TO PUBLIC; ALTER DEFAULT PRIVILEGES IN SCHEMA dbo "
          "GRANT ALL ON TABLES TO PUBLIC; ALTER DEFAULT PRIVILEGES IN SCHEMA dbo GRANT ALL ON SEQUENCES TO PUBLIC; "
          "ALTER DATABASE " +
              quoted + " SET search_path = dbo, public");
}

void PostgresServer::CreateLogin(const std::string& name, const std::string& password) {
  const std::string role = "\"" + name + "\"", pw = "'" + password + "'";
  Execute("postgres", "DO $$BEGIN CREATE ROLE " + role + " LOGIN PASSWORD " + pw +
                          "; EXCEPTION WHEN duplicate_object THEN ALTER ROLE " + role + " PASSWORD " + pw + "; END$$");
}

std::string PostgresServer::DriverPath() {
  std::string path = FirstMatch("/usr/lib/*/odbc/psqlodbcw.so");
  if (path.empty()) throw std::runtime_error("the PostgreSQL ODBC driver is not installed");
  return path;
}

String PostgresServer::ConnectionText(const std::string& database, const std::string& user,
                                      const std::string& password) const {
  // Protocol 7.4-2: a failed statement inside a transaction rolls back that statement only.
  return OdbcAttribute(u"DRIVER", FromUtf8(DriverPath())) + OdbcAttribute(u"SERVERNAME", FromUtf8(FSocket)) +
         u"PORT=5432;" + OdbcAttribute(u"DATABASE", FromUtf8(database)) + OdbcAttribute(u"UID", FromUtf8(user)) +
         OdbcAttribute(u"PWD", FromUtf8(password)) + u"Protocol=7.4-2;";
}

}  // namespace wz::test
