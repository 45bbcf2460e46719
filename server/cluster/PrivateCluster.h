#pragma once
// The PostgreSQL cluster a single room's server keeps in its own data
// folder: DIR/pg (the cluster, made by Debian's initdb), DIR/run (its only
// socket: no TCP port is opened, and the folder is its owner's alone) and
// DIR/log/postgresql.log. Started and stopped through pg_ctl, which also
// finds a cluster left running by a killed server and clears one left stale.

#include <optional>
#include <string>

#include "ChildProcess.h"

namespace kolt::server {

class PrivateCluster {
public:
    // dataFolder is made absolute; binFolder holds initdb, pg_ctl, postgres.
    // owner: the user PostgreSQL's programs run as (we being root); none:
    // as ourselves.
    PrivateCluster(const std::string& dataFolder, std::string binFolder, std::optional<RunAs> owner = std::nullopt);

    // Each returns an empty string when done, else why not.
    std::string Create();  // initdb; refused when DIR/pg is already a cluster
    std::string Start();   // done at once when it already runs
    std::string Stop();    // done when it does not run
    bool IsCreated() const;
    bool IsRunning() const;

    std::string ConnInfo(const std::string& database = kDatabase) const;
    const std::string& Folder() const { return folder_; }
    std::string LogPath() const;

    static constexpr const char* kDatabase = "kolt";
    static constexpr const char* kRole = "kolt";
    static constexpr const char* kDefaultBinFolder = "/usr/lib/postgresql/15/bin";

private:
    std::string ClusterFolder() const;
    std::string LockPath() const;
    std::string SocketFolder() const;
    std::string Program(const char* name) const;
    std::string WriteSettings() const;

    std::string folder_;
    std::string binFolder_;
    std::optional<RunAs> owner_;
};

}  // namespace kolt::server
