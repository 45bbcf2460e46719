#include "HtmlReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "RandomChoiceC4.h"
#include "QuestionnaireShape.h"
#include "ReportTables.h"
#include "Utf8.h"

namespace kolt::report {

namespace {

constexpr const char* kLeftColour = "#2f6690";
constexpr const char* kRightColour = "#c8702a";
constexpr size_t kProblemsShown = 500;
constexpr size_t kNotCompleteShown = 200;

// A number as Russian readers write it: decimal comma.
std::string Num(double value, int decimals) {
    std::string s = ReportTables::Fixed(value, decimals);
    std::replace(s.begin(), s.end(), '.', ',');
    if (s.find_first_not_of("-0,") == std::string::npos && !s.empty() && s[0] == '-') s.erase(0, 1);  // no "-0,00"
    if (!s.empty() && s[0] == '-') s.replace(0, 1, "\u2212");  // the typographic minus
    return s;
}

std::string Percent(double p) {
    if (p < 0.001) return "&lt;&#8201;0,1&#8201;%";
    return Num(100 * p, p < 0.1 ? 1 : 0) + "&#8201;%";
}

// Coordinates in SVG user units: one decimal is plenty.
std::string Co(double v) {
    long tenths = std::lround(v * 10);
    std::string s = std::to_string(tenths / 10);
    if (tenths < 0 && tenths > -10) s = "-0";
    if (tenths % 10 != 0) {
        s += '.';
        s += static_cast<char>('0' + std::labs(tenths % 10));
    }
    return s;
}

// "2026-12-24T09:15:02.123+03:00" -> "24.12.2026 09:15"; anything else as it is.
std::string ShortDateTime(const std::string& t) {
    bool shaped = t.size() >= 16 && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':';
    if (!shaped) return t;
    return t.substr(8, 2) + "." + t.substr(5, 2) + "." + t.substr(0, 4) + " " + t.substr(11, 5);
}

std::string StatusText(ExaminationStatus status) {
    switch (status) {
        case ExaminationStatus::Complete: return "завершено";
        case ExaminationStatus::Restarted: return "начато заново";
        case ExaminationStatus::Closed: return "окно закрыто до конца";
        case ExaminationStatus::Interrupted: return "прервано (программа не завершила запись)";
        case ExaminationStatus::Damaged: return "файлы повреждены";
    }
    return "";
}

std::string ProblemKindText(Problem::Kind kind) {
    switch (kind) {
        case Problem::Kind::File: return "файл";
        case Problem::Kind::Torn: return "оборванная строка (отброшена)";
        case Problem::Kind::Wrong: return "ошибочная строка (отброшена)";
        case Problem::Kind::Duplicate: return "повтор пары (отброшен)";
        case Problem::Kind::Warning: return "предупреждение (строка учтена)";
    }
    return "";
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string Or(const std::string& s, const char* fallback) { return s.empty() ? fallback : s; }

// Pages are named by their place in the list (ids from files could clash or
// hold anything); an index page's examinations go in a folder of their own.
std::string Numbered(size_t n) {
    char name[24];
    std::snprintf(name, sizeof name, "%04zu", n);
    return name;
}

// The index page's file in the pages' folder.
std::string IndexPageName(size_t page) { return "index-" + Numbered(page + 1) + ".html"; }

// A step for a chart's axis that reads as round: 1, 2, 2.5 or 5 times a power of ten.
double RoundStep(double top, int ticks) {
    double raw = top / ticks, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

const char* kStyle = R"css(
*{box-sizing:border-box}
body{font-family:"Liberation Sans",Arial,"Helvetica Neue",sans-serif;color:#222;margin:0;background:#f3f3f0;font-size:10.5pt;line-height:1.35}
main{max-width:200mm;margin:0 auto;background:#fff;padding:10mm 12mm}
h1{font-size:17pt;margin:0 0 2mm;font-weight:600}
h2{font-size:13pt;margin:7mm 0 2mm;border-bottom:1.5px solid #2f6690;padding-bottom:1mm;font-weight:600}
h3{font-size:11pt;margin:4mm 0 1mm;font-weight:600}
p.meta,.small{color:#555;font-size:9pt}
.cards{display:flex;flex-wrap:wrap;gap:2.5mm;margin:3mm 0}
.card{border:1px solid #d6d6d0;border-radius:2mm;padding:1.5mm 3mm;min-width:28mm}
.card b{display:block;font-size:14pt}
table{border-collapse:collapse;width:100%;font-size:9pt;margin:1mm 0 2mm}
th,td{border-bottom:1px solid #e2e2dc;padding:0.8mm 1.5mm;text-align:left;vertical-align:top}
th{background:#f0f0ea;font-weight:600}
td.n,th.n{text-align:right;white-space:nowrap}
.id{display:inline-block;min-width:6mm;font-weight:700}
.L{color:#2f6690}.R{color:#c8702a}
.topic{break-inside:avoid;margin-bottom:3mm}
.profile{display:flex;gap:3mm;align-items:flex-start;break-inside:avoid;margin-bottom:2mm}
.profile svg.chart{flex:0 0 66mm;width:66mm;height:auto}
table.sentences{font-size:8pt;line-height:1.2;margin:0}
table.sentences td,table.sentences th{padding:0.3mm 1mm}
table.sentences th{background:none;color:#666;font-weight:400}
.c4line{font-size:9pt;margin:0.5mm 0 0;display:flex;align-items:center;gap:2mm}
.c4line svg{width:30mm;height:7mm}
.bL{fill:#2f6690}.bR{fill:#c8702a}text.v{font-size:8px;text-anchor:middle}
svg text{font-family:"Liberation Sans",Arial,sans-serif}
.exam{padding-top:2mm}
nav{font-size:9pt;margin:0 0 3mm;display:flex;gap:4mm;flex-wrap:wrap}
.keep{break-inside:avoid}
.pages{columns:3;font-size:9pt}.pages a{display:block;break-inside:avoid}
.exam h2{margin-top:0}
dl.who{display:grid;grid-template-columns:auto 1fr auto 1fr;gap:0.5mm 3mm;font-size:9pt;margin:1mm 0 2mm}
dl.who dt{color:#555}dl.who dd{margin:0;font-weight:600}
.warn{color:#9a3412}
.path{color:#666;font-size:8pt;overflow-wrap:anywhere}
.none{color:#777;font-style:italic}
@page{size:A4;margin:10mm}
@media print{nav{display:none}body{background:#fff;font-size:9pt}main{max-width:none;padding:0}h2{break-after:avoid}
.exam h2{font-size:12pt;margin-bottom:1mm}.exam h3{font-size:10pt;margin:2mm 0 0.5mm}
dl.who{font-size:8pt;margin:0.5mm 0 1mm}.exam p.small{font-size:7pt;margin:0}
table.sentences{font-size:7pt;line-height:1.12}table.sentences td,table.sentences th{padding:0.15mm 0.8mm}
.profile{margin-bottom:0.5mm}.profile svg.chart{flex-basis:56mm;width:56mm}.c4line{font-size:8pt}.c4line svg{height:5mm}}
)css";

// Why the strengths are not drawn, as lines of SVG text: the sentences
// that never lost or never won, whose strength is then unbounded.
std::string NoEstimateLines(const BradleyTerry::Fit& fit, double x) {
    std::vector<std::string> lines = {"Нет конечной оценки: в данных группы"};
    for (const auto& g : fit.unbeaten)
        lines.push_back(SentenceList(g) +
                        (g.size() == 1 ? " ни разу не проиграла другим" : " ни разу не проиграли другим"));
    for (const auto& g : fit.winless)
        lines.push_back(SentenceList(g) +
                        (g.size() == 1 ? " ни разу не выиграла у других" : " ни разу не выиграли у других"));
    if (lines.size() == 1) {
        lines.push_back("какие-то фразы ни разу не выиграли");
        lines.push_back("(или ни разу не проиграли),");
    }
    lines.push_back("и их сила не ограничена.");
    lines.push_back("Нужно больше обследований.");
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += "<tspan x=\"" + Co(x) + "\"" + (i ? " dy=\"13\"" : "") + ">" + lines[i] + "</tspan>";
    return text;
}

std::string ProfileFrameSymbol();

// What every examination's charts share, drawn once and reused: the
// distribution of C4 under random choice and the frame of the profile chart.
std::string SharedShapes() {
    double peak = 0;
    for (int c = 0; c < RandomChoiceC4::kValues; ++c) peak = std::max(peak, RandomChoiceC4::Probability(c));
    std::string d = "M0 40";
    for (int c = 0; c < RandomChoiceC4::kValues; ++c)
        d += " L" + Co(c * 2.0) + " " + Co(40 - 36 * RandomChoiceC4::Probability(c) / peak);
    d += " L162 40Z";
    return "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\"><defs>"
           "<symbol id=\"c4random\" viewBox=\"0 0 162 40\"><path d=\"" +
           d + "\" fill=\"#d9d9d2\" stroke=\"#9a9a92\" stroke-width=\"0.8\"/></symbol>" + ProfileFrameSymbol() +
           "</defs></svg>\n";
}

// The profile chart: twelve columns, wins 0..6, the left sentences then the right ones.
constexpr double kProfileUnit = 17, kProfileBase = 10 + 6 * kProfileUnit, kProfileHeight = kProfileBase + 30;
double ProfileX(int sentence) { return 26 + sentence * 17.5 + (sentence >= 6 ? 10 : 0); }

std::string ProfileFrameSymbol() {
    std::string f = "<symbol id=\"profile\" viewBox=\"0 0 250 " + Co(kProfileHeight) + "\">";
    for (int w = 0; w <= 6; ++w)
        f += "<line x1=\"22\" x2=\"248\" y1=\"" + Co(kProfileBase - kProfileUnit * w) + "\" y2=\"" +
             Co(kProfileBase - kProfileUnit * w) + "\" stroke=\"" + (w == 0 ? "#888" : "#e6e6e0") +
             "\"/><text x=\"18\" y=\"" + Co(kProfileBase - kProfileUnit * w + 3) +
             "\" font-size=\"8\" text-anchor=\"end\" fill=\"#666\">" + std::to_string(w) + "</text>";
    for (int s = 0; s < kSentencesPerTopic; ++s)
        f += "<text x=\"" + Co(ProfileX(s) + 6.5) + "\" y=\"" + Co(kProfileBase + 11) +
             "\" font-size=\"8.5\" font-weight=\"700\" text-anchor=\"middle\" fill=\"" +
             (s < 6 ? kLeftColour : kRightColour) + "\">" + SentenceId(s) + "</text>";
    f += "<text x=\"" + Co(ProfileX(0)) + "\" y=\"" + Co(kProfileBase + 24) +
         "\" font-size=\"8\" fill=\"#666\">левые фразы</text>";
    f += "<text x=\"" + Co(ProfileX(6)) + "\" y=\"" + Co(kProfileBase + 24) +
         "\" font-size=\"8\" fill=\"#666\">правые фразы</text>";
    return f + "</symbol>";
}

// One examination's C4 on the random-choice shape.
std::string C4Mini(int c4) {
    std::string x = Co(c4 * 2.0);
    return "<svg viewBox=\"0 0 162 40\" role=\"img\"><title>C4 = " + std::to_string(c4) +
           " на фоне распределения при случайном выборе</title><use href=\"#c4random\" width=\"162\" height=\"40\"/>"
           "<line x1=\"" +
           x + "\" x2=\"" + x + "\" y1=\"0\" y2=\"40\" stroke=\"#b91c1c\" stroke-width=\"3\"/></svg>";
}

}  // namespace

std::string HtmlReport::Escape(const std::string& raw) {
    // File names on Linux are bytes and may be no UTF-8 at all.
    std::string text = Utf8::Repaired(raw), out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                    out += "&#xFFFD;";  // a control character is not allowed in HTML text
                else
                    out += c;
        }
    }
    return out;
}

std::string HtmlReport::IndexPagePath(size_t page) { return std::string(kPagesFolder) + "/" + IndexPageName(page); }

std::string HtmlReport::ExaminationPagePath(size_t examination) {
    return std::string(kPagesFolder) + "/" + Numbered(examination / kPerIndexPage + 1) + "/e" +
           std::to_string(examination + 1) + ".html";
}

bool HtmlReport::HasPage(size_t examination) const { return examinations_[examination].copyOf.empty(); }

// A link to the examination's page from a page in fromFolder ("" for the
// output folder itself, "examinations/" for an index page).
std::string HtmlReport::PageLink(const Examination& exam, const std::string& fromFolder) const {
    std::string path = ExaminationPagePath(static_cast<size_t>(&exam - examinations_.data()));
    return path.substr(fromFolder.size());
}

std::string HtmlReport::TopicTitle(int content, int topic) const {
    std::string label = content >= 0 ? Trim(catalogue_.At(content)[static_cast<size_t>(topic)].label) : std::string();
    return "Тема " + std::to_string(topic + 1) + (label.empty() ? "" : ": " + Escape(label));
}

HtmlReport::HtmlReport(const std::vector<Examination>& examinations, const ContentCatalogue& catalogue,
                       const GroupScores& group, const std::vector<Problem>& problems, Context context)
    : examinations_(examinations),
      catalogue_(catalogue),
      group_(group),
      problems_(problems),
      context_(std::move(context)),
      sharedShapes_(SharedShapes()) {
    escapedSentences_.resize(static_cast<size_t>(catalogue.Size()));
    for (int c = 0; c < catalogue.Size(); ++c)
        for (size_t t = 0; t < kTopics; ++t)
            for (size_t s = 0; s < kSentencesPerTopic; ++s)
                escapedSentences_[static_cast<size_t>(c)][t][s] = Escape(catalogue.At(c)[t].sentences[s]);
}

const std::string& HtmlReport::SentenceHtml(int content, int topic, int sentence) const {
    static const std::string kNone;
    if (content < 0) return kNone;
    return escapedSentences_[static_cast<size_t>(content)][static_cast<size_t>(topic)][static_cast<size_t>(sentence)];
}

void HtmlReport::WriteStylesheet(std::ostream& out) { out << kStyle; }

// toTop leads from the page's folder to the output folder ("", "../", "../../").
void HtmlReport::WriteHead(std::ostream& out, const std::string& title, const std::string& toTop) const {
    out << "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>"
        << title << "</title>\n<link rel=\"stylesheet\" href=\"" << toTop << kStylesheet
        << "\">\n</head>\n<body>\n";
}

void HtmlReport::WriteFirstPage(std::ostream& out) const {
    WriteHead(out, "KOLT: отчёт по обследованиям", "");
    out << sharedShapes_ << "<main>\n";
    WriteOverview(out);
    WriteGroup(out);
    WriteConsistency(out);
    WriteIndexList(out);
    WriteNotComplete(out);
    WriteProblems(out);
    out << "</main>\n</body>\n</html>\n";
}

size_t HtmlReport::IndexPages() const { return (examinations_.size() + kPerIndexPage - 1) / kPerIndexPage; }

void HtmlReport::WriteIndexList(std::ostream& out) const {
    out << "<h2>Обследования по отдельности</h2>\n";
    if (examinations_.empty()) {
        out << "<p class=\"none\">Обследований нет.</p>\n";
        return;
    }
    out << "<p class=\"small\">По " << kPerIndexPage
        << " в списке, по коду участника, затем по времени начала: у каждого — C4 по темам и страница "
           "обследования (печатается на одном листе A4).</p>\n<div class=\"pages\">";
    for (size_t page = 0; page < IndexPages(); ++page) {
        size_t first = page * kPerIndexPage, last = std::min(examinations_.size(), first + kPerIndexPage) - 1;
        out << "<a href=\"" << IndexPagePath(page) << "\">" << first + 1 << "–" << last + 1 << ": "
            << Escape(Or(examinations_[first].participant, "—")) << " … "
            << Escape(Or(examinations_[last].participant, "—")) << "</a>";
    }
    out << "</div>\n";
}

void HtmlReport::WriteIndexRow(std::ostream& out, const Examination& e, const std::string& fromFolder) const {
    size_t index = static_cast<size_t>(&e - examinations_.data());
    out << "<tr><td class=\"n\">" << index + 1 << "</td><td>";
    if (HasPage(index))
        out << "<a href=\"" << PageLink(e, fromFolder) << "\">" << Escape(Or(e.participant, "—")) << "</a>";
    else
        out << Escape(Or(e.participant, "—"));
    out << "</td><td>" << Escape(Or(e.workstation, "—")) << "</td><td>" << Escape(Or(ShortDateTime(e.started), "—"))
        << "</td><td>" << StatusText(e.status) << (e.copyOf.empty() ? "" : "; копия, не учтена")
        << "</td><td class=\"n\">" << e.AnsweredPairs() << "</td>";
    for (const TopicAnswers& a : e.topics) {
        out << "<td class=\"n\">";
        if (a.Complete()) {
            int c4 = a.pattern.C4();
            out << c4 << " · " << Num(a.pattern.ConsistencyIndex(), 2) << " · "
                << Percent(RandomChoiceC4::AtMost(c4));
        } else {
            out << "—";
        }
        out << "</td>";
    }
    out << "</tr>\n";
}

void HtmlReport::WriteIndexPage(std::ostream& out, size_t page) const {
    size_t first = page * kPerIndexPage, end = std::min(examinations_.size(), first + kPerIndexPage);
    std::string range = std::to_string(first + 1) + "–" + std::to_string(end);
    WriteHead(out, "KOLT: обследования " + range, "../");
    out << "<main>\n<nav><a href=\"../" << kFirstPage << "\">← к отчёту</a>";
    if (page > 0) out << "<a href=\"" << IndexPageName(page - 1) << "\">← предыдущие</a>";
    if (page + 1 < IndexPages())
        out << "<a href=\"" << IndexPageName(page + 1) << "\">следующие →</a>";
    out << "</nav>\n<h1>Обследования " << range << " из " << examinations_.size() << "</h1>\n"
        << "<table><tr><th class=\"n\">№</th><th>Участник</th><th>Рабочее место</th><th>Начато</th><th>Состояние</th>"
           "<th class=\"n\">пар</th>";
    for (int t = 0; t < kTopics; ++t)
        out << "<th class=\"n\">Тема " << (t + 1) << ": C4 · индекс · P<sub>случ</sub>(≤)</th>";
    out << "</tr>\n";
    for (size_t i = first; i < end; ++i) WriteIndexRow(out, examinations_[i], std::string(kPagesFolder) + "/");
    out << "</table>\n<p class=\"small\">P<sub>случ</sub>(≤) — вероятность получить такой же или меньший C4 при "
           "выборе наугад: чем она меньше, тем менее вероятно, что ответы случайны. Темы, пройденные не до конца, "
           "не оцениваются (—).</p>\n</main>\n</body>\n</html>\n";
}

void HtmlReport::WriteExaminationPage(std::ostream& out, size_t examination) const {
    const Examination& e = examinations_[examination];
    WriteHead(out, "KOLT: " + Escape(Or(e.participant, "(код не указан)")), "../../");
    out << sharedShapes_ << "<main>\n<nav><a href=\"../../" << kFirstPage << "\">← к отчёту</a><a href=\"../"
        << IndexPageName(examination / kPerIndexPage) << "\">← к списку</a></nav>\n";
    WriteExamination(out, e);
    out << "</main>\n</body>\n</html>\n";
}

void HtmlReport::WriteOverview(std::ostream& out) const {
    std::array<int, 5> byStatus{};
    int torn = 0, wrong = 0, duplicate = 0, copies = 0;
    for (const Examination& e : examinations_) {
        copies += e.copyOf.empty() ? 0 : 1;
        ++byStatus[static_cast<size_t>(e.status)];
        torn += e.tornRows;
        wrong += e.wrongRows;
        duplicate += e.duplicateRows;
    }
    out << "<h1>Отчёт по обследованиям KOLT</h1>\n<p class=\"meta\">Папка: " << Escape(context_.folder)
        << " · составлен " << Escape(context_.generatedAt) << "</p>\n<div class=\"cards\">"
        << "<div class=\"card\"><b>" << examinations_.size() << "</b>обследований</div>"
        << "<div class=\"card\"><b>" << byStatus[0] << "</b>завершено</div>"
        << "<div class=\"card\"><b>" << byStatus[1] << "</b>начато заново</div>"
        << "<div class=\"card\"><b>" << byStatus[2] << "</b>окно закрыто</div>"
        << "<div class=\"card\"><b>" << byStatus[3] << "</b>прервано</div>"
        << "<div class=\"card\"><b>" << byStatus[4] << "</b>повреждено</div>"
        << "<div class=\"card\"><b>" << torn << " / " << wrong << " / " << duplicate
        << "</b>строк оборвано / ошибочно / повторно</div>";
    if (copies > 0) out << "<div class=\"card\"><b>" << copies << "</b>копий (не учтены)</div>";
    out << "</div>\n"
        << "<p class=\"small\">Каждая из 12 фраз темы встречается в 6 парах, поэтому число её выборов («побед») "
           "лежит от 0 до 6; двенадцать чисел темы в сумме дают 36. Групповые показатели считаются только по "
           "завершённым обследованиям. Пояснения к показателям — в docs/report.md.</p>\n";
}

void HtmlReport::WriteGroup(std::ostream& out) const {
    out << "<h2>Группа</h2>\n";
    if (group_.mixedContent)
        out << "<p class=\"warn\">Завершённые обследования проводились не с одними и теми же текстами фраз; "
               "показаны тексты большинства.</p>\n";
    for (int t = 0; t < kTopics; ++t) {
        const TopicGroupScores& g = group_.topics[static_cast<size_t>(t)];
        out << "<section class=\"topic\"><h3>" << TopicTitle(group_.content, t) << "</h3>\n";
        if (g.examinations == 0) {
            out << "<p class=\"none\">Нет завершённых обследований.</p></section>\n";
            continue;
        }
        const BradleyTerry::Fit& bt = g.strength;
        // Left panel: mean wins 0..6; right panel: log-strength with a 95 % interval.
        double lo = -1, hi = 1;
        if (bt.finite)
            for (int s = 0; s < kSentencesPerTopic; ++s) {
                lo = std::min(lo,
                              bt.logStrength[static_cast<size_t>(s)] - 1.96 * bt.standardError[static_cast<size_t>(s)]);
                hi = std::max(hi,
                              bt.logStrength[static_cast<size_t>(s)] + 1.96 * bt.standardError[static_cast<size_t>(s)]);
            }
        lo = std::floor(lo);
        hi = std::ceil(hi);
        const double rowH = 17, top = 30, x0 = 34, w1 = 250, x1 = 330, w2 = 250;
        auto winX = [&](double w) { return x0 + w1 * w / 6; };
        auto btX = [&](double b) { return x1 + w2 * (b - lo) / (hi - lo); };
        double height = top + rowH * kSentencesPerTopic + 14;
        out << "<svg class=\"group\" viewBox=\"0 0 600 " << Co(height)
            << "\" role=\"img\" style=\"width:100%;height:auto\">"
            << "<title>" << TopicTitle(group_.content, t) << ": средние выборы и сила по Брэдли–Терри</title>"
            << "<text x=\"" << Co(x0)
            << "\" y=\"12\" font-size=\"11\" font-weight=\"600\">Среднее число выборов (0–6)</text>"
            << "<text x=\"" << Co(x1)
            << "\" y=\"12\" font-size=\"11\" font-weight=\"600\">Сила по Брэдли–Терри, ln, L1 = 0, ±95&#8201;%</text>";
        for (int w = 0; w <= 6; ++w)
            out << "<line x1=\"" << Co(winX(w)) << "\" x2=\"" << Co(winX(w)) << "\" y1=\"" << Co(top - 4) << "\" y2=\""
                << Co(top + rowH * 12) << "\" stroke=\"#e4e4de\"/><text x=\"" << Co(winX(w)) << "\" y=\"" << Co(top - 7)
                << "\" font-size=\"9\" text-anchor=\"middle\" fill=\"#666\">" << w << "</text>";
        // About eight grid lines whatever the spread.
        double tick = std::max(1.0, std::ceil((hi - lo) / 8));
        lo = std::floor(lo / tick) * tick;
        hi = std::ceil(hi / tick) * tick;
        if (bt.finite)
            for (double b = lo; b <= hi + 1e-9; b += tick)
                out << "<line x1=\"" << Co(btX(b)) << "\" x2=\"" << Co(btX(b)) << "\" y1=\"" << Co(top - 4)
                    << "\" y2=\"" << Co(top + rowH * 12) << "\" stroke=\"" << (b == 0 ? "#999" : "#e4e4de")
                    << "\"/><text x=\"" << Co(btX(b)) << "\" y=\"" << Co(top - 7)
                    << "\" font-size=\"9\" text-anchor=\"middle\" fill=\"#666\">" << Num(b, 0) << "</text>";
        else
            out << "<text x=\"" << Co(x1) << "\" y=\"" << Co(top + 20) << "\" font-size=\"10\" fill=\"#9a3412\">"
                << NoEstimateLines(bt, x1) << "</text>";
        for (int s = 0; s < kSentencesPerTopic; ++s) {
            double y = top + rowH * s;
            const char* colour = s < 6 ? kLeftColour : kRightColour;
            std::string id = SentenceId(s), text = SentenceHtml(group_.content, t, s);
            double mw = g.meanWins[static_cast<size_t>(s)];
            out << "<g><title>" << id << ": " << text << "</title><text x=\"4\" y=\"" << Co(y + 12)
                << "\" font-size=\"10\" font-weight=\"700\" fill=\"" << colour << "\">" << id << "</text>"
                << "<rect x=\"" << Co(x0) << "\" y=\"" << Co(y + 3) << "\" width=\"" << Co(winX(mw) - x0)
                << "\" height=\"11\" fill=\"" << colour << "\" opacity=\"0.85\"/><text x=\"" << Co(winX(mw) + 3)
                << "\" y=\"" << Co(y + 12) << "\" font-size=\"9\">" << Num(mw, 2) << "</text>";
            if (bt.finite) {
                double b = bt.logStrength[static_cast<size_t>(s)], se = bt.standardError[static_cast<size_t>(s)];
                out << "<line x1=\"" << Co(btX(b - 1.96 * se)) << "\" x2=\"" << Co(btX(b + 1.96 * se)) << "\" y1=\""
                    << Co(y + 8.5) << "\" y2=\"" << Co(y + 8.5) << "\" stroke=\"" << colour
                    << "\" stroke-width=\"1.5\"/>"
                    << "<circle cx=\"" << Co(btX(b)) << "\" cy=\"" << Co(y + 8.5) << "\" r=\"3.5\" fill=\"" << colour
                    << "\"/>";
            }
            out << "</g>";
            if (s == 5)
                out << "<line x1=\"0\" x2=\"600\" y1=\"" << Co(y + rowH) << "\" y2=\"" << Co(y + rowH)
                    << "\" stroke=\"#bbb\" stroke-dasharray=\"3 3\"/>";
        }
        out << "</svg>\n<table><tr><th></th><th>Фраза</th><th class=\"n\">ср. выборов</th><th class=\"n\">доля</th>"
               "<th class=\"n\">ln силы ± SE</th></tr>";
        for (int s = 0; s < kSentencesPerTopic; ++s) {
            out << "<tr><td><span class=\"id " << (s < 6 ? "L" : "R") << "\">" << SentenceId(s) << "</span></td><td>"
                << SentenceHtml(group_.content, t, s) << "</td><td class=\"n\">"
                << Num(g.meanWins[static_cast<size_t>(s)], 2) << "</td><td class=\"n\">"
                << Num(g.proportionChosen[static_cast<size_t>(s)], 2) << "</td><td class=\"n\">";
            if (!bt.finite)
                out << "—";
            else if (s == 0)
                out << "0 (опорная)";
            else
                out << Num(bt.logStrength[static_cast<size_t>(s)], 2) << " ± "
                    << Num(bt.standardError[static_cast<size_t>(s)], 2);
            out << "</td></tr>";
        }
        out << "</table>\n<p class=\"small\">" << g.examinations
            << " завершённых обследований. Сила по Брэдли–Терри оценена методом максимального правдоподобия "
               "(итерации MM) по всем сравнениям группы вместе; SE — из наблюдаемой информации Фишера.</p></section>\n";
    }
}

void HtmlReport::WriteConsistency(std::ostream& out) const {
    // The heading and its words stay on the page of the first chart.
    out << "<div class=\"keep\"><h2>Согласованность выборов (C4) и случайный выбор</h2>\n"
           "<p class=\"small\">C4 — число «перекрещенных» "
           "четвёрок: две левые фразы и две правые, где каждая левая выиграла у одной правой и проиграла другой. "
           "C4 = 0 — выборы можно выстроить в один непротиворечивый порядок; максимум 81. Индекс = 1 − C4/81. "
           "Серым — распределение C4, если бы все 36 выборов делались наугад (среднее "
        << Num(RandomChoiceC4::Mean(), 1) << ", σ " << Num(RandomChoiceC4::StandardDeviation(), 1)
        << "); цветом — доля завершённых обследований группы с таким C4.</p>\n";
    double randomPeak = 0;
    for (int c = 0; c < RandomChoiceC4::kValues; ++c) randomPeak = std::max(randomPeak, RandomChoiceC4::Probability(c));
    for (int t = 0; t < kTopics; ++t) {
        const TopicGroupScores& g = group_.topics[static_cast<size_t>(t)];
        std::array<int, RandomChoiceC4::kValues> observed{};
        for (int c : g.c4) ++observed[static_cast<size_t>(std::clamp(c, 0, 81))];
        double highest = randomPeak;
        for (int n : observed)
            highest = std::max(highest, g.examinations ? n / static_cast<double>(g.examinations) : 0.0);
        // The axis ends at a round share, in round steps.
        const double stepPercent = RoundStep(100 * highest, 4);
        const int ticks = static_cast<int>(std::ceil(100 * highest / stepPercent - 1e-9));
        const double peak = ticks * stepPercent / 100;
        const double x0 = 40, step = 6.65, base = 120, h = 100;
        auto x = [&](int c) { return x0 + step * c; };
        out << "<section class=\"topic\"><h3>" << TopicTitle(group_.content, t) << "</h3>"
            << "<svg class=\"c4\" viewBox=\"0 0 600 158\" role=\"img\" style=\"width:100%;height:auto\"><title>"
            << TopicTitle(group_.content, t) << ": C4 группы и при случайном выборе</title>";
        for (int k = 0; k <= ticks; ++k) {
            double y = base - h * k / ticks;
            out << "<line x1=\"" << Co(x0) << "\" x2=\"" << Co(x(81) + step) << "\" y1=\"" << Co(y) << "\" y2=\""
                << Co(y) << "\" stroke=\"#ecece6\"/><text x=\"" << Co(x0 - 4) << "\" y=\"" << Co(y + 3)
                << "\" font-size=\"8\" text-anchor=\"end\" fill=\"#666\">"
                << Num(k * stepPercent, stepPercent < 1 ? 1 : 0) << "%</text>";
        }
        for (int c = 0; c < RandomChoiceC4::kValues; ++c) {
            double pr = RandomChoiceC4::Probability(c);
            if (pr > 0)
                out << "<rect x=\"" << Co(x(c)) << "\" y=\"" << Co(base - h * pr / peak) << "\" width=\"" << Co(step)
                    << "\" height=\"" << Co(h * pr / peak) << "\" fill=\"#d9d9d2\"/>";
        }
        for (int c = 0; c < RandomChoiceC4::kValues; ++c) {
            if (observed[static_cast<size_t>(c)] == 0) continue;
            double share = observed[static_cast<size_t>(c)] / static_cast<double>(g.examinations);
            out << "<rect x=\"" << Co(x(c) + 1.2) << "\" y=\"" << Co(base - h * share / peak) << "\" width=\""
                << Co(step - 2.4) << "\" height=\"" << Co(h * share / peak) << "\" fill=\"" << kLeftColour
                << "\"><title>C4 = " << c << ": " << observed[static_cast<size_t>(c)] << " обсл.</title></rect>";
        }
        for (int c = 0; c <= 81; c += 9)
            out << "<text x=\"" << Co(x(c) + step / 2) << "\" y=\"" << Co(base + 12)
                << "\" font-size=\"9\" text-anchor=\"middle\">" << c << "</text><text x=\"" << Co(x(c) + step / 2)
                << "\" y=\"" << Co(base + 23) << "\" font-size=\"8\" text-anchor=\"middle\" fill=\"#666\">"
                << Num(1 - c / 81.0, 2) << "</text>";
        out << "<text x=\"4\" y=\"" << Co(base + 12) << "\" font-size=\"9\">C4</text><text x=\"4\" y=\""
            << Co(base + 23) << "\" font-size=\"8\" fill=\"#666\">индекс</text>";
        if (g.examinations == 0)
            out << "<text x=\"300\" y=\"60\" font-size=\"11\" text-anchor=\"middle\" fill=\"#777\">нет завершённых "
                   "обследований</text>";
        out << "<rect x=\"420\" y=\"" << Co(base + 28)
            << "\" width=\"9\" height=\"7\" fill=\"#d9d9d2\"/><text x=\"433\" y=\"" << Co(base + 35)
            << "\" font-size=\"8\">случайный выбор</text><rect x=\"510\" y=\"" << Co(base + 28)
            << "\" width=\"9\" height=\"7\" fill=\"" << kLeftColour << "\"/><text x=\"523\" y=\"" << Co(base + 35)
            << "\" font-size=\"8\">группа</text></svg></section>\n";
        if (t == 0) out << "</div>\n";
    }
}

void HtmlReport::WriteNotComplete(std::ostream& out) const {
    out << "<h2>Незавершённые, повреждённые и повторные обследования</h2>\n";
    bool any = false;
    size_t shown = 0, left = 0;
    for (const Examination& e : examinations_) {
        if (e.status == ExaminationStatus::Complete && e.copyOf.empty()) continue;
        if (shown == kNotCompleteShown) {
            ++left;
            continue;
        }
        ++shown;
        if (!any)
            out << "<table class=\"files\"><tr><th>Участник и файл</th><th>Рабочее "
                   "место</th><th>Начато</th><th>Состояние</th>"
                   "<th class=\"n\">пар</th><th>Замечания</th></tr>";
        any = true;
        std::string notes;
        for (const std::string& n : e.notes) notes += (notes.empty() ? "" : "; ") + n;
        std::string who = Escape(Or(e.participant, "—"));
        if (e.copyOf.empty()) who = "<a href=\"" + PageLink(e, "") + "\">" + who + "</a>";
        out << "<tr><td><b>" << who << "</b><br><span class=\"path\">" << Escape(e.file)
            << "</span></td><td>" << Escape(Or(e.workstation, "—")) << "</td><td>"
            << Escape(Or(ShortDateTime(e.started), "—")) << "</td><td>" << StatusText(e.status)
            << (e.copyOf.empty() ? "" : "; копия, не учтена") << "</td><td class=\"n\">" << e.AnsweredPairs()
            << " из " << QuestionnaireShape::kTrials << "</td><td>" << Escape(notes) << "</td></tr>";
    }
    out << (any ? "</table>\n" : "<p class=\"none\">Все обследования завершены.</p>\n");
    if (left > 0)
        out << "<p class=\"small\">И ещё " << left
            << " — все обследования с их состоянием в списках выше и в summary.tsv.</p>\n";
}

void HtmlReport::WriteProblems(std::ostream& out) const {
    out << "<h2>Замечания к файлам</h2>\n";
    if (problems_.empty()) {
        out << "<p class=\"none\">Замечаний нет.</p>\n";
        return;
    }
    out << "<table class=\"files\"><tr><th>Файл</th><th class=\"n\">строка</th><th>Вид</th><th>Подробно</th></tr>";
    for (size_t i = 0; i < problems_.size() && i < kProblemsShown; ++i) {
        const Problem& p = problems_[i];
        out << "<tr><td class=\"path\">" << Escape(p.file) << "</td><td class=\"n\">"
            << (p.line > 0 ? std::to_string(p.line) : "—") << "</td><td>" << ProblemKindText(p.kind) << "</td><td>"
            << Escape(p.message) << "</td></tr>";
    }
    out << "</table>\n";
    if (problems_.size() > kProblemsShown)
        out << "<p class=\"small\">И ещё " << problems_.size() - kProblemsShown
            << " — полный список в problems.tsv.</p>\n";
}

void HtmlReport::WriteExamination(std::ostream& out, const Examination& e) const {
    out << "<section class=\"exam\"><h2>" << Escape(Or(e.participant, "(код не указан)"))
        << "</h2>\n<dl class=\"who\">"
        << "<dt>Рабочее место</dt><dd>" << Escape(Or(e.workstation, "—")) << "</dd><dt>Состояние</dt><dd>"
        << StatusText(e.status) << "</dd><dt>Начато</dt><dd>" << Escape(Or(ShortDateTime(e.started), "—"))
        << "</dd><dt>Окончено</dt><dd>" << Escape(Or(ShortDateTime(e.finished), "—")) << "</dd><dt>Пол</dt><dd>"
        << Escape(Or(e.sex, "—")) << "</dd><dt>Образование</dt><dd>" << Escape(Or(e.education, "—"))
        << "</dd><dt>Дата рождения</dt><dd>" << Escape(Or(e.birthDate, "—"))
        << "</dd><dt>Медиана времени ответа</dt><dd>";
    for (int t = 0; t < kTopics; ++t) {
        const auto& rt = e.topics[static_cast<size_t>(t)].medianResponseTime;
        out << (t ? " · " : "") << (rt ? Num(*rt, 1) + "&#8201;с" : std::string("—"));
    }
    out << "</dd></dl><p class=\"small\">" << Escape(e.file) << "</p>\n";
    for (const std::string& note : e.notes) out << "<p class=\"small warn\">" << Escape(note) << "</p>\n";

    for (int t = 0; t < kTopics; ++t) {
        const TopicAnswers& a = e.topics[static_cast<size_t>(t)];
        out << "<div class=\"topic\"><h3>" << TopicTitle(e.content, t) << "</h3>";
        if (!a.Complete()) {
            out << "<p class=\"none\">Тема не пройдена до конца: " << a.AnsweredPairs() << " из " << QuestionnaireShape::kPairsPerTopic
                << " пар.</p></div>\n";
            continue;
        }
        std::array<int, kSentencesPerTopic> wins = a.pattern.Wins();
        std::array<double, kSentencesPerTopic> ranks = a.pattern.RanksWithinSide();
        // The frame (grid, scale, ids) is drawn once for the whole page; each
        // chart adds its twelve bars.
        out << "<div class=\"profile\"><svg class=\"chart\" viewBox=\"0 0 250 " << Co(kProfileHeight)
            << "\" role=\"img\"><title>" << TopicTitle(e.content, t)
            << ": число выборов каждой фразы</title><use href=\"#profile\"/>";
        for (int s = 0; s < kSentencesPerTopic; ++s) {
            int w = wins[static_cast<size_t>(s)];
            double y = kProfileBase - kProfileUnit * w;
            out << "<rect class=\"" << (s < 6 ? "bL" : "bR") << "\" x=\"" << Co(ProfileX(s)) << "\" y=\"" << Co(y)
                << "\" width=\"13\" height=\"" << Co(kProfileUnit * w) << "\"/><text class=\"v\" x=\""
                << Co(ProfileX(s) + 6.5) << "\" y=\"" << Co(y - 2) << "\">" << w << "</text>";
        }
        out << "</svg><table class=\"sentences\"><tr><th></th><th>Фраза</th><th class=\"n\">выборов</th><th "
               "class=\"n\">место</th></tr>";
        for (int s = 0; s < kSentencesPerTopic; ++s) {
            double rank = ranks[static_cast<size_t>(s)];
            out << "<tr><td class=\"id " << (s < 6 ? "L" : "R") << "\">" << SentenceId(s) << "</td><td>"
                << SentenceHtml(e.content, t, s) << "</td><td class=\"n\"><b>" << wins[static_cast<size_t>(s)]
                << "</b></td><td class=\"n\">" << Num(rank, rank == std::floor(rank) ? 0 : 1) << "</td></tr>";
        }
        int c4 = a.pattern.C4();
        out << "</table></div><div class=\"c4line\">" << C4Mini(c4) << "<span>C4 = <b>" << c4 << "</b>, индекс <b>"
            << Num(a.pattern.ConsistencyIndex(), 2) << "</b>; при случайном выборе C4 ≤ " << c4 << " с вероятностью "
            << Percent(RandomChoiceC4::AtMost(c4)) << "</span></div></div>\n";
    }
    out << "</section>\n";
}

}  // namespace kolt::report
