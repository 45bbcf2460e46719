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

    std::ostringstream said, errors;
    fs::path out = folder.Path() / "report";
    ASSERT_EQ(ReportRun::Main({results.string(), "-o", out.string()}, said, errors), 0) << errors.str();
    EXPECT_NE(said.str().find("5 examinations: 2 complete, 1 restarted, 1 closed, 1 interrupted, 0 damaged; "
                              "rows dropped: 0 torn, 0 wrong, 0 duplicated"),
              std::string::npos)
        << said.str();
    EXPECT_EQ(errors.str(), "");

    auto summary = Table(out / "summary.tsv");
    ASSERT_EQ(summary.size(), 6u);
    std::map<std::string, std::string> statusOf;
    for (size_t r = 1; r < summary.size(); ++r) statusOf[summary[r][2] + "/" + summary[r][6] + "/" + summary[r][10]] = summary[r][3];
    EXPECT_EQ(statusOf.count("017/complete/108"), 1u);
    EXPECT_EQ(statusOf.count("Иванов\\t2/restarted/10"), 1u);
    EXPECT_EQ(statusOf.count("Иванов\\t2/complete/108"), 1u);
    EXPECT_EQ(statusOf.count("5/closed/40"), 1u);
    EXPECT_EQ(statusOf.count("K/interrupted/20"), 1u);

    // The staircase and the block, as answered.
    auto scores = Table(out / "scores.tsv");
    int staircases = 0, blocks = 0;
    for (size_t r = 1; r < scores.size(); ++r) {
        if (scores[r][3] != "complete" || scores[r][5] != "L1") continue;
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

}  // namespace
}  // namespace kolt::report
