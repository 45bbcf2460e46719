#include "ClusterWatch.h"

#include <chrono>

namespace kolt::server {

ClusterWatch::ClusterWatch(PrivateCluster& cluster, std::function<void(const std::string&)> log)
    : cluster_(cluster), log_(std::move(log)), thread_([this] { Watch(); }) {}

ClusterWatch::~ClusterWatch() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    thread_.join();
}

void ClusterWatch::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, std::chrono::seconds(2), [this] { return stopped_; })) {
        if (cluster_.IsRunning()) continue;
        log_("PostgreSQL is not running; starting it again");
        const std::string fault = cluster_.Start();
        log_(fault.empty() ? "PostgreSQL started again" : fault);
    }
}

}  // namespace kolt::server
