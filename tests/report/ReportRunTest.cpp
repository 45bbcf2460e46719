// kolt-report from the command line to the files it writes, on a folder
// holding every kind of examination.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "ExaminationFolder.h"
#include "RandomChoiceC4.h"
#include "SampleExaminations.h"
#include "ReportRun.h"
#include "FieldText.h"

namespace kolt::report {
namespace {

using testing::ExaminationFolder;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::vector<std::string>> ReadTable(const std::filesystem::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadText(path));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        for (std::string_view f : FieldText::Split(line)) row.emplace_back(f);
        rows.push_back(row);
    }
    return rows;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

int RunReport(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
    std::ostringstream o, e;
    int code = ReportRun::Main(args, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return code;
}

size_t Column(const std::vector<std::string>& header, const std::string& name) {
    auto at = std::find(header.begin(), header.end(), name);
    EXPECT_NE(at, header.end()) << "no column " << name;
    return static_cast<size_t>(at - header.begin());
}

// The examination pages under out/examinations, by file name, and their text.
std::map<std::string, std::string> ExaminationPages(const std::filesystem::path& out) {
    std::map<std::string, std::string> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out / "examinations"))
        if (entry.path().filename().string()[0] == 'e') pages[entry.path().filename().string()] = ReadText(entry.path());
    return pages;
}

// Every href of a page, as the path it leads to from the page's folder.
std::vector<std::filesystem::path> Links(const std::filesystem::path& page) {
    std::vector<std::filesystem::path> links;
    std::string text = ReadText(page);
    for (size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
        size_t start = at + 6, end = text.find('"', start);
        std::string href = text.substr(start, end - start);
        if (href[0] != '#') links.push_back((page.parent_path() / href).lexically_normal());
    }
    return links;
}

class ReportRunFolder : public ::testing::Test {
protected:
    ExaminationFolder folder{"run"};
    std::filesystem::path out = folder.Path() / "out";

    void SetUp() override {
        for (int i = 0; i < 5; ++i) folder.Add("ws1", ExaminationFolder::Sample(i));
        folder.Add("ws2/2026", ExaminationFolder::Sample(10, "restarted", 40));
        folder.Add("ws2/2026", ExaminationFolder::Sample(11, "in progress", 75), [](std::string& t) { t.pop_back(); });
        folder.Add("ws2", ExaminationFolder::Sample(12, "closed", 3));
        folder.Add("ws3", ExaminationFolder::Sample(13), {}, [](std::string& s) { s = "{\"status\": "; });
        folder.Add("ws3", ExaminationFolder::Sample(14), [](std::string& t) {
            t += ExaminationFolder::Line(t, 50) + "\n";  // a duplicate at line 110
        });
    }
};

TEST_F(ReportRunFolder, WritesEveryTable) {
    std::string said, errors;
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}, &said, &errors), 0) << errors;
    EXPECT_NE(said.find("10 examinations: 6 complete, 1 restarted, 1 closed, 1 interrupted, 1 damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("1 torn, 0 wrong, 1 duplicated"), std::string::npos) << said;
    EXPECT_NE(errors.find("_beh.tsv:110: topic"), std::string::npos) << errors;

    auto summary = ReadTable(out / "summary.tsv");
    ASSERT_EQ(summary.size(), 11u);
    EXPECT_EQ(summary[0][0], "file");
    EXPECT_EQ(summary[0][6], "status");
    for (size_t r = 1; r < summary.size(); ++r) EXPECT_EQ(summary[r].size(), summary[0].size());

    // Scored: 6 complete x 3 topics, the restarted one's first topic (40 pairs),
    // the interrupted one's first two (74 pairs), the damaged sidecar's rows (3 topics).
    auto scores = ReadTable(out / "scores.tsv");
    EXPECT_EQ(scores.size(), 1u + 12 * (6 * 3 + 1 + 2 + 3));
    ASSERT_EQ(scores[0].size(), 11u);
    for (size_t r = 1; r + 11 < scores.size(); r += 12) {
        int total = 0;
        for (size_t k = 0; k < 12; ++k) total += std::stoi(scores[r + k][6]);
        EXPECT_EQ(total, 36) << "row " << r;
    }

    auto group = ReadTable(out / "group.tsv");
    ASSERT_EQ(group.size(), 1u + 36);
    EXPECT_EQ(group[1][1], "L1");
    EXPECT_EQ(group[1][3], "6");          // complete examinations pooled
    EXPECT_EQ(group[1][6], "0.0000");     // L1 is the reference
    EXPECT_EQ(group[1][8], "reference");
    EXPECT_EQ(group[2][8], "ok");
    double meanWins = 0;
    for (size_t r = 1; r <= 12; ++r) meanWins += std::stod(group[r][4]);
    EXPECT_NEAR(meanWins, 36, 0.01);

    auto problems = ReadTable(out / "problems.tsv");
    EXPECT_EQ(problems.size(), 1u + 2);  // the broken sidecar, the duplicate
    std::string html = ReadText(out / "report.html");
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);  // nothing fetched from anywhere
    // The first page: 1 shared shape, 3 group charts, 3 consistency charts.
    EXPECT_EQ(Count(html, "<svg"), 1u + 3 + 3);
    EXPECT_EQ(Count(html, "class=\"exam\""), 0u);
    // A page for every examination, the one without a scored topic too: its
    // shared shapes, and a profile and a small C4 chart per scored topic.
    auto pages = ExaminationPages(out);
    ASSERT_EQ(pages.size(), 10u);
    std::string all;
    for (const auto& [name, text] : pages) {
        EXPECT_EQ(Count(text, "class=\"exam\""), 1u) << name;
        all += text;
    }
    EXPECT_EQ(Count(all, "<svg"), 10u + 2 * (6 * 3 + 1 + 2 + 3));
    EXPECT_EQ(all.find("http"), std::string::npos);
    EXPECT_EQ(all.find("<script"), std::string::npos);
}

