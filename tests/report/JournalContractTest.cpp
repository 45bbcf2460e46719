// kolt-report on what the program's own results journal writes: the real
// flow answered from code, told to the journal, then the folder reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "JournalRig.h"
#include "ReportRun.h"
#include "Resource.h"
#include "FieldText.h"

namespace kolt::report {
namespace {

namespace fs = std::filesystem;

// Topic 1 the staircase (L_i over R_j iff j >= i), topics 2 and 3 the block
// (L1-3 over R1-3, R4-6 over L1-3, the reverse for L4-6).
std::string Pick(int trial) {
    int topic = trial / 36 + 1;
    const ScheduledPair& p = Resource::PresentationOrder[static_cast<size_t>(trial % 36)];
    bool left = topic == 1 ? p.right >= p.left : (p.left <= 3) == (p.right <= 3);
    return left ? "A" : "B";
}

std::vector<std::vector<std::string>> Table(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        for (std::string_view f : FieldText::Split(line)) row.emplace_back(f);
        rows.push_back(row);
    }
    return rows;
}

TEST(JournalContract, TheJournalsFilesAreReadAsTheyWereAnswered) {
    kolt::test::TemporaryFolder folder;
    fs::path results = folder.Path() / "share";
    {
        test::JournalRig rig(results / "ws1");
        rig.Register("017");
        rig.LeaveTryOut();
        for (int i = 0; i < 108; ++i) rig.Answer(Pick(i), 1.0 + (i % 36) * 0.01);
        rig.Close();
    }
    {
        test::JournalRig rig(results / "ws2");
        rig.Register("Иванов\t2");
        rig.LeaveTryOut();
        for (int i = 0; i < 10; ++i) rig.Answer("A", 1.0);
        rig.ConfirmAboutAgain();
        rig.LeaveTryOut();
        for (int i = 0; i < 108; ++i) rig.Answer(Pick(i), 2.0);
        rig.Close();
    }
    {
        test::JournalRig rig(results / "ws3");
        rig.Register("5");
        rig.LeaveTryOut();
        for (int i = 0; i < 40; ++i) rig.Answer("B", 0.5);
        rig.Close();
    }
    {
        // A program killed mid-questionnaire: the files as they stood.
        test::JournalRig rig(folder.Path() / "running");
        rig.Register("K");
        rig.LeaveTryOut();
        for (int i = 0; i < 20; ++i) rig.Answer("A", 0.5);
        ASSERT_TRUE(rig.journal->WaitIdle(5));
        fs::copy(folder.Path() / "running", results / "ws4");
        rig.Close();
    }

    {
        // Killed after pair 40, taken up again and finished: one examination.
        {
            test::JournalRig rig(results / "ws5");
            rig.Register("R");
            rig.LeaveTryOut();
            for (int i = 0; i < 40; ++i) rig.Answer("A", 0.5);
            ASSERT_TRUE(rig.journal->WaitIdle(5));
            rig.flow.SetObserver(nullptr);
        }
        test::JournalRig rig(results / "ws5");
        rig.journal->ResumeInto(rig.flow);
        for (int i = 40; i < 108; ++i) rig.Answer("A", 0.5);
        rig.Close();
    }

    std::ostringstream said, errors;
    fs::path out = folder.Path() / "report";
    ASSERT_EQ(ReportRun::Main({results.string(), "-o", out.string()}, said, errors), 0) << errors.str();
    EXPECT_NE(said.str().find("6 examinations: 3 complete, 1 restarted, 1 closed, 1 interrupted, 0 damaged; "
                              "rows dropped: 0 torn, 0 wrong, 0 duplicated"),
              std::string::npos)
        << said.str();
    EXPECT_EQ(errors.str(), "");

    auto summary = Table(out / "summary.tsv");
    ASSERT_EQ(summary.size(), 7u);
    const size_t resumed = summary[0].size() - 1;
    ASSERT_EQ(summary[0][resumed], "resumed");
    for (size_t r = 1; r < summary.size(); ++r)
        EXPECT_EQ(summary[r][resumed], summary[r][2] == "R" ? "1" : "0") << summary[r][2];
    std::map<std::string, std::string> statusOf;
    for (size_t r = 1; r < summary.size(); ++r) statusOf[summary[r][2] + "/" + summary[r][6] + "/" + summary[r][10]] = summary[r][3];
    EXPECT_EQ(statusOf.count("017/complete/108"), 1u);
    EXPECT_EQ(statusOf.count("Иванов\\t2/restarted/10"), 1u);
    EXPECT_EQ(statusOf.count("Иванов\\t2/complete/108"), 1u);
    EXPECT_EQ(statusOf.count("5/closed/40"), 1u);
    EXPECT_EQ(statusOf.count("K/interrupted/20"), 1u);
    EXPECT_EQ(statusOf.count("R/complete/108"), 1u);

    // The staircase and the block, as answered.
    auto scores = Table(out / "scores.tsv");
    int staircases = 0, blocks = 0;
    for (size_t r = 1; r < scores.size(); ++r) {
        if (scores[r][3] != "complete" || scores[r][5] != "L1" || scores[r][2] == "R") continue;
        if (scores[r][4] == "1") {
            EXPECT_EQ(scores[r][6], "6");
            EXPECT_EQ(scores[r][8], "0");
            ++staircases;
        } else {
            EXPECT_EQ(scores[r][6], "3");
            EXPECT_EQ(scores[r][8], "81");
            ++blocks;
        }
    }
    EXPECT_EQ(staircases, 2);
    EXPECT_EQ(blocks, 4);
    auto group = Table(out / "group.tsv");
    ASSERT_EQ(group.size(), 37u);
    // L1 of topic 1 by its exact text, as pair 1 shows it without number and blank.
    std::string l1(Resource::Pair(1, 1).first);
    l1 = l1.substr(l1.find(". ") + 2);
    if (l1.ends_with(' ')) l1.pop_back();
    EXPECT_EQ(group[1][2], l1);
    // Two identical consistent subjects: no finite Bradley-Terry estimate.
    EXPECT_EQ(group[1][8].rfind("no finite estimate", 0), 0u) << group[1][8];
    EXPECT_NE(said.str().find("topic 1: no finite Bradley-Terry estimate"), std::string::npos) << said.str();
    std::ifstream page(out / "report.html", std::ios::binary);
    std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("Нет конечной оценки"), std::string::npos);
}

