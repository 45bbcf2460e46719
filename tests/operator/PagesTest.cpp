// The operator's pages rendered from plain data: hostile texts stay text,
// the room marks silent workstations, the filter takes only what it can
// read, and the report of a chosen set is kolt-report's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ExaminationPage.h"
#include "ExaminationsPage.h"
#include "FilterForm.h"
#include "OperatorStore.h"
#include "ReportMaker.h"
#include "ReportPage.h"
#include "ReportRun.h"
#include "RoomPage.h"
#include "SampleExaminations.h"

namespace kolt::server::pages {
namespace {

namespace fs = std::filesystem;

const Viewer kViewer{"Оператор", "form-token-123"};

struct HostileCase {
    const char* text;
    const char* mustNotAppear;  // the raw piece that would be markup
    const char* escaped;        // how it must appear instead
};

const HostileCase kHostile[] = {
    {"<script>alert(1)</script>", "<script>alert", "&lt;script&gt;alert(1)&lt;/script&gt;"},
    {"\"><img src=x onerror=alert(1)>", "\"><img", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
    {"' onmouseover='alert(1)", "' onmouseover", "&#39; onmouseover=&#39;alert(1)"},
    {"Иванов & «Ёлка»", "Иванов & «", "Иванов &amp; «Ёлка»"},
};

Room HostileRoom(const std::string& text) {
    WorkstationState w;
    w.name = text;
    w.lastContact = "2027-01-03 10:00:00";
    w.secondsSilent = 2;
    w.programVersion = text;
    w.platform = "linux-x86_64";
    w.current = CurrentExamination{"20270103T095900000xWS1x0000abcd", text, "2027-01-03T09:59:00.000+03:00", 40, 2};
    return Room{{w}, 60, "2027-01-03 10:00:02"};
}

ExaminationSummary HostileSummary(const std::string& text) {
    return ExaminationSummary{"20270103T095900000xWS1x0000abcd", text, text, "2027-01-03T09:59:00.000+03:00", "",
                              "in progress", 40, 0};
}

TEST(PagesTest, EveryPageShowsHostileTextsAsText) {
    for (const HostileCase& c : kHostile) {
        ExaminationList list{{"", c.text, "", c.text, ""}, {HostileSummary(c.text)}, PageCursor{"x", "y"}, {c.text}};
        ExaminationDetail detail{HostileSummary(c.text), c.text, c.text, c.text, c.text, "1.01", {}};
        ReportFiles report{true, "", {}, 1};
        const std::pair<const char*, std::string> pages[] = {
            {"room", RoomPage::Render(HostileRoom(c.text), Viewer{c.text, "t"})},
            {"examinations", ExaminationsPage::Render(list, kViewer)},
            {"examination", ExaminationPage::Render(detail, kViewer)},
            {"report", ReportPage::Render(list.filter, {c.text}, &report, kViewer)},
        };
        for (const auto& [name, html] : pages) {
            EXPECT_EQ(html.find(c.mustNotAppear), std::string::npos) << name << ": " << c.text;
            EXPECT_NE(html.find(c.escaped), std::string::npos) << name << ": " << c.text;
        }
    }
}

TEST(PagesTest, PersonalDataIsOnTheExaminationsOwnPageOnly) {
    ExaminationDetail detail{HostileSummary("A-017"), "Петрова А. С.", "Женский", "Высшее", "1990-05-17", "1.01", {}};
    std::string own = ExaminationPage::Render(detail, kViewer);
    EXPECT_NE(own.find("Петрова А. С."), std::string::npos);
    EXPECT_NE(own.find("1990-05-17"), std::string::npos);
    // The list is made from summaries, which have no place for either.
    ExaminationList list{{}, {detail.summary}, std::nullopt, {}};
    std::string listed = ExaminationsPage::Render(list, kViewer);
    EXPECT_NE(listed.find("A-017"), std::string::npos);
    EXPECT_EQ(listed.find("Петрова"), std::string::npos);
    EXPECT_EQ(listed.find("1990"), std::string::npos);
}

TEST(PagesTest, TheNextPageLinkCarriesItsCursorEncoded) {
    PageCursor cursor{"2027-01-03T09:59:00.000+03:00", "20270103T095900000xWS1x0000abcd"};
    ExaminationList list{{"", "", "", "A 1", ""}, {HostileSummary("A 1")}, cursor, {}};
    std::string html = ExaminationsPage::Render(list, kViewer);
    // '+' left bare in a query would come back as a blank.
    EXPECT_NE(html.find("after=2027-01-03T09%3A59%3A00.000%2B03%3A00~20270103T095900000xWS1x0000abcd&amp;code=A%201"),
              std::string::npos)
        << html;
}

TEST(PagesTest, TheRoomMarksSilentAndNeverSeenWorkstations) {
    Room room = HostileRoom("WS1");
    WorkstationState silent = room.workstations[0], never;
    silent.name = "WS2";
    silent.secondsSilent = 61;
    silent.current.reset();
    never.name = "WS3";
    room.workstations.push_back(silent);
    room.workstations.push_back(never);
    std::string table = RoomPage::Table(room);
    auto rowOf = [&](const std::string& name) {
        size_t at = table.find(">" + name);
        size_t start = table.rfind("<tr", at);
        return table.substr(start, table.find("</tr>", at) - start);
    };
    EXPECT_EQ(rowOf("WS1").find("silent"), std::string::npos);
    EXPECT_NE(rowOf("WS1").find("40 из 108"), std::string::npos);
    EXPECT_NE(rowOf("WS1").find("тема 2"), std::string::npos);
    EXPECT_NE(rowOf("WS2").find("нет связи 1 мин"), std::string::npos);
    EXPECT_NE(rowOf("WS3").find("ещё не выходило на связь"), std::string::npos);
    // The page refreshes the table in place with a script, and reloads without one.
    std::string page = RoomPage::Render(room, kViewer);
    EXPECT_NE(page.find("data-refresh=\"/room/table\""), std::string::npos);
    EXPECT_NE(page.find("<noscript><meta http-equiv=\"refresh\""), std::string::npos);
    EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
    EXPECT_NE(page.find("name=\"form_token\" value=\"form-token-123\""), std::string::npos);
}

TEST(PagesTest, TimesAreShownTheRussianWayAndAnythingElseAsItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"2027-01-03T09:30:12.345+03:00", "03.01.2027 09:30:12"},
        {"2027-01-03 09:30:12", "03.01.2027 09:30:12"},
        {"2027-01-03", "2027-01-03"},
        {"", ""},
        {"2027-01-03T09:30", "2027-01-03T09:30"},
        {"<b>2027-01-03T09:30:12</b>", "<b>2027-01-03T09:30:12</b>"},
    };
    for (const auto& [iso, shown] : cases) EXPECT_EQ(ShownTime(iso), shown) << iso;
}

struct FilterCase {
    std::map<std::string, std::string> query;
    bool accepted;
    std::string back;  // the query written back
};

TEST(FilterFormTest, ReadsOnlyWellFormedChoicesAndWritesThemBack) {
    const FilterCase cases[] = {
        {{}, true, ""},
        {{{"day", "2027-01-03"}}, true, "day=2027-01-03"},
        {{{"day", "2027-13-03"}}, false, ""},
        {{{"day", "03.01.2027"}}, false, ""},
        {{{"day", "2027-01-03' OR '1'='1"}}, false, ""},
        {{{"status", "complete"}, {"code", "A 017&x"}}, true, "status=complete&code=A%20017%26x"},
        {{{"status", "done"}}, false, ""},
        {{{"workstation", "ЛАБ-7"}}, true, "workstation=%D0%9B%D0%90%D0%91-7"},
        {{{"code", std::string(201, 'x')}}, false, ""},
        {{{"examination", "20270103T095900000xWS1x0000abcd"}}, true, "examination=20270103T095900000xWS1x0000abcd"},
        {{{"examination", "../../etc/passwd"}}, false, ""},
    };
    for (const FilterCase& c : cases) {
        auto filter = FilterForm::Parse([&](const char* name) {
            auto it = c.query.find(name);
            return it == c.query.end() ? std::string() : it->second;
        });
        ASSERT_EQ(filter.has_value(), c.accepted) << (c.query.empty() ? "" : c.query.begin()->second);
        if (filter) {
            EXPECT_EQ(FilterForm::Query(*filter), c.back);
        }
    }
    for (const char* bad : {"", "x", "2027-01-03T09:00:00~", "~abc", "2027<x>~abc", "2027-01-03~a/b"})
        EXPECT_FALSE(FilterForm::ParseCursor(bad)) << bad;
    auto cursor = FilterForm::ParseCursor("2027-01-03T09:59:00.000+03:00~20270103T095900000xWS1x0000abcd");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(FilterForm::CursorText(*cursor), "2027-01-03T09:59:00.000+03:00~20270103T095900000xWS1x0000abcd");
}

// A store holding journals in memory, as the PostgreSQL one would give them.
class JournalsInMemory : public OperatorStore {
public:
    std::vector<StoredJournal> journals;

