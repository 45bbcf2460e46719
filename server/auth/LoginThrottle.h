#pragma once
// Slows down guessing: after a few wrong passwords for one name, or from one
// address, the next try is not even checked until a wait has passed, and the
// wait doubles with each further failure (up to a ceiling). A right password
// clears the name's count. The count forgets a key after a quiet hour.

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace kolt::server::auth {

class LoginThrottle {
public:
    using Clock = std::chrono::system_clock;

    struct Policy {
        int freeTries = 3;
        std::chrono::seconds firstWait{2};
        std::chrono::seconds longestWait{std::chrono::minutes(5)};
        std::chrono::seconds forgetAfter{std::chrono::hours(1)};
        std::size_t keysKept = 10000;  // beyond this, the oldest are forgotten
    };

    explicit LoginThrottle(Policy policy);

    // How long this name and address must still wait; zero when a try is allowed now.
    std::chrono::seconds WaitFor(const std::string& name, const std::string& address, Clock::time_point now);
    void Failed(const std::string& name, const std::string& address, Clock::time_point now);
    void Succeeded(const std::string& name, const std::string& address);

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;
    };

    Policy policy_;
    std::mutex mutex_;
    std::map<std::string, Failures> failures_;

    std::chrono::seconds WaitOf(const std::string& key, Clock::time_point now);
    void Count(const std::string& key, Clock::time_point now);
    void Forget(Clock::time_point now);
};

}  // namespace kolt::server::auth
