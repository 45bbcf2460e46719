// The whole chain built with a questionnaire of another shape (four topics,
// another schedule; tests/shape/content): the flow takes the subject through
// every topic, the journal writes every pair and describes the shape, and
// the report reads it all back as a complete examination. Nothing but the
// content table differs from the program's own build.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "ContentCatalogue.h"
#include "ExaminationReader.h"
#include "FieldText.h"
#include "GroupScores.h"
#include "JournalRig.h"
#include "JsonValue.h"
#include "QuestionnaireShape.h"
#include "ReportTables.h"
#include "Resource.h"
#include "TrialRow.h"

namespace kolt::test {
namespace {

static_assert(QuestionnaireShape::kTopics == 4, "built with the test's content table");

constexpr int kTrials = QuestionnaireShape::kTrials;

struct FinishedRun {
    TemporaryFolder folder;
    JournalRig rig{folder.Path()};
    std::vector<std::string> labels;  // the topic label on screen at each pair

    FinishedRun() {
        rig.Register("S4");
        rig.LeaveTryOut();
        for (int i = 0; i < kTrials; ++i) {
            labels.push_back(rig.view.Text(FlowElement::laTema));
            rig.Answer(i % 3 == 0 ? "B" : "A", 1.0);
        }
        rig.Close();
    }

    // The examination's stem, the one the folder holds.
    std::string Stem() const {
        const auto written = ReadFolder(folder.Path());
        EXPECT_EQ(written.size(), 1u);
        return written.empty() ? std::string() : written[0].stem;
    }
};

// The report's reading of a finished run, with what it found wrong.
struct ReportReading {
    report::ContentCatalogue catalogue;
    std::vector<report::Problem> problems;
    report::ExaminationReader reader{catalogue, problems};
    report::Examination exam;

    explicit ReportReading(const FinishedRun& run)
        : exam(reader.Read(run.folder.Path() / (run.Stem() + "_beh.json"), "exam_beh.json")) {}
};

TEST(OtherShape, TheFlowTakesTheSubjectThroughEveryTopicToTheFinish) {
    FinishedRun run;
    EXPECT_EQ(run.rig.flow.ScreenState, StateFinished);
    EXPECT_EQ(run.rig.flow.Record.TopicNo, QuestionnaireShape::kTopics + 1);
    EXPECT_EQ(run.rig.flow.Record.ItemNo, QuestionnaireShape::kPairsPerTopic + 1);
    for (int i = 0; i < kTrials; ++i) {
        const int topic = i / QuestionnaireShape::kPairsPerTopic + 1, pair = i % QuestionnaireShape::kPairsPerTopic + 1;
        SCOPED_TRACE("trial " + std::to_string(i));
        EXPECT_EQ(run.labels[static_cast<size_t>(i)], Resource::TopicLabel(topic));
        EXPECT_EQ(run.rig.flow.Record.Answer(topic, pair, i % 3 == 0 ? 2 : 1), 1);
        EXPECT_GT(run.rig.flow.Record.ShowTime(topic, pair), 0);
    }
}

TEST(OtherShape, TheJournalWritesEveryPairAndDescribesTheShape) {
    FinishedRun run;
    const auto written = ReadFolder(run.folder.Path());
    ASSERT_EQ(written.size(), 1u);
    const ResultsTable& table = written[0].table;
    EXPECT_TRUE(table.headerMatches);
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(kTrials));
    const auto& last = table.rows.back();
    EXPECT_EQ(last[1], std::to_string(kTrials - 1));
    EXPECT_EQ(last[2], "4");
    EXPECT_EQ(last[4], "L6");  // the test's schedule ends on L6 against R6
    EXPECT_EQ(last[5], "R6");

    const std::optional<kolt::JsonValue> sidecar = ParseJson(written[0].sidecar, nullptr);
    ASSERT_TRUE(sidecar);
    EXPECT_EQ(sidecar->StringAt("TaskDescription"),
              "Paired comparison of definitions of four concepts: 4 topics x 36 pairs.");
    ASSERT_TRUE(sidecar->Find("topics"));
    ASSERT_EQ(sidecar->Find("topics")->Items().size(), 4u);
    const kolt::JsonValue& fourth = sidecar->Find("topics")->Items()[3];
    EXPECT_EQ(fourth.StringAt("label"), " Время - это:");
    EXPECT_EQ(fourth.Find("sentences")->StringAt("R6"), "Правое определение 6 темы 4.");
    const kolt::JsonValue* columns = sidecar->Find("columns");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->Find("topic")->StringAt("Description"),
              "The concept: 1 home, 2 the family, 3 the town, 4 time (labels under \"topics\").");
    EXPECT_EQ(columns->Find("trial_index")->StringAt("Description"),
              "Position of the pair in the questionnaire, 0 to 143: (topic - 1) * 36 + pair_number - 1.");
}

TEST(OtherShape, TheReportReadsItBackCompleteAndNamesTheShapeInItsMessages) {
    FinishedRun run;
    ReportReading reading(run);
    const report::Examination& exam = reading.exam;
    std::vector<report::Problem>& problems = reading.problems;
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    EXPECT_EQ(exam.status, report::ExaminationStatus::Complete);
    EXPECT_EQ(exam.AnsweredPairs(), kTrials);
    ASSERT_GE(exam.content, 0);
    EXPECT_EQ(reading.catalogue.At(exam.content)[3].label, " Время - это:");
    for (int t = 0; t < QuestionnaireShape::kTopics; ++t) {
        EXPECT_TRUE(exam.topics[static_cast<size_t>(t)].Complete());
        // L1 was ticked against R1 (trial 0: "B") and L1 against R2 (trial 1: "A").
        EXPECT_FALSE(exam.topics[static_cast<size_t>(t)].pattern.LeftChosen(0, 0));
        EXPECT_TRUE(exam.topics[static_cast<size_t>(t)].pattern.LeftChosen(0, 1));
    }

    // A row of a fifth topic is refused in the shape's own words.
    std::string rows = ReadText(run.folder.Path() / (run.Stem() + "_beh.tsv"));
    rows += TrialRow::CheckedLine(exam.examinationId, "S4\t144\t5\t1\tL1\tR1\tleft\tL1\tn/a\tn/a\tn/a");
    report::Examination again;
    again.examinationId = exam.examinationId;
    again.participant = exam.participant;
    reading.reader.ReadRows(rows, "rows.tsv", again);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().message, "wrong row, dropped: topic \"5\" is not 1, 2, 3 or 4");
}

// Every line of the summary has a field for each column its header names,
// the per-topic columns running to the last topic.
TEST(OtherShape, TheSummaryTableHasAColumnForEveryTopic) {
    FinishedRun run;
    ReportReading reading(run);
    const std::vector<report::Examination> exams = {reading.exam};
    const report::GroupScores group = report::GroupScores::Compute(exams);
    std::ostringstream summary;
    report::ReportTables(exams, reading.catalogue, group, reading.problems).WriteSummary(summary);
    std::istringstream lines(summary.str());
    std::string header, row;
    ASSERT_TRUE(std::getline(lines, header));
    ASSERT_TRUE(std::getline(lines, row));
    const std::vector<std::string_view> names = FieldText::Split(header), fields = FieldText::Split(row);
    EXPECT_EQ(fields.size(), names.size());
    for (const char* column : {"median_response_time_4", "c4_4", "c4_p_4"})
        EXPECT_NE(std::find(names.begin(), names.end(), column), names.end()) << column;
}

}  // namespace
}  // namespace kolt::test