    Room ReadRoom(std::int64_t) override { return {}; }
    ExaminationList ListExaminations(const ExaminationFilter&, const std::optional<PageCursor>&, int) override {
        return {};
    }
    std::vector<std::string> WorkstationNames() override { return {}; }
    std::optional<ExaminationDetail> ReadExamination(const std::string&) override { return std::nullopt; }
    void ForEachJournal(const ExaminationFilter&, const std::function<void(const StoredJournal&)>& visit) override {
        for (const StoredJournal& j : journals) visit(j);
    }
    std::optional<std::string> PasswordHashOf(const std::string&) override { return std::nullopt; }
    void Audit(const AuditEntry&) override {}
};

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ReportMakerTest, TheReportOfAChosenSetIsKoltReportsOnTheSameFiles) {
    fs::path folder = fs::temp_directory_path() / ("kolt-operator-report-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "journals");
    JournalsInMemory store;
    std::mt19937_64 rng(7);
    for (int i = 0; i < 12; ++i) {
        report::SampleExamination exam = report::SampleExaminations::Random(rng, i);
        if (i == 3) exam.rows = 40, exam.status = "in progress", exam.finished.clear();
        fs::path stem = report::SampleExaminations::Write(folder / "journals", exam);
        std::string rows = report::SampleExaminations::RowsTsv(exam);
        std::string name = stem.filename().string();  // ..._task-kolt_beh
        StoredJournal j{name.substr(0, name.size() - 4), report::SampleExaminations::SidecarJson(exam), "", {}};
        std::istringstream lines(rows);
        std::getline(lines, j.header);
        for (std::string line; std::getline(lines, line);) j.lines.push_back(line);
        store.journals.push_back(j);
    }
    std::ostringstream out, err;
    ASSERT_EQ(report::ReportRun::Main({(folder / "journals").string(), "-o", (folder / "cli").string()}, out, err), 0)
        << err.str();
    ReportFiles made = ReportMaker::Make(store, {}, "все обследования");
    ASSERT_TRUE(made.made) << made.console;
    EXPECT_EQ(made.examinations, 12);
    for (const char* name : {"scores.tsv", "summary.tsv", "group.tsv", "problems.tsv"})
        EXPECT_TRUE(made.files.at(name) == ReadFile(folder / "cli" / name)) << name;
    EXPECT_NE(made.files.at("report.html").find("все обследования"), std::string::npos);
    EXPECT_EQ(made.files.at("report.html").find("kolt-server-report-"), std::string::npos)
        << "the private folder's name stays out of the report";
    // A stem that would leave the folder is not written.
    store.journals = {{"../escape", "{}", "participant", {}}};
    ReportFiles refused = ReportMaker::Make(store, {}, "x");
    EXPECT_NE(refused.console.find("could not be written"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escape_beh.json"));
    fs::remove_all(folder);
}

TEST(ReportMakerTest, FoldersLeftByAKilledServerAreRemovedOnceAnHourOld) {
    fs::path base = fs::temp_directory_path();
    fs::path old = base / ("kolt-server-report-old" + std::to_string(::getpid()));
    fs::path fresh = base / ("kolt-server-report-new" + std::to_string(::getpid()));
    fs::path other = base / ("kolt-other-report-" + std::to_string(::getpid()));
    for (const fs::path& p : {old, fresh, other}) {
        fs::create_directories(p / "journals");
        std::ofstream(p / "journals" / "x_beh.json") << "{}";
    }
    auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(old, hoursAgo);
    fs::last_write_time(other, hoursAgo);
    EXPECT_GE(ReportMaker::SweepLeftovers(), 1);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(fresh)) << "a report being made now is left alone";
    EXPECT_TRUE(fs::exists(other)) << "only the report's own folders";
    fs::remove_all(fresh);
    fs::remove_all(other);
}

}  // namespace
}  // namespace kolt::server::pages