// P(C4 <= c4) under random choice, in both tables, against the distribution
// counted over all 2^36 patterns; n/a where a topic is not scored.
TEST_F(ReportRunFolder, C4UnderRandomChoiceIsInTheTablesExactly) {
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}), 0);
    const std::array<uint64_t, RandomChoiceC4::kValues> counts = RandomChoiceC4::ExactCounts();
    auto exact = [&](const std::string& c4) {
        uint64_t n = 0;
        for (int v = 0; v <= std::stoi(c4); ++v) n += counts[static_cast<size_t>(v)];
        return static_cast<double>(n) / static_cast<double>(RandomChoiceC4::kPatterns);
    };
    auto summary = ReadTable(out / "summary.tsv");
    int checked = 0;
    for (int t = 1; t <= 3; ++t) {
        size_t c4 = Column(summary[0], "c4_" + std::to_string(t)), p = Column(summary[0], "c4_p_" + std::to_string(t));
        for (size_t r = 1; r < summary.size(); ++r) {
            if (summary[r][c4] == "n/a") {
                EXPECT_EQ(summary[r][p], "n/a");
                continue;
            }
            EXPECT_EQ(std::stod(summary[r][p]), exact(summary[r][c4])) << summary[r][p];
            ++checked;
        }
    }
    EXPECT_GE(checked, 18);
    auto scores = ReadTable(out / "scores.tsv");
    size_t c4 = Column(scores[0], "c4"), p = Column(scores[0], "c4_p");
    for (size_t r = 1; r < scores.size(); ++r) EXPECT_EQ(std::stod(scores[r][p]), exact(scores[r][c4]));
}

