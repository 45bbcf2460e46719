#pragma once
// The room: every enrolled workstation, its last contact, version,
// platform and unsent backlog, and the examination on it now. The table is
// also served alone, for the page's refresh.

#include <string>

#include "PageLayout.h"
#include "RoomData.h"

namespace kolt::server::pages {

class RoomPage {
public:
    static std::string Render(const Room& room, const Viewer& viewer);
    static std::string Table(const Room& room);
};

}  // namespace kolt::server::pages
