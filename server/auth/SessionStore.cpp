#include "SessionStore.h"

#include "RandomToken.h"

namespace kolt::server::auth {

SessionStore::SessionStore(Limits limits) : limits_(limits) {}

bool SessionStore::Expired(const Session& s, Clock::time_point now) const {
    return now - s.lastUsed >= limits_.idle || now - s.opened >= limits_.longest || now < s.opened;
}

void SessionStore::DropExpired(Clock::time_point now) {
    for (auto it = byDigest_.begin(); it != byDigest_.end();)
        it = Expired(it->second, now) ? byDigest_.erase(it) : std::next(it);
}

SessionStore::Opened SessionStore::Open(const std::string& operatorName, Clock::time_point now) {
    Opened opened{RandomToken::Make(), Session{operatorName, RandomToken::Make(), now, now}};
    std::lock_guard lock(mutex_);
    DropExpired(now);  // logins are rare: a sweep here keeps the map small
    byDigest_[RandomToken::Digest(opened.token)] = opened.session;
    return opened;
}

std::optional<SessionStore::Session> SessionStore::Find(std::string_view token, Clock::time_point now) {
    if (token.empty()) return std::nullopt;
    std::string digest = RandomToken::Digest(token);
    std::lock_guard lock(mutex_);
    auto it = byDigest_.find(digest);
    if (it == byDigest_.end()) return std::nullopt;
    if (Expired(it->second, now)) {
        byDigest_.erase(it);
        return std::nullopt;
    }
    it->second.lastUsed = now;
    return it->second;
}

void SessionStore::Close(std::string_view token) {
    std::string digest = RandomToken::Digest(token);
    std::lock_guard lock(mutex_);
    byDigest_.erase(digest);
}

void SessionStore::CloseAllOf(const std::string& operatorName) {
    std::lock_guard lock(mutex_);
    for (auto it = byDigest_.begin(); it != byDigest_.end();)
        it = it->second.operatorName == operatorName ? byDigest_.erase(it) : std::next(it);
}

std::size_t SessionStore::Count() const {
    std::lock_guard lock(mutex_);
    return byDigest_.size();
}

}  // namespace kolt::server::auth