TEST(JournalContract, ARowNotWrittenWholeForTheExaminationIsNeverCounted) {
    // Rows a file system may leave at the end of a table after a power cut:
    // each is the journal's own shape, only the row check tells them apart.
    test::TemporaryFolder folder;
    fs::path results = folder.Path() / "results";
    {
        test::JournalRig rig(results);
        rig.Register("017");
        rig.LeaveTryOut();
        for (int i = 0; i < 108; ++i) rig.Answer(Pick(i), 0.5);
        rig.Close();
    }
    fs::path table;
    for (const auto& entry : fs::directory_iterator(results))
        if (entry.path().extension() == ".tsv") table = entry.path();
    std::ifstream in(table, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::vector<std::string> lines;
    std::istringstream split(original);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    // Line 13 (pair 12) with its answer turned to the other side, fields
    // consistent, as another examination of the same subject wrote it.
    const auto otherAnswer = [](std::string line) {
        std::vector<std::string> f;
        for (std::string_view field : FieldText::Split(line)) f.emplace_back(field);
        const bool left = f[6] == "left";
        f[6] = left ? "right" : "left";
        f[7] = left ? f[5] : f[4];
        std::string out;
        for (size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + f[i];
        return out;
    };
    struct Case {
        const char* what;
        int line;
        std::string replacement;
    };
    const Case cases[] = {
        {"the other answer, its check kept", 13, otherAnswer(lines[12])},
        {"zeros where the row was", 40, std::string(lines[39].size(), '\0')},
        {"half the row over another", 60, lines[59].substr(0, 30) + lines[70].substr(30)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> edited = lines;
        edited[static_cast<size_t>(c.line - 1)] = c.replacement;
        std::string text;
        for (const std::string& line : edited) text += line + "\n";
        std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
        fs::path out = folder.Path() / "report";
        std::ostringstream said, errors;
        ASSERT_EQ(ReportRun::Main({results.string(), "-o", out.string()}, said, errors), 0) << errors.str();
        EXPECT_NE(said.str().find("1 examinations: 0 complete"), std::string::npos) << c.what << ": " << said.str();
        auto problems = Table(out / "problems.tsv");
        bool reported = false;
        for (const auto& p : problems)
            reported |= p.size() > 2 && p[1] == std::to_string(c.line) && (p[2] == "wrong" || p[2] == "torn");
        EXPECT_TRUE(reported) << c.what;
    }
}

}  // namespace
}  // namespace kolt::report
