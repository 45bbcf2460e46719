#include "FilterForm.h"

#include "PageLayout.h"
#include "StatusLabels.h"

namespace kolt::server::pages {

namespace {

constexpr size_t kLongestText = 200;

bool Digits(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool IsDay(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    if (!Digits(s, 0, 4) || !Digits(s, 5, 2) || !Digits(s, 8, 2)) return false;
    int month = (s[5] - '0') * 10 + (s[6] - '0'), day = (s[8] - '0') * 10 + (s[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// An examination's identifier: letters and digits, as in its file names.
bool IsLabel(const std::string& s) {
    if (s.empty() || s.size() > 100) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

void Add(std::string& query, const char* name, const std::string& value) {
    if (value.empty()) return;
    if (!query.empty()) query += '&';
    query += name;
    query += '=';
    query += UrlValue(value);
}

std::string Option(const std::string& value, const std::string& shown, const std::string& chosen) {
    return "<option value=\"" + Html(value) + "\"" + (value == chosen ? " selected" : "") + ">" + Html(shown) +
           "</option>";
}

}  // namespace

std::optional<ExaminationFilter> FilterForm::Parse(const Parameter& parameter) {
    ExaminationFilter f{parameter("day"), parameter("workstation"), parameter("status"), parameter("code"), {}};
    if (!f.day.empty() && !IsDay(f.day)) return std::nullopt;
    if (!f.status.empty() && !StatusLabels::Known(f.status)) return std::nullopt;
    f.examination = parameter("examination");
    if (!f.examination.empty() && !IsLabel(f.examination)) return std::nullopt;
    if (f.workstation.size() > kLongestText || f.code.size() > kLongestText) return std::nullopt;
    return f;
}

std::optional<PageCursor> FilterForm::ParseCursor(const std::string& text) {
    size_t cut = text.find('~');
    if (cut == std::string::npos) return std::nullopt;
    PageCursor c{text.substr(0, cut), text.substr(cut + 1)};
    if (!IsLabel(c.id) || c.started.empty() || c.started.size() > 40) return std::nullopt;
    for (char ch : c.started)
        if (!((ch >= '0' && ch <= '9') || ch == 'T' || ch == ':' || ch == '.' || ch == '+' || ch == '-' || ch == 'Z'))
            return std::nullopt;
    return c;
}

std::string FilterForm::CursorText(const PageCursor& cursor) { return cursor.started + "~" + cursor.id; }

std::string FilterForm::Query(const ExaminationFilter& filter) {
    std::string q;
    Add(q, "day", filter.day);
    Add(q, "workstation", filter.workstation);
    Add(q, "status", filter.status);
    Add(q, "code", filter.code);
    Add(q, "examination", filter.examination);
    return q;
}

std::string FilterForm::Render(const ExaminationFilter& filter, const std::vector<std::string>& workstations,
                               const char* action, const char* button, bool marksChosen) {
    std::string out = std::string("<form class=\"filters\" method=\"get\" action=\"") + action + "\">";
    out += "<label>День<input type=\"date\" name=\"day\" value=\"" + Html(filter.day) + "\"></label>";
    out += "<label>Рабочее место<select name=\"workstation\">" + Option("", "все", filter.workstation);
    for (const std::string& w : workstations) out += Option(w, w, filter.workstation);
    out += "</select></label>";
    out += "<label>Состояние<select name=\"status\">" + Option("", "все", filter.status);
    for (const StatusLabel& l : StatusLabels::All())
        out += Option(std::string(l.stored), std::string(l.shown), filter.status);
    out += "</select></label>";
    out += "<label>Код<input type=\"text\" name=\"code\" maxlength=\"200\" value=\"" + Html(filter.code) + "\"></label>";
    if (!filter.examination.empty())
        out += "<input type=\"hidden\" name=\"examination\" value=\"" + Html(filter.examination) + "\">";
    // Submitted with nothing chosen, the form still means "all of them".
    if (marksChosen) out += "<input type=\"hidden\" name=\"chosen\" value=\"1\">";
    out += std::string("<button type=\"submit\">") + button + "</button></form>\n";
    return out;
}

std::string FilterForm::Describe(const ExaminationFilter& filter) {
    std::string out;
    auto part = [&](const char* what, const std::string& value) {
        if (value.empty()) return;
        if (!out.empty()) out += ", ";
        out += what;
        out += value;
    };
    part("день ", filter.day);
    part("рабочее место ", filter.workstation);
    part("состояние ", filter.status.empty() ? "" : StatusLabels::Shown(filter.status));
    part("код ", filter.code);
    part("обследование ", filter.examination);
    return out.empty() ? "все обследования" : out;
}

}  // namespace kolt::server::pages