// Many examinations: the first page stays the same size but for a line per
// index page, every link of the first page and the index pages leads to a
// page that is there, and a second run over fewer leaves no page behind.
TEST(ReportRunPages, TheFirstPageStaysSmallAndEveryLinkLeadsToAPage) {
    ExaminationFolder folder("pages");
    auto run = [&](int count, const std::string& name) {
        std::filesystem::path results = folder.Path() / name, out = folder.Path() / (name + "-out");
        SampleExaminations::WriteMany(results, count, 7, 100);
        EXPECT_EQ(RunReport({results.string(), "-o", out.string()}), 0);
        return out;
    };
    std::filesystem::path few = run(20, "few"), many = run(1201, "many");
    auto firstPage = [](const std::filesystem::path& out) { return std::filesystem::file_size(out / "report.html"); };
    EXPECT_LT(firstPage(many), firstPage(few) + 200 * 1000) << "the first page grows with the examinations";
    EXPECT_EQ(Count(ReadText(many / "report.html"), "class=\"exam\""), 0u);
    EXPECT_EQ(ExaminationPages(many).size(), 1201u);

    std::vector<std::filesystem::path> pages = {many / "report.html"};
    for (int p = 1; p <= 3; ++p) pages.push_back(many / "examinations" / ("index-000" + std::to_string(p) + ".html"));
    EXPECT_FALSE(std::filesystem::exists(many / "examinations" / "index-0004.html"));
    size_t toExaminations = 0;
    for (const auto& page : pages) {
        ASSERT_TRUE(std::filesystem::exists(page)) << page;
        for (const auto& link : Links(page)) {
            EXPECT_TRUE(std::filesystem::exists(link)) << page << " links to " << link;
            toExaminations += link.filename().string()[0] == 'e';
        }
    }
    EXPECT_GE(toExaminations, 1201u);  // every examination from its index page
    for (const auto& link : Links(many / "examinations" / "0002" / "e501.html"))
        EXPECT_TRUE(std::filesystem::exists(link)) << "e501.html links to " << link;

    std::filesystem::remove_all(folder.Path() / "many");
    SampleExaminations::WriteMany(folder.Path() / "many", 30, 8, 10);
    EXPECT_EQ(RunReport({(folder.Path() / "many").string(), "-o", many.string()}), 0);
    EXPECT_EQ(ExaminationPages(many).size(), 30u);
    EXPECT_FALSE(std::filesystem::exists(many / "examinations" / "index-0002.html"));
}

// The y axis of each C4 chart reads in round steps from 0: 1, 2, 2.5 or 5
// times a power of ten, evenly.
TEST_F(ReportRunFolder, TheC4ChartsAxesAreRound) {
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}), 0);
    std::string html = ReadText(out / "report.html");
    int charts = 0;
    for (size_t at = html.find("<svg class=\"c4\""); at != std::string::npos;
         at = html.find("<svg class=\"c4\"", at + 1), ++charts) {
        std::string chart = html.substr(at, html.find("</svg>", at) - at);
        std::vector<double> ticks;
        for (size_t p = chart.find("%</text>"); p != std::string::npos; p = chart.find("%</text>", p + 1)) {
            std::string value = chart.substr(chart.rfind('>', p) + 1, p - chart.rfind('>', p) - 1);
            std::replace(value.begin(), value.end(), ',', '.');
            ticks.push_back(std::stod(value));
        }
        ASSERT_GE(ticks.size(), 3u) << chart.substr(0, 200);
        EXPECT_EQ(ticks[0], 0);
        double step = ticks[1] - ticks[0], power = std::pow(10.0, std::floor(std::log10(step)));
        double mantissa = step / power;
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << "step " << step;
        for (size_t k = 1; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k] - ticks[k - 1], step, 1e-9) << "tick " << k;
    }
    EXPECT_EQ(charts, 3);
}

// A group whose sentences cannot all be given a finite strength: the tables,
// the console and the page name the sentence at fault.
TEST(ReportRunStrength, NoFiniteEstimateNamesTheSentences) {
    ExaminationFolder folder("strength");
    for (int i = 0; i < 4; ++i) {
        SampleExamination exam = ExaminationFolder::Sample(i);
        for (int right = 0; right < 6; ++right) exam.patterns[1].SetLeftChosen(2, right, true);  // L3 always chosen
        folder.Add("ws", exam);
    }
    std::filesystem::path out = folder.Path() / "out";
    std::string said;
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}, &said), 0);
    EXPECT_NE(said.find("topic 2: no finite Bradley-Terry estimate (L3 never lost to the other sentences)"),
              std::string::npos)
        << said;
    auto group = ReadTable(out / "group.tsv");
    EXPECT_EQ(group[13][8], "no finite estimate: L3 never lost to the other sentences");
    EXPECT_NE(ReadText(out / "report.html").find("L3 ни разу не проиграла другим"), std::string::npos);
}

TEST_F(ReportRunFolder, TheSameFolderGivesTheSameTables) {
    std::filesystem::path again = folder.Path() / "again";
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}), 0);
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", again.string()}), 0);
    for (const char* table : {"scores.tsv", "summary.tsv", "group.tsv", "problems.tsv"})
        EXPECT_EQ(ReadText(out / table), ReadText(again / table)) << table;
}

