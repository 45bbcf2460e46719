#pragma once
// Keeps the private cluster running while the server serves: PostgreSQL
// gives up when it cannot recover from a crash (a full disk during crash
// recovery, a killed postmaster), and the workstations' batches would be
// refused until someone started it again. Every two seconds the watch looks,
// and starts the cluster when it does not run.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "PrivateCluster.h"

namespace kolt::server {

class ClusterWatch {
public:
    ClusterWatch(PrivateCluster& cluster, std::function<void(const std::string&)> log);
    ~ClusterWatch();
    ClusterWatch(const ClusterWatch&) = delete;
    ClusterWatch& operator=(const ClusterWatch&) = delete;

private:
    void Watch();

    PrivateCluster& cluster_;
    std::function<void(const std::string&)> log_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace kolt::server
