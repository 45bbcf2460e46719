#include "TokenCache.h"

namespace kolt::server {

std::optional<Sender> TokenCache::Find(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    const auto found = admitted_.find(tokenHash);
    if (found == admitted_.end()) return std::nullopt;
    if (Clock::now() - found->second.second > kFresh) {
        admitted_.erase(found);
        return std::nullopt;
    }
    return found->second.first;
}

void TokenCache::Remember(const Sender& sender) {
    std::lock_guard lock(mutex_);
    if (admitted_.size() >= kLargest) admitted_.clear();
    admitted_[sender.tokenHash] = {sender, Clock::now()};
}

void TokenCache::Forget(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    admitted_.erase(tokenHash);
}

}  // namespace kolt::server
