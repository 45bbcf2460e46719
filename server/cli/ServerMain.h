#pragma once
// kolt-server's verbs: each reads its command line, does its one thing and
// gives the exit status (0 done, 1 failed, 2 a wrong command line).

#include <functional>
#include <string>
#include <vector>

#include <pqxx/pqxx>

#include "PrivateCluster.h"
#include "ServerCommandLine.h"

namespace kolt::server {

class ServerMain {
public:
    static int Run(const std::vector<std::string>& arguments);

private:
    explicit ServerMain(ServerCommandLine line) : line_(std::move(line)) {}

    int Init();
    std::string CreateCluster();
    int Serve();
    int Stop();
    int AddWorkstation();
    int RevokeWorkstation();
    int AddOperator();
    int Export();

    // Runs work on the store: the private cluster started for it when it
    // does not run (and stopped again after), or the --db database.
    int WithStore(const std::function<void(pqxx::connection&)>& work);
    std::string ConnInfo() const;
    PrivateCluster Cluster() const;
    int Fail(const std::string& message) const;

    ServerCommandLine line_;
    std::optional<RunAs> clusterUser_;
};

}  // namespace kolt::server
