#pragma once
// The list of examinations under a filter, one page at a time (keyset
// paging: "further" continues after the last row shown). Lists never carry
// surnames or birth dates: those are on an examination's own page only.

#include <string>

#include "PageLayout.h"
#include "RoomData.h"

namespace kolt::server::pages {

class ExaminationsPage {
public:
    static std::string Render(const ExaminationList& list, const Viewer& viewer);
};

}  // namespace kolt::server::pages
