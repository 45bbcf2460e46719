// Reading one examination: how it ended, which rows are kept, and every
// dropped or doubtful row reported with its file and line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ContentCatalogue.h"
#include "ExaminationFinder.h"
#include "ExaminationFolder.h"
#include "ExaminationReader.h"
#include "FieldText.h"

namespace kolt::report {
namespace {

using testing::ExaminationFolder;

// Field (0-based) of line n of a rows text set to value.
void SetField(std::string& rows, int line, int field, const std::string& value) {
    std::string l = ExaminationFolder::Line(rows, line);
    std::vector<std::string_view> f = FieldText::Split(l);
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + (static_cast<int>(i) == field ? value : std::string(f[i]));
    ExaminationFolder::ReplaceLine(rows, line, out);
}

struct ExpectedProblem {
    const char* fileEnd;  // "_beh.tsv" or "_beh.json"
    int line;
    Problem::Kind kind;
};

struct ReadCase {
    const char* name;
    const char* status;  // written in the sidecar
    int rows;            // trials written
    ExaminationFolder::Edit editRows;
    ExaminationFolder::Edit editSidecar;
    ExaminationStatus expected;
    int answered;
    int torn, wrong, duplicate;
    std::vector<ExpectedProblem> problems;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const auto kNoEdit = ExaminationFolder::Edit{};

std::vector<ReadCase> ReadCases() {
    using K = Problem::Kind;
    return {
        {"Complete", "complete", 108, kNoEdit, kNoEdit, ExaminationStatus::Complete, 108, 0, 0, 0, {}},
        {"Restarted", "restarted", 50, kNoEdit, kNoEdit, ExaminationStatus::Restarted, 50, 0, 0, 0, {}},
        {"Closed", "closed", 80, kNoEdit, kNoEdit, ExaminationStatus::Closed, 80, 0, 0, 0, {}},
        {"InterruptedWithATornLastRow", "in progress", 37,
         [](std::string& t) { t.resize(t.size() - 9); },  // the power went mid-row
         kNoEdit, ExaminationStatus::Interrupted, 36, 1, 0, 0, {}},
        {"InterruptedBeforeTheFirstRow", "in progress", 0,
         [](std::string& t) { t = std::string(1, ExaminationFolder::kOmit); }, kNoEdit, ExaminationStatus::Interrupted, 0, 0, 0, 0, {}},
        // The journal writes the header as it creates the file: a rows file of
        // no bytes at all lost it, whatever the sidecar says.
        {"EmptyRowsFileOfAnInterruptedOne", "in progress", 0, [](std::string& t) { t.clear(); }, kNoEdit,
         ExaminationStatus::Damaged, 0, 0, 0, 0, {{"_beh.tsv", 0, K::File}}},
        {"EmptyRowsFileOfAClosedOne", "closed", 20, [](std::string& t) { t.clear(); }, kNoEdit,
         ExaminationStatus::Damaged, 0, 0, 0, 0, {{"_beh.tsv", 0, K::File}}},
        {"EmptyRowsFileOfACompleteOne", "complete", 108, [](std::string& t) { t.clear(); }, kNoEdit,
         ExaminationStatus::Damaged, 0, 0, 0, 0, {{"_beh.tsv", 0, K::File}}},
        {"TornRowInTheMiddle", "closed", 40, [](std::string& t) { SetField(t, 12, 10, "1.5\textra"); }, kNoEdit,
         ExaminationStatus::Closed, 39, 1, 0, 0, {{"_beh.tsv", 12, K::Torn}}},
        {"WrongRowsMakeACompleteOneDamaged", "complete", 108,
         [](std::string& t) {
             SetField(t, 5, 2, "4");          // no topic 4
             SetField(t, 9, 5, "R5");         // pair 8 is L2 against R1
             SetField(t, 20, 7, "R3");        // chosen_id contradicts the response
             SetField(t, 30, 1, "99");        // trial_index does not fit topic and pair
             SetField(t, 40, 6, "both");      // no such response
         },
         kNoEdit, ExaminationStatus::Damaged, 103, 0, 5, 0,
         {{"_beh.tsv", 5, K::Wrong}, {"_beh.tsv", 9, K::Wrong}, {"_beh.tsv", 20, K::Wrong}, {"_beh.tsv", 30, K::Wrong},
          {"_beh.tsv", 40, K::Wrong}, {"_beh.json", 0, K::File}}},
        {"DuplicatedRowsAreDroppedAndTheFirstKept", "complete", 108,
         [](std::string& t) {
             // Line 3 again as it was, then line 4 (pair 3, L3 against R3) with the other answer.
             std::string again = ExaminationFolder::Line(t, 3), flipped = ExaminationFolder::Line(t, 4);
             bool wasLeft = flipped.find("\tleft\t") != std::string::npos;
             SetField(flipped, 1, 6, wasLeft ? "right" : "left");
             SetField(flipped, 1, 7, wasLeft ? "R3" : "L3");
             t += again + "\n" + flipped;
         },
         kNoEdit, ExaminationStatus::Complete, 108, 0, 0, 2, {{"_beh.tsv", 110, K::Duplicate}, {"_beh.tsv", 111, K::Duplicate}}},
        {"UnreadableSidecar", "complete", 108, kNoEdit, [](std::string& s) { s.resize(s.size() / 2); },
         ExaminationStatus::Damaged, 108, 0, 0, 0, {{"_beh.json", 0, K::File}}},
        {"UnknownStatus", "finished", 108, kNoEdit, kNoEdit, ExaminationStatus::Damaged, 108, 0, 0, 0, {{"_beh.json", 0, K::File}}},
        {"CompleteWithoutItsRows", "complete", 108, [](std::string& t) { t = std::string(1, ExaminationFolder::kOmit); },
         kNoEdit, ExaminationStatus::Damaged, 0, 0, 0, 0, {{"_beh.json", 0, K::File}}},
        {"HeaderWithoutAColumn", "complete", 108, [](std::string& t) { SetField(t, 1, 6, "answer"); }, kNoEdit,
         ExaminationStatus::Damaged, 0, 0, 0, 0, {{"_beh.tsv", 1, K::File}, {"_beh.json", 0, K::File}}},
        {"SidecarValuesOfTheWrongKindAreLeftOut", "complete", 108, kNoEdit,
         [](std::string& s) {
             s = R"({"status": "complete", "registration": ["A"], "workstation": 7, "started": null,
                     "topics": [5, {"topic": 9}, {"topic": 1.5}, {"topic": 2, "sentences": []}, {"topic": 1, "label": 3}]})";
         },
         ExaminationStatus::Complete, 108, 0, 0, 0, {}},
        {"CrLfAndABomAreTolerated", "complete", 108,
         [](std::string& t) {
             std::string out = "\xEF\xBB\xBF";
             for (char c : t) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
             t = out;
         },
         kNoEdit, ExaminationStatus::Complete, 108, 0, 0, 0, {}},
        {"AParticipantChangedInAnyRowIsAWrongRow", "complete", 108,
         [](std::string& t) { SetField(t, 13, 0, "S0004"); },  // row 12
         kNoEdit, ExaminationStatus::Damaged, 107, 0, 1, 0, {{"_beh.tsv", 13, K::Wrong}, {"_beh.json", 0, K::File}}},
        {"BadTimesAreReportedButTheAnswerKept", "complete", 108,
         [](std::string& t) {
             SetField(t, 7, 10, "1,250");
             SetField(t, 8, 8, "24.12.2026 09:15");
         },
         kNoEdit, ExaminationStatus::Complete, 108, 0, 0, 0, {{"_beh.tsv", 7, K::Warning}, {"_beh.tsv", 8, K::Warning}}},
    };
}

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, StatusRowsAndProblems) {
    const ReadCase& c = GetParam();
    ExaminationFolder folder(std::string("read-") + c.name);
    SampleExamination sample = ExaminationFolder::Sample(3, c.status, c.rows);
    std::filesystem::path stem = folder.Add("ws1", sample, c.editRows, c.editSidecar);

    ContentCatalogue catalogue;
    std::vector<Problem> problems;
    ExaminationReader reader(catalogue, problems);
    Examination exam = reader.Read(std::filesystem::path(stem) += ".json", "ws1/" + stem.filename().string() + ".json");

    EXPECT_EQ(StatusName(exam.status), StatusName(c.expected));
    EXPECT_EQ(exam.AnsweredPairs(), c.answered);
    EXPECT_EQ(exam.tornRows, c.torn);
    EXPECT_EQ(exam.wrongRows, c.wrong);
    EXPECT_EQ(exam.duplicateRows, c.duplicate);
    ASSERT_EQ(problems.size(), c.problems.size()) << [&] {
        std::string all;
        for (const Problem& p : problems) all += p.file + ":" + std::to_string(p.line) + " " + p.message + "\n";
        return all;
    }();
    for (size_t i = 0; i < problems.size(); ++i) {
        const std::string& file = problems[i].file;
        std::string end = c.problems[i].fileEnd;
        EXPECT_TRUE(file.size() > end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0) << file;
        EXPECT_EQ(file.rfind("ws1/", 0), 0u) << file;
        EXPECT_EQ(problems[i].line, c.problems[i].line) << problems[i].message;
        EXPECT_EQ(problems[i].kind, c.problems[i].kind) << problems[i].message;
    }
    // What was kept is what the subject answered.
    for (int t = 0; t < kTopics; ++t)
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                if (exam.topics[static_cast<size_t>(t)].answered >> (i * 6 + j) & 1) {
                    EXPECT_EQ(exam.topics[static_cast<size_t>(t)].pattern.LeftChosen(i, j),
                              sample.patterns[static_cast<size_t>(t)].LeftChosen(i, j));
                }
}

