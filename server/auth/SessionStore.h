#pragma once
// The operators' signed-in sessions, in the server's memory: a session is
// found by the cookie's token (kept only as its digest), ends after a time
// without use and after a longest life whatever its use, and on logout.
// Each session has its own form token against cross-site requests.
// A restart of the server signs everyone out, which is the safe side.

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kolt::server::auth {

class SessionStore {
public:
    using Clock = std::chrono::system_clock;

    struct Limits {
        std::chrono::seconds idle{std::chrono::minutes(30)};
        std::chrono::seconds longest{std::chrono::hours(12)};
    };

    struct Session {
        std::string operatorName;
        std::string formToken;
        Clock::time_point opened;
        Clock::time_point lastUsed;
    };

    struct Opened {
        std::string token;  // goes into the cookie, and nowhere else
        Session session;
    };

    explicit SessionStore(Limits limits);

    Opened Open(const std::string& operatorName, Clock::time_point now);
    // The session of a token, its last use moved to now; none when unknown or expired.
    std::optional<Session> Find(std::string_view token, Clock::time_point now);
    void Close(std::string_view token);
    // Ends every session of one operator (a changed password).
    void CloseAllOf(const std::string& operatorName);
    std::size_t Count() const;
    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
    mutable std::mutex mutex_;
    std::map<std::string, Session> byDigest_;

    bool Expired(const Session& s, Clock::time_point now) const;
    void DropExpired(Clock::time_point now);
};

}  // namespace kolt::server::auth
