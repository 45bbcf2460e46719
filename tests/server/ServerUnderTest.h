#pragma once
// A real kolt-server on a real PostgreSQL for the tests: a temporary folder,
// `kolt-server init` on it (run as root, the cluster goes to `nobody`, as
// PostgreSQL will not run as root), `run` on a free loopback port, and a
// connection to the cluster to look at what was stored. Everything is
// stopped and removed at the end.

#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include <pqxx/pqxx>

namespace kolt::server::testing {

struct CommandResult {
    int status = -1;
    std::string out, err;
};

class ServerUnderTest {
public:
    // prepareData is given DIR before init (e.g. to mount a small file system there).
    explicit ServerUnderTest(const std::function<void(const std::string& data)>& prepareData = {});
    // No private cluster: every command and run are given --db database.
    struct OnDatabase {
        std::string connInfo;
    };
    explicit ServerUnderTest(OnDatabase database);
    ~ServerUnderTest();
    ServerUnderTest(const ServerUnderTest&) = delete;
    ServerUnderTest& operator=(const ServerUnderTest&) = delete;

    // kolt-server with these arguments, waited for; --data DIR is added.
    CommandResult Command(std::vector<std::string> arguments) const;
    std::string Enrol(const std::string& name) const;

    // `run` on 127.0.0.1, a free port; returns when it says it listens.
    void Start(const std::vector<std::string>& extra = {});
    // The same with --db on the cluster's socket: the server does not
    // manage the cluster (as with a centre's own PostgreSQL).
    void StartOnDatabase() { Start({"--db", ConnInfo()}); }
    std::string ConnInfo() const { return database_.empty() ? "host=" + Data() + "/run dbname=kolt user=kolt" : database_; }
    void Stop();  // SIGTERM, waited for
    void Kill();  // SIGKILL, waited for: the cluster is left running
    bool Running() const { return pid_ > 0; }
    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    std::string Log() const;  // the server's stderr so far

    // The private cluster's postmaster, 0 when none; pg_ctl on it as its user.
    pid_t ClusterPid() const;
    int PgCtl(const std::vector<std::string>& arguments) const;
    // Waits (a minute at most) until no process of the cluster is left.
    bool WaitClusterGone() const;

    std::string Folder() const { return root_; }
    std::string Data() const { return root_ + "/data"; }
    std::unique_ptr<pqxx::connection> Connect() const;
    // How many rows a query gives.
    long long Count(const std::string& query) const;

    static std::string Binary();
    // The user the clusters run as: ourselves, or nobody when we are root.
    static bool AsRoot();
    // Runs a program as that user (pg_ctl, initdb for a cluster of the test's own).
    static int RunAsClusterUser(const std::vector<std::string>& arguments, const std::string& logPath);
    static std::string MakeTemporaryFolder(const std::string& name);
    static void RemoveFolder(const std::string& folder);
    // Run as root, the folder goes to the clusters' user.
    static void GiveToClusterUser(const std::string& folder);

private:
    std::string root_;
    std::string database_;  // empty: the private cluster
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace kolt::server::testing
