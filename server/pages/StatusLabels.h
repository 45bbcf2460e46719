#pragma once
// The examination statuses as stored (the sidecar's words) and as the
// operator reads them.

#include <string>
#include <string_view>
#include <vector>

namespace kolt::server::pages {

struct StatusLabel {
    std::string_view stored;
    std::string_view shown;
};

class StatusLabels {
public:
    static const std::vector<StatusLabel>& All();
    // The Russian label; an unknown status is shown as stored.
    static std::string Shown(std::string_view stored);
    static bool Known(std::string_view stored);
};

}  // namespace kolt::server::pages
