#include "StandaloneCluster.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "ServerUnderTest.h"

namespace kolt::server::testing {

namespace {
const std::string kBin = "/usr/lib/postgresql/15/bin/";
}

int StandaloneCluster::FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

StandaloneCluster::~StandaloneCluster() {
    // A killed postmaster left unreaped would keep pg_ctl waiting for it.
    std::ifstream stat("/proc/" + std::to_string(Postmaster()) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');
    if (Postmaster() > 0 && name != std::string::npos && name + 2 < line.size() && line[name + 2] != 'Z')
        PgCtl("stop -m immediate");
}

void StandaloneCluster::Settings(const std::string& text) const {
    // Later lines win: the standby's copy of the primary's file is overridden here.
    std::ofstream(folder_ + "/postgresql.conf", std::ios::app)
        << "\nlisten_addresses = '127.0.0.1'\nport = " << port_ << "\nunix_socket_directories = ''\n"
        << text << "\n";
}

int StandaloneCluster::PgCtl(const std::string& what) const {
    std::vector<std::string> command = {kBin + "pg_ctl", "-D", folder_, "-w", "-t", "120", "-l", Log()};
    size_t start = 0;
    for (size_t space; (space = what.find(' ', start)) != std::string::npos; start = space + 1)
        command.push_back(what.substr(start, space - start));
    command.push_back(what.substr(start));
    return ServerUnderTest::RunAsClusterUser(command, Log());
}

void StandaloneCluster::CreatePrimary(const std::string& extraSettings) {
    if (ServerUnderTest::RunAsClusterUser({kBin + "initdb", "-D", folder_, "-U", "kolt", "-E", "UTF8",
                                           "--locale=C.UTF-8", "--auth=trust"},
                                          Log()) != 0)
        throw std::runtime_error("initdb failed; see " + Log());
    Settings("wal_level = replica\nmax_wal_senders = 4\n" + extraSettings);
}

void StandaloneCluster::CreateStandbyOf(const StandaloneCluster& primary) {
    if (ServerUnderTest::RunAsClusterUser({kBin + "pg_basebackup", "-h", "127.0.0.1", "-p",
                                           std::to_string(primary.Port()), "-U", "kolt", "-D", folder_, "-R", "-c", "fast",
                                           "-X", "stream"},
                                          Log()) != 0)
        throw std::runtime_error("pg_basebackup failed; see " + Log());
    Settings("");
}

void StandaloneCluster::Start() {
    if (PgCtl("start") != 0) throw std::runtime_error("PostgreSQL did not start; see " + Log());
}

void StandaloneCluster::Promote() {
    if (PgCtl("promote") != 0) throw std::runtime_error("promotion failed; see " + Log());
}

pid_t StandaloneCluster::Postmaster() const {
    std::ifstream lock(folder_ + "/postmaster.pid");
    pid_t pid = 0;
    lock >> pid;
    return pid;
}

std::string StandaloneCluster::ConnInfo(const std::string& database) const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=" + database + " user=kolt";
}

}  // namespace kolt::server::testing
