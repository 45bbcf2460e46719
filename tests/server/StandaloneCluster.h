#pragma once
// A PostgreSQL 15 cluster of the test's own, listening on 127.0.0.1 (a
// centre's database server, on loopback): a primary, or a standby made from
// one by pg_basebackup and streaming from it. Run as the clusters' user.

#include <string>
#include <sys/types.h>

namespace kolt::server::testing {

class StandaloneCluster {
public:
    // folder must not exist yet; its parent must be reachable by the user.
    StandaloneCluster(std::string folder, int port) : folder_(std::move(folder)), port_(port) {}
    ~StandaloneCluster();

    void CreatePrimary(const std::string& extraSettings);
    void CreateStandbyOf(const StandaloneCluster& primary);
    void Start();
    void Promote();
    pid_t Postmaster() const;
    // A libpq connection string to its database (kolt, or another).
    std::string ConnInfo(const std::string& database = "kolt") const;
    int Port() const { return port_; }

    static int FreePort();

private:
    void Settings(const std::string& text) const;
    int PgCtl(const std::string& what) const;
    std::string Log() const { return folder_ + ".log"; }

    std::string folder_;
    int port_;
};

}  // namespace kolt::server::testing
