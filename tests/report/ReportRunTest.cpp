// kolt-report from the command line to the files it writes, on a folder
// holding every kind of examination.

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <random>
#include <sstream>

#include "ExaminationFolder.h"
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
    ASSERT_EQ(scores[0].size(), 10u);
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
    // 1 shared shape, 3 group charts, 3 consistency charts, and per examination
    // with a scored topic a profile and a small C4 chart per scored topic.
    EXPECT_EQ(Count(html, "<svg"), 1u + 3 + 3 + 2 * (6 * 3 + 1 + 2 + 3));
    EXPECT_EQ(Count(html, "class=\"exam\""), 6u + 3);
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
    const size_t copyOf = static_cast<size_t>(
        std::find(summary[0].begin(), summary[0].end(), "copy_of") - summary[0].begin());
    ASSERT_LT(copyOf, summary[0].size());
    size_t copies = 0;
    for (size_t r = 1; r < summary.size(); ++r) copies += summary[r][copyOf] != "n/a";
    EXPECT_EQ(copies, 8u);
    std::string html = ReadText(out / "report.html");
    EXPECT_EQ(Count(html, "class=\"exam\""), 6u + 3);  // one page each, not two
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