INSTANTIATE_TEST_SUITE_P(Examinations, Reading, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Reading, SidecarValuesAndTheEscapedCode) {
    ExaminationFolder folder("values");
    SampleExamination sample = ExaminationFolder::Sample(5);
    sample.code = "Код\t7\\b";
    std::filesystem::path stem = folder.Add("a", sample);
    ContentCatalogue catalogue;
    std::vector<Problem> problems;
    Examination exam = ExaminationReader(catalogue, problems).Read(std::filesystem::path(stem) += ".json", "x.json");
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    EXPECT_EQ(exam.participant, sample.code);
    EXPECT_EQ(exam.workstation, sample.workstation);
    EXPECT_EQ(exam.started, sample.started);
    EXPECT_EQ(exam.examinationId, sample.id);
    ASSERT_GE(exam.content, 0);
    EXPECT_EQ(catalogue.At(exam.content)[0].label, "  Деньги - это:");
    EXPECT_FALSE(catalogue.At(exam.content)[2].sentences[11].empty());
    ASSERT_TRUE(exam.topics[0].medianResponseTime);
    std::vector<double> rts(sample.responseTimes.begin(), sample.responseTimes.begin() + 36);
    std::sort(rts.begin(), rts.end());
    EXPECT_NEAR(*exam.topics[0].medianResponseTime, (rts[17] + rts[18]) / 2, 0.0011);
}

