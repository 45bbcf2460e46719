#include "PrivateCluster.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "ChildProcess.h"

namespace kolt::server {

namespace {

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) return path;
    return std::string(here) + "/" + path;
}

std::string MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return path + ": " + std::strerror(errno);
    return "";
}

// A value in a postgresql.conf: single quotes, a quote doubled.
std::string ConfText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// A value in a libpq connection string.
std::string ConnText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace

PrivateCluster::PrivateCluster(const std::string& dataFolder, std::string binFolder, std::optional<RunAs> owner)
    : folder_(Absolute(dataFolder)), binFolder_(std::move(binFolder)), owner_(owner) {}

std::string PrivateCluster::ClusterFolder() const { return folder_ + "/pg"; }
std::string PrivateCluster::SocketFolder() const { return folder_ + "/run"; }
std::string PrivateCluster::LogPath() const { return folder_ + "/log/postgresql.log"; }
std::string PrivateCluster::Program(const char* name) const { return binFolder_ + "/" + name; }

bool PrivateCluster::IsCreated() const {
    return ::access((ClusterFolder() + "/PG_VERSION").c_str(), F_OK) == 0;
}

std::string PrivateCluster::LockPath() const { return ClusterFolder() + "/postmaster.pid"; }

// The postmaster named by the lock file, when it is alive and really this
// cluster's: a process that is no zombie and works in the cluster's folder.
// (A pid whose process died, or was taken by another process since, leaves
// the lock stale; so does a killed postmaster no one has reaped.)
bool PrivateCluster::IsRunning() const {
    std::ifstream lock(LockPath());
    long pid = 0;
    if (!(lock >> pid) || pid <= 0) return false;
    const std::string process = "/proc/" + std::to_string(pid);
    std::ifstream stat(process + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');
    if (name == std::string::npos || name + 2 >= line.size() || line[name + 2] == 'Z' || line[name + 2] == 'X')
        return false;
    char cwd[PATH_MAX], cluster[PATH_MAX];
    const ssize_t length = ::readlink((process + "/cwd").c_str(), cwd, sizeof cwd - 1);
    if (length <= 0 || !::realpath(ClusterFolder().c_str(), cluster)) return false;
    cwd[length] = '\0';
    return std::string(cwd) == cluster;
}

std::string PrivateCluster::ConnInfo(const std::string& database) const {
    return "host=" + ConnText(SocketFolder()) + " dbname=" + ConnText(database) + " user=" + kRole;
}

std::string PrivateCluster::Create() {
    if (IsCreated()) return ClusterFolder() + " already holds a cluster";
    for (const std::string& folder : {folder_, folder_ + "/log", SocketFolder()})
        if (std::string fault = MakeFolder(folder); !fault.empty()) return fault;
    // Only the socket, in a folder only the owner can open: trusted locally,
    // and nothing over TCP at all.
    const int status = ChildProcess::Run({Program("initdb"), "-D", ClusterFolder(), "-U", kRole, "-E", "UTF8",
                                          "--locale=C.UTF-8", "--auth-local=trust", "--auth-host=reject"},
                                         LogPath(), owner_);
    if (status != 0) return "initdb failed (exit " + std::to_string(status) + "); see " + LogPath();
    std::ofstream conf(ClusterFolder() + "/postgresql.conf", std::ios::app);
    conf << "\n# kolt-server: the socket folder, written at every start\ninclude_if_exists = 'kolt-server.conf'\n";
    if (!conf.flush()) return ClusterFolder() + "/postgresql.conf could not be written";
    return "";
}

std::string PrivateCluster::WriteSettings() const {
    std::ofstream settings(ClusterFolder() + "/kolt-server.conf", std::ios::trunc);
    settings << "listen_addresses = ''\n"
             << "unix_socket_directories = " << ConfText(SocketFolder()) << "\n"
             << "unix_socket_permissions = 0700\n"
             << "port = 5432\n"
             // The server's pool (64 by default) and the command line's verbs.
             << "max_connections = 128\n";
    if (!settings.flush()) return ClusterFolder() + "/kolt-server.conf could not be written";
    return "";
}

std::string PrivateCluster::Start() {
    if (!IsCreated()) return folder_ + " holds no cluster: run kolt-server init --data " + folder_ + " first";
    if (IsRunning()) return "";
    // PostgreSQL would take a stale lock whose pid is a zombie for a live
    // postmaster and refuse to start. The socket folder is the cluster's
    // alone, so its socket and lock are as stale as the cluster's own lock.
    for (const std::string& stale : {LockPath(), SocketFolder() + "/.s.PGSQL.5432.lock", SocketFolder() + "/.s.PGSQL.5432"})
        if (::unlink(stale.c_str()) != 0 && errno != ENOENT) return stale + ": " + std::strerror(errno);
    for (const std::string& folder : {folder_ + "/log", SocketFolder()})
        if (std::string fault = MakeFolder(folder); !fault.empty()) return fault;
    if (std::string fault = WriteSettings(); !fault.empty()) return fault;
    const int status = ChildProcess::Run(
        {Program("pg_ctl"), "start", "-w", "-t", "120", "-s", "-D", ClusterFolder(), "-l", LogPath()}, LogPath(), owner_);
    if (status != 0) return "PostgreSQL did not start (pg_ctl exit " + std::to_string(status) + "); see " + LogPath();
    return "";
}

std::string PrivateCluster::Stop() {
    if (!IsRunning()) return "";
    const int status =
        ChildProcess::Run({Program("pg_ctl"), "stop", "-w", "-t", "120", "-s", "-m", "fast", "-D", ClusterFolder()},
                          LogPath(), owner_);
    if (status != 0) return "PostgreSQL did not stop (pg_ctl exit " + std::to_string(status) + "); see " + LogPath();
    return "";
}

}  // namespace kolt::server
