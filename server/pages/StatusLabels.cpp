#include "StatusLabels.h"

namespace kolt::server::pages {

const std::vector<StatusLabel>& StatusLabels::All() {
    static const std::vector<StatusLabel> kLabels{
        {"in progress", "идёт"},
        {"complete", "завершено"},
        {"restarted", "начато заново"},
        {"closed", "окно закрыто"},
    };
    return kLabels;
}

std::string StatusLabels::Shown(std::string_view stored) {
    for (const StatusLabel& l : All())
        if (l.stored == stored) return std::string(l.shown);
    return std::string(stored);
}

bool StatusLabels::Known(std::string_view stored) {
    for (const StatusLabel& l : All())
        if (l.stored == stored) return true;
    return false;
}

}  // namespace kolt::server::pages