TEST(Finding, EveryDepthSortedAndOrphanRowsReported) {
    ExaminationFolder folder("find");
    folder.Add("b/deep/er", ExaminationFolder::Sample(1));
    folder.Add("a", ExaminationFolder::Sample(2));
    folder.Add("c", ExaminationFolder::Sample(3), {}, [](std::string& s) { s = std::string(1, ExaminationFolder::kOmit); });
    std::vector<Problem> problems;
    std::vector<ExaminationFinder::Found> found = ExaminationFinder::Find(folder.Path(), problems);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].shownName.rfind("a/sub-", 0), 0u);
    EXPECT_EQ(found[1].shownName.rfind("b/deep/er/sub-", 0), 0u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file.rfind("c/", 0), 0u);
    EXPECT_NE(problems[0].message.find("without its sidecar"), std::string::npos);
}

// A workstation's folder linked in rather than copied is read like any
// other; a link back up (a loop) or to a folder read already adds nothing
// and is said, and a link to nothing is said too.
TEST(Finding, FolderLinksAreFollowedOnceAndLoopsAndDeadLinksReported) {
    namespace fs = std::filesystem;
    ExaminationFolder folder("links");
    ExaminationFolder elsewhere("links-target");
    folder.Add("ws1", ExaminationFolder::Sample(1));
    elsewhere.Add("ws2", ExaminationFolder::Sample(2));
    elsewhere.Add("ws2/deeper", ExaminationFolder::Sample(3));
    fs::create_directory_symlink(elsewhere.Path() / "ws2", folder.Path() / "ws2");
    fs::create_directory_symlink(folder.Path(), folder.Path() / "ws1" / "up");
    fs::create_directory_symlink(elsewhere.Path() / "ws2", folder.Path() / "ws2-again");
    fs::create_directory_symlink(folder.Path() / "gone", folder.Path() / "dead");
    std::vector<Problem> problems;
    std::vector<ExaminationFinder::Found> found = ExaminationFinder::Find(folder.Path(), problems);
    std::vector<std::string> shown;
    for (const auto& f : found) shown.push_back(f.shownName.substr(0, f.shownName.rfind('/')));
    EXPECT_THAT(shown, ::testing::UnorderedElementsAre("ws1", "ws2", "ws2/deeper"));
    std::vector<std::string> said;
    for (const Problem& p : problems) said.push_back(p.file + ": " + p.message);
    ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(said);
    EXPECT_THAT(said, ::testing::Contains(::testing::StartsWith("dead: folder link to nothing")));
    EXPECT_THAT(said, ::testing::Contains(::testing::HasSubstr("ws1/up: folder link to a folder read already")));
    EXPECT_THAT(said, ::testing::Contains(::testing::HasSubstr("ws2-again: folder link to a folder read already")));
}

