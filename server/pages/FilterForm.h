#pragma once
// The choice of examinations (day, workstation, status, code) shared by the
// list and the report: read from a query, checked, written back into links,
// and shown as a form that works without a script.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RoomData.h"

namespace kolt::server::pages {

class FilterForm {
public:
    using Parameter = std::function<std::string(const char* name)>;  // empty when absent

    // The filter of a query; none when a value is malformed (a bad day, an unknown status).
    static std::optional<ExaminationFilter> Parse(const Parameter& parameter);
    static std::optional<PageCursor> ParseCursor(const std::string& text);
    static std::string CursorText(const PageCursor& cursor);
    // "day=...&status=..." with only the fields set; empty for no filter.
    static std::string Query(const ExaminationFilter& filter);
    static std::string Render(const ExaminationFilter& filter, const std::vector<std::string>& workstations,
                              const char* action, const char* button, bool marksChosen = false);
    // "день 2027-01-03, место LAB7" or "все обследования".
    static std::string Describe(const ExaminationFilter& filter);
};

}  // namespace kolt::server::pages