TEST_F(ReportRunFolder, AFolderCopiedTwiceCountsOnce) {
    std::filesystem::create_directories(folder.Path() / "share");
    std::filesystem::copy(folder.Path() / "ws1", folder.Path() / "share" / "ws1");
    std::filesystem::copy(folder.Path() / "ws2", folder.Path() / "share" / "ws2", std::filesystem::copy_options::recursive);
    std::string said;
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}, &said), 0);
    EXPECT_NE(said.find("; 8 copies of examinations found twice, left out of the group"), std::string::npos) << said;
    auto group = ReadTable(out / "group.tsv");
    EXPECT_EQ(group[1][3], "6");  // still six complete examinations pooled
    auto summary = ReadTable(out / "summary.tsv");
    ASSERT_EQ(summary.size(), 19u);
    size_t copies = 0;
    for (size_t r = 1; r < summary.size(); ++r) copies += summary[r][Column(summary[0], "copy_of")] != "n/a";
    EXPECT_EQ(copies, 8u);
    EXPECT_EQ(ExaminationPages(out).size(), 10u);  // one page each, not two
}

TEST_F(ReportRunFolder, RandomlyDamagedFilesAreReportedNeverFatal) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::mt19937_64 rng(77);
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 3; ++k) {
            const std::filesystem::path& f = files[rng() % files.size()];
            std::string text = ReadText(f);
            if (text.empty()) continue;
            switch (rng() % 4) {
            case 0: text.resize(rng() % text.size()); break;                       // cut short
            case 1: text[rng() % text.size()] = static_cast<char>(rng()); break;   // a flipped byte
            case 2: text.insert(rng() % text.size(), text.substr(0, 200)); break;  // a stray block
            default: text.assign(rng() % 64, '\xFF'); break;                      // garbage
            }
            std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
        }
        std::string said, errors;
        ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}, &said, &errors), 0) << "round " << round << errors;
        EXPECT_EQ(said.find("10 examinations"), 0u) << said;  // every sidecar still found and listed
        EXPECT_EQ(ReadTable(out / "summary.tsv").size(), 11u);
    }
}

TEST(ReportRunOrder, ParticipantsAsPeopleReadTheirCodes) {
    ExaminationFolder folder("order");
    const char* codes[] = {"A10", "10", "9", "A2", "007", "A2b", "b"};
    for (int i = 0; i < 7; ++i) {
        SampleExamination exam = ExaminationFolder::Sample(i);
        exam.code = codes[i];
        folder.Add("ws", exam);
    }
    std::filesystem::path out = folder.Path() / "out";
    ASSERT_EQ(RunReport({folder.Path().string(), "-o", out.string()}), 0);
    auto summary = ReadTable(out / "summary.tsv");
    std::vector<std::string> order;
    for (size_t r = 1; r < summary.size(); ++r) order.push_back(summary[r][2]);
    EXPECT_EQ(order, (std::vector<std::string>{"007", "9", "10", "A2", "A2b", "A10", "b"}));
}

TEST(ReportRunArguments, UsageAndFailures) {
    ExaminationFolder folder("args");
    std::string said, errors;
    EXPECT_EQ(RunReport({}, &said, &errors), 2);
    EXPECT_NE(errors.find("usage"), std::string::npos);
    EXPECT_EQ(RunReport({"--help"}, &said), 0);
    EXPECT_NE(said.find("usage"), std::string::npos);
    EXPECT_EQ(RunReport({folder.Path().string(), "-o"}), 2);
    EXPECT_EQ(RunReport({folder.Path().string(), "--bogus"}), 2);
    EXPECT_EQ(RunReport({(folder.Path() / "nowhere").string()}, &said, &errors), 1);
    EXPECT_NE(errors.find("not a folder"), std::string::npos);
    // The output cannot be a folder where a file stands.
    std::ofstream(folder.Path() / "file") << "x";
    EXPECT_EQ(RunReport({folder.Path().string(), "-o", (folder.Path() / "file").string()}, &said, &errors), 1);
    // Without -o the tables go to ./kolt-report-out, beside whatever is there
    // (a kolt-report program, say).
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::ofstream("kolt-report") << "a program";
    int code = RunReport({folder.Path().string()}, &said, &errors);
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0) << errors;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "kolt-report-out" / "summary.tsv"));
    // An empty folder is a report with nothing in it, not a failure.
    EXPECT_EQ(RunReport({folder.Path().string(), "-o", (folder.Path() / "out").string()}, &said, &errors), 0) << errors;
    EXPECT_NE(said.find("0 examinations"), std::string::npos);
}

}  // namespace
}  // namespace kolt::report
