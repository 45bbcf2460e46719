#include "ExaminationsPage.h"

#include "FilterForm.h"
#include "StatusLabels.h"

namespace kolt::server::pages {

namespace {

std::string Row(const ExaminationSummary& e) {
    std::string link = "/examinations/" + UrlValue(e.id);
    return "<tr><td data-label=\"Код\"><a href=\"" + link + "\">" + Html(e.participant) +
           "</a></td><td data-label=\"Рабочее место\">" + Html(e.workstation) + "</td><td data-label=\"Начато\">" +
           Html(ShownTime(e.started)) + "</td><td data-label=\"Окончено\">" +
           Html(e.finished.empty() ? "—" : ShownTime(e.finished)) +
           "</td><td data-label=\"Состояние\">" + Html(StatusLabels::Shown(e.status)) +
           "</td><td data-label=\"Пар\">" + std::to_string(e.pairsAnswered) + " из " +
           std::to_string(kPairsInExamination) + "</td></tr>\n";
}

}  // namespace

std::string ExaminationsPage::Render(const ExaminationList& list, const Viewer& viewer) {
    std::string query = FilterForm::Query(list.filter);
    std::string out = PageLayout::Begin({"Обследования", Section::Examinations, false}, &viewer);
    out += FilterForm::Render(list.filter, list.workstationNames, "/examinations", "Показать");
    out += "<p><a id=\"report-of-list\" href=\"/report?chosen=1" + (query.empty() ? std::string() : "&amp;" + Html(query)) +
           "\">Отчёт по этому выбору</a></p>\n";
    if (list.rows.empty()) {
        out += "<p>Обследований нет.</p>\n";
    } else {
        out += "<table class=\"cards\" id=\"examinations\"><thead><tr><th>Код</th><th>Рабочее место</th>"
               "<th>Начато</th><th>Окончено</th><th>Состояние</th><th>Пар</th></tr></thead><tbody>\n";
        for (const ExaminationSummary& e : list.rows) out += Row(e);
        out += "</tbody></table>\n";
    }
    if (list.next) {
        std::string next = "after=" + UrlValue(FilterForm::CursorText(*list.next)) + (query.empty() ? "" : "&" + query);
        out += "<p><a rel=\"next\" href=\"/examinations?" + Html(next) + "\">Дальше →</a></p>\n";
    }
    return out + PageLayout::End();
}

}  // namespace kolt::server::pages
