#pragma once
// The workstations recently admitted, by their token's hash, so that a
// request's token costs no database round trip before its body is read.
// Only a gate: the transaction that stores a request checks the token again
// (WorkstationStore::NoteReport), so a revoked token stores nothing even
// while it is remembered here.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "Upload.h"

namespace kolt::server {

class TokenCache {
public:
    std::optional<Sender> Find(const std::string& tokenHash);
    void Remember(const Sender& sender);
    void Forget(const std::string& tokenHash);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kFresh{30};
    static constexpr size_t kLargest = 100000;

    std::mutex mutex_;
    std::unordered_map<std::string, std::pair<Sender, Clock::time_point>> admitted_;
};

}  // namespace kolt::server
