#include "InFlightLimit.h"

namespace kolt::server {

InFlightLimit::Ticket::~Ticket() {
    if (limit_) limit_->Leave(workstationId_);
}

std::optional<InFlightLimit::Ticket> InFlightLimit::Enter(int workstationId) {
    std::lock_guard lock(mutex_);
    int& count = inFlight_[workstationId];
    if (count >= kPerWorkstation) return std::nullopt;
    ++count;
    return std::optional<Ticket>(std::in_place, *this, workstationId);
}

void InFlightLimit::Leave(int workstationId) {
    std::lock_guard lock(mutex_);
    if (--inFlight_[workstationId] <= 0) inFlight_.erase(workstationId);
}

}  // namespace kolt::server
