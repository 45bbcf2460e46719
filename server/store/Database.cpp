#include "Database.h"

namespace kolt::server {

Database::Database(std::string connInfo, size_t connections) : connInfo_(std::move(connInfo)), free_(connections) {}

std::unique_ptr<pqxx::connection> Database::Take() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return free_ > 0; });
    --free_;
    if (idle_.empty()) return nullptr;
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void Database::Give(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard lock(mutex_);
        if (connection) idle_.push_back(std::move(connection));
        ++free_;
    }
    returned_.notify_one();
}

void Database::Run(const std::function<void(pqxx::connection&)>& work) {
    std::unique_ptr<pqxx::connection> connection = Take();
    for (int attempt = 0;; ++attempt) {
        try {
            if (!connection || !connection->is_open()) connection = std::make_unique<pqxx::connection>(connInfo_);
            work(*connection);
            Give(std::move(connection));
            return;
        } catch (const pqxx::broken_connection&) {
            connection.reset();
            if (attempt == 1) {
                Give(nullptr);
                throw;
            }
        } catch (...) {
            // The transaction was rolled back when it went out of scope; the
            // connection itself is still good unless it says otherwise.
            if (connection && !connection->is_open()) connection.reset();
            Give(std::move(connection));
            throw;
        }
    }
}

}  // namespace kolt::server
