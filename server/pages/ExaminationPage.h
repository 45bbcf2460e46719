#pragma once
// One examination's own page: who (with surname and birth date, the one
// place they are shown), where, when, how it ended, and every answer.

#include <string>

#include "PageLayout.h"
#include "RoomData.h"

namespace kolt::server::pages {

class ExaminationPage {
public:
    static std::string Render(const ExaminationDetail& detail, const Viewer& viewer);
};

}  // namespace kolt::server::pages
