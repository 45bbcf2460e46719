#include "ExaminationPage.h"

#include "StatusLabels.h"

namespace kolt::server::pages {

namespace {

std::string Fact(const char* term, const std::string& value) {
    return std::string("<dt>") + term + "</dt><dd>" + Html(value.empty() ? "—" : value) + "</dd>";
}

std::string Answer(const AnswerRow& a) {
    return "<tr><td>" + std::to_string(a.trialIndex) + "</td><td>" + std::to_string(a.topic) + "</td><td>" +
           std::to_string(a.pairNumber) + "</td><td>" + Html(a.leftId) + "</td><td>" + Html(a.rightId) +
           "</td><td>" + Html(a.response) + "</td><td>" + Html(a.chosenId) + "</td><td>" + Html(a.shownAt) +
           "</td><td>" + Html(a.responseTime) + "</td></tr>\n";
}

}  // namespace

std::string ExaminationPage::Render(const ExaminationDetail& d, const Viewer& viewer) {
    const ExaminationSummary& s = d.summary;
    std::string out = PageLayout::Begin({"Обследование " + s.participant, Section::Examinations, false}, &viewer);
    out += "<dl class=\"facts\" id=\"facts\">";
    out += Fact("Код", s.participant);
    out += Fact("Фамилия и инициалы", d.surnameInitials);
    out += Fact("Пол", d.sex);
    out += Fact("Образование", d.education);
    out += Fact("Дата рождения", d.birthDate);
    out += Fact("Рабочее место", s.workstation);
    out += Fact("Версия программы", d.programVersion);
    out += Fact("Начато", ShownTime(s.started));
    out += Fact("Окончено", ShownTime(s.finished));
    out += Fact("Состояние", StatusLabels::Shown(s.status));
    out += Fact("Ответов", std::to_string(s.pairsAnswered) + " из " + std::to_string(kPairsInExamination));
    if (s.conflicts > 0) out += Fact("Отклонено расходящихся строк", std::to_string(s.conflicts));
    out += Fact("Обозначение", s.id);
    out += "</dl>\n<p class=\"downloads\"><a href=\"/report?examination=" + UrlValue(s.id) +
           "\">Отчёт по этому обследованию</a></p>\n";
    if (d.answers.empty()) {
        out += "<p>Ответов пока нет.</p>\n";
    } else {
        out += "<div class=\"scroll\"><table id=\"answers\"><thead><tr><th>№</th><th>Тема</th><th>Пара</th><th>Слева</th><th>Справа</th>"
               "<th>Ответ</th><th>Выбрано</th><th>Показано</th><th>Время ответа, с</th></tr></thead><tbody>\n";
        for (const AnswerRow& a : d.answers) out += Answer(a);
        out += "</tbody></table></div>\n";
    }
    return out + PageLayout::End();
}

}  // namespace kolt::server::pages
