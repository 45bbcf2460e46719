#include "RoomPage.h"

namespace kolt::server::pages {

namespace {

std::string Silence(std::int64_t seconds) {
    if (seconds < 60) return std::to_string(seconds) + " с";
    if (seconds < 3600) return std::to_string(seconds / 60) + " мин";
    if (seconds < 86400) return std::to_string(seconds / 3600) + " ч";
    return std::to_string(seconds / 86400) + " дн";
}

std::string Cell(const char* label, const std::string& html) {
    return std::string("<td data-label=\"") + label + "\">" + html + "</td>";
}

std::string Contact(const WorkstationState& w, std::int64_t silentAfter) {
    if (w.lastContact.empty()) return "<span class=\"silent-mark\">ещё не выходило на связь</span>";
    std::string out = Html(ShownTime(w.lastContact));
    if (w.secondsSilent > silentAfter)
        out += " <span class=\"silent-mark\">нет связи " + Silence(w.secondsSilent) + "</span>";
    return out;
}

std::string Current(const WorkstationState& w) {
    if (!w.current) return "<span class=\"muted\">—</span>";
    const CurrentExamination& c = *w.current;
    return "<a href=\"/examinations/" + UrlValue(c.id) + "\">" + Html(c.participant) + "</a>" +
           "<br><span class=\"muted\">с " + Html(ShownTime(c.started)) + "</span><br>" + "<span class=\"pairs\">" +
           std::to_string(c.pairsAnswered) + " из " + std::to_string(kPairsInExamination) +
           "</span> <progress max=\"" + std::to_string(kPairsInExamination) + "\" value=\"" +
           std::to_string(c.pairsAnswered) + "\"></progress><br>тема " + std::to_string(c.topic);
}

}  // namespace

std::string RoomPage::Table(const Room& room) {
    if (room.workstations.empty())
        return "<p>Ни одно рабочее место ещё не зарегистрировано: <code>kolt-server workstation add ИМЯ</code>.</p>";
    std::string out =
        "<p class=\"muted\">На " + Html(ShownTime(room.now)) +
        "</p>\n<table class=\"cards\" id=\"workstations\"><thead><tr><th>Рабочее место</th><th>Последняя связь</th>"
        "<th>Версия</th><th>Платформа</th><th>Не отправлено строк</th><th>Сейчас</th><th>Завершено сегодня</th>"
        "</tr></thead><tbody>\n";
    for (const WorkstationState& w : room.workstations) {
        bool silent = w.lastContact.empty() || w.secondsSilent > room.silentAfterSeconds;
        out += silent ? "<tr class=\"silent\">" : "<tr>";
        out += Cell("Рабочее место", Html(w.name) + (w.revoked ? " <span class=\"muted\">(отозвано)</span>" : ""));
        out += Cell("Последняя связь", Contact(w, room.silentAfterSeconds));
        out += Cell("Версия", Html(w.programVersion));
        out += Cell("Платформа", Html(w.platform));
        out += Cell("Не отправлено строк", std::to_string(w.backlogRows));
        out += Cell("Сейчас", Current(w));
        out += Cell("Завершено сегодня", std::to_string(w.finishedToday));
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
    return out;
}

std::string RoomPage::Render(const Room& room, const Viewer& viewer) {
    return PageLayout::Begin({"Класс", Section::Room, true}, &viewer) +
           "<div id=\"room\" data-refresh=\"/room/table\">\n" + Table(room) + "</div>\n" + PageLayout::End();
}

}  // namespace kolt::server::pages
