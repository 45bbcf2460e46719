#pragma once
// The report page: the choice of examinations, and for the chosen set the
// report itself (framed) with its files to download.

#include <string>
#include <vector>

#include "PageLayout.h"
#include "ReportMaker.h"

namespace kolt::server::pages {

class ReportPage {
public:
    // report: null before a set is chosen.
    static std::string Render(const ExaminationFilter& filter, const std::vector<std::string>& workstations,
                              const ReportFiles* report, const Viewer& viewer);
};

}  // namespace kolt::server::pages
