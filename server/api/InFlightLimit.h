#pragma once
// How many requests one workstation may have in the server at once. A
// workstation sends one batch at a time; one that opens many at once (a
// fault, or someone with its token) is answered 429 beyond the limit, so
// that it cannot take every request thread from the others.

#include <map>
#include <mutex>
#include <optional>

namespace kolt::server {

class InFlightLimit {
public:
    // Held for as long as the request is in the server.
    class Ticket {
    public:
        Ticket(InFlightLimit& limit, int workstationId) : limit_(&limit), workstationId_(workstationId) {}
        Ticket(Ticket&& other) noexcept : limit_(other.limit_), workstationId_(other.workstationId_) {
            other.limit_ = nullptr;
        }
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        Ticket& operator=(Ticket&&) = delete;
        ~Ticket();

    private:
        InFlightLimit* limit_;
        int workstationId_;
    };

    // None when the workstation has kPerWorkstation requests in already.
    std::optional<Ticket> Enter(int workstationId);

    static constexpr int kPerWorkstation = 4;

private:
    void Leave(int workstationId);

    std::mutex mutex_;
    std::map<int, int> inFlight_;
};

}  // namespace kolt::server
