#include "LoginThrottle.h"

#include <algorithm>
#include <cstdint>

namespace kolt::server::auth {

namespace {

// Names and addresses share one map under distinct prefixes.
std::string NameKey(const std::string& name) { return "n:" + name; }
std::string AddressKey(const std::string& address) { return "a:" + address; }

}  // namespace

LoginThrottle::LoginThrottle(Policy policy) : policy_(policy) {}

std::chrono::seconds LoginThrottle::WaitOf(const std::string& key, Clock::time_point now) {
    auto it = failures_.find(key);
    if (it == failures_.end() || it->second.count < policy_.freeTries) return std::chrono::seconds(0);
    int doublings = std::min(it->second.count - policy_.freeTries, 20);
    auto wait = std::min<std::chrono::seconds>(policy_.firstWait * (std::int64_t{1} << doublings), policy_.longestWait);
    auto passed = std::chrono::duration_cast<std::chrono::seconds>(now - it->second.last);
    if (passed >= wait) return std::chrono::seconds(0);
    // Rounded up: "wait 0 s" would invite a try that is still refused.
    auto left = std::chrono::ceil<std::chrono::seconds>(wait - (now - it->second.last));
    return std::max(left, std::chrono::seconds(1));
}

std::chrono::seconds LoginThrottle::WaitFor(const std::string& name, const std::string& address,
                                            Clock::time_point now) {
    std::lock_guard lock(mutex_);
    return std::max(WaitOf(NameKey(name), now), WaitOf(AddressKey(address), now));
}

void LoginThrottle::Count(const std::string& key, Clock::time_point now) {
    Failures& f = failures_[key];
    if (f.count > 0 && now - f.last >= policy_.forgetAfter) f.count = 0;
    ++f.count;
    f.last = now;
}

void LoginThrottle::Forget(Clock::time_point now) {
    for (auto it = failures_.begin(); it != failures_.end();)
        it = now - it->second.last >= policy_.forgetAfter ? failures_.erase(it) : std::next(it);
    while (failures_.size() > policy_.keysKept) {
        auto oldest = std::min_element(failures_.begin(), failures_.end(),
                                       [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
        failures_.erase(oldest);
    }
}

void LoginThrottle::Failed(const std::string& name, const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Count(NameKey(name), now);
    Count(AddressKey(address), now);
    if (failures_.size() > policy_.keysKept) Forget(now);
}

void LoginThrottle::Succeeded(const std::string& name, const std::string& address) {
    std::lock_guard lock(mutex_);
    failures_.erase(NameKey(name));
    failures_.erase(AddressKey(address));
}

}  // namespace kolt::server::auth
