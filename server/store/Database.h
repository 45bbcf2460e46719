#pragma once
// A small pool of PostgreSQL connections shared by the request threads. A
// connection that broke (PostgreSQL restarted, the network between went) is
// dropped and made again on the next use, so the server serves again as soon
// as the database does.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/pqxx>

namespace kolt::server {

class Database {
public:
    Database(std::string connInfo, size_t connections);

    // Runs work on a connection of the pool. A broken connection is made
    // again and the work tried once more; the second failure is thrown
    // (pqxx::broken_connection: the database is unavailable).
    void Run(const std::function<void(pqxx::connection&)>& work);

    const std::string& ConnInfo() const { return connInfo_; }

private:
    std::unique_ptr<pqxx::connection> Take();
    void Give(std::unique_ptr<pqxx::connection> connection);

    std::string connInfo_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    size_t free_;  // connections that may be taken (idle or not yet made)
};

}  // namespace kolt::server
