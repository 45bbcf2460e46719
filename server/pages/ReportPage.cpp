#include "ReportPage.h"

#include "FilterForm.h"

namespace kolt::server::pages {

namespace {

struct Download {
    const char* file;
    const char* label;
};

constexpr Download kDownloads[] = {
    {"report.html", "Отчёт (HTML)"},
    {"summary.tsv", "Сводка (summary.tsv)"},
    {"scores.tsv", "Баллы (scores.tsv)"},
    {"group.tsv", "Группа (group.tsv)"},
    {"problems.tsv", "Замечания (problems.tsv)"},
};

}  // namespace

std::string ReportPage::Render(const ExaminationFilter& filter, const std::vector<std::string>& workstations,
                               const ReportFiles* report, const Viewer& viewer) {
    std::string out = PageLayout::Begin({"Отчёт", Section::Report, false}, &viewer);
    out += FilterForm::Render(filter, workstations, "/report", "Составить отчёт", true);
    if (!report) return out + PageLayout::End();
    std::string query = FilterForm::Query(filter);
    query = "?chosen=1" + (query.empty() ? "" : "&" + query);
    out += "<p>Выбор: " + Html(FilterForm::Describe(filter)) + ". Обследований: " +
           std::to_string(report->examinations) + ".</p>\n";
    if (!report->made) {
        out += "<p class=\"error\">Отчёт не составлен.</p><pre>" + Html(report->console) + "</pre>\n";
        return out + PageLayout::End();
    }
    out += "<p class=\"downloads\" id=\"downloads\">";
    for (const Download& d : kDownloads)
        out += std::string("<a download href=\"/report/files/") + d.file + Html(query) + "\">" + d.label + "</a>";
    out += "</p>\n<iframe class=\"report\" title=\"Отчёт\" src=\"/report/files/report.html" + Html(query) +
           "&amp;view=1\"></iframe>\n";
    return out + PageLayout::End();
}

}  // namespace kolt::server::pages