// The generated examinations look like the journal's: the start time in the
// file name is the sidecar's, and the first pair is shown that day, after it.
TEST(SampleExaminations, StartTimesAgreeWithTheFileNames) {
    ExaminationFolder folder("sample-times");
    SampleExaminations::WriteMany(folder.Path(), 300, 11, 100);
    std::vector<Problem> problems;
    int checked = 0;
    for (const ExaminationFinder::Found& found : ExaminationFinder::Find(folder.Path(), problems)) {
        ContentCatalogue catalogue;
        std::vector<Problem> readProblems;
        Examination exam = ExaminationReader(catalogue, readProblems).Read(found.sidecar, found.shownName);
        std::string name = found.sidecar.filename().string(), started = exam.started;
        std::string digits;
        for (char c : started.substr(0, 19))
            if (c >= '0' && c <= '9') digits += c;
        std::string stamp = name.substr(name.find("_ses-") + 5, 15);
        stamp.erase(8, 1);  // the T
        EXPECT_EQ(stamp, digits) << name << " started " << started;
        std::ifstream rows(std::filesystem::path(found.sidecar).replace_extension(".tsv"));
        std::string header, first;
        std::getline(rows, header);
        std::getline(rows, first);
        std::string shownAt = std::string(FieldText::Split(first)[8]);
        EXPECT_EQ(shownAt.substr(0, 10), started.substr(0, 10)) << name;
        EXPECT_GT(shownAt, started.substr(0, 19)) << name;
        ++checked;
    }
    EXPECT_EQ(checked, 300);
}

TEST(Reading, RandomlyDamagedRowsNeverCrashAndLoseNoGoodRow) {
    ExaminationFolder folder("fuzz");
    SampleExamination sample = ExaminationFolder::Sample(9);
    std::string rows = ExaminationFolder::WithoutRowCheck(SampleExaminations::RowsTsv(sample));
    std::mt19937_64 rng(5);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = rows;
        size_t header = damaged.find('\n') + 1;
        size_t at = header + rng() % (damaged.size() - header - 1);
        damaged[at] = "\t\nx9L"[rng() % 4];
        ContentCatalogue catalogue;
        std::vector<Problem> problems;
        ExaminationReader reader(catalogue, problems);
        Examination exam;
        exam.status = ExaminationStatus::Complete;
        reader.ReadRows(damaged, "r.tsv", exam);
        // One byte touches at most two rows (a new line splits one in two).
        EXPECT_GE(exam.AnsweredPairs(), 106) << "round " << round << " at " << at;
        // Every line after the header is kept or counted as dropped.
        int lines = static_cast<int>(std::count(damaged.begin(), damaged.end(), '\n')) - 1;
        EXPECT_EQ(exam.AnsweredPairs() + exam.tornRows + exam.wrongRows + exam.duplicateRows, lines)
            << "round " << round << " at " << at;
    }
}

}  // namespace
}  // namespace kolt::report
