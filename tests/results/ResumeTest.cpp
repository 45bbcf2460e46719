// Taking up an interrupted examination: which ones are offered, and the
// journal going on in the same table once the operator confirms.

#include <gtest/gtest.h>

#include <fstream>

#include "ExaminationName.h"
#include "InterruptedExaminations.h"
#include "JournalRig.h"
#include "Resource.h"
#include "FieldText.h"
#include "TrialRow.h"

namespace kolt::test {
namespace {

constexpr int kAllPairs = 108;

// Leaves the rig's journal as a kill would: no close, no final status.
void Kill(JournalRig& rig) {
    ASSERT_TRUE(rig.journal->WaitIdle(5));
    rig.flow.SetObserver(nullptr);
    rig.journal.reset();
}

// An examination of `answered` pairs (picks alternating B, A) on a rig of its own.
void Interrupt(const std::filesystem::path& folder, int answered, bool close, const std::string& code = "017") {
    JournalRig rig(folder);
    rig.Register(code);
    rig.LeaveTryOut();
    for (int i = 0; i < answered; ++i) rig.Answer(i % 2 ? "A" : "B", 1.0);
    if (close)
        rig.Close();
    else
        Kill(rig);
}

struct ResumeCase {
    const char* name;
    int answered;
    bool closed;
};

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, GoesOnInTheSameTableFromTheFirstPairNotAnswered) {
    const ResumeCase c = GetParam();
    TemporaryFolder folder;
    Interrupt(folder.Path(), c.answered, c.closed);

    JournalRig rig(folder.Path());
    ASSERT_NE(rig.journal->Interrupted(), nullptr);
    EXPECT_EQ(rig.journal->Interrupted()->Answered(), c.answered);
    const std::string question = rig.journal->ResumeQuestion();
    EXPECT_NE(question.find("Код: 017"), std::string::npos) << question;
    EXPECT_NE(question.find("Фамилия И.О.: Иванов И.И."), std::string::npos) << question;
    EXPECT_NE(question.find(std::to_string(c.answered) + " из 108"), std::string::npos) << question;
    EXPECT_NE(question.find("Начато: 24.12.2026 12:00"), std::string::npos) << question;

    rig.steady += 500;
    rig.wallClock.minute = 10;
    rig.journal->ResumeInto(rig.flow);
    const int topic = c.answered / 36 + 1, pair = c.answered % 36 + 1;
    EXPECT_EQ(rig.flow.ScreenState, StateQuestionnaire);
    EXPECT_EQ(rig.flow.Record.TopicNo, topic);
    EXPECT_EQ(rig.flow.Record.ItemNo, pair);
    auto [a, b] = Resource::Pair(topic, pair);
    EXPECT_EQ(rig.view.Text(FlowElement::MemoA), a);
    EXPECT_EQ(rig.view.Text(FlowElement::MemoB), b);
    EXPECT_EQ(rig.view.Text(FlowElement::laTema), Resource::TopicLabel(topic));
    EXPECT_FALSE(rig.view.IsEnabled(FlowElement::bbContinue));
    EXPECT_FALSE(rig.view.passwordPanelInFront);
    // The record holds the answers given before the interruption.
    for (int i = 0; i < c.answered; ++i)
        EXPECT_EQ(rig.flow.Record.Answer(i / 36 + 1, i % 36 + 1, i % 2 ? 1 : 2), 1) << "pair " << i;
    EXPECT_EQ(rig.journal->Interrupted(), nullptr);

    for (int i = c.answered; i < kAllPairs; ++i) rig.Answer(i % 2 ? "A" : "B", 1.0);
    ASSERT_EQ(rig.flow.ScreenState, StateFinished);
    rig.Close();
    const auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    const ResultsTable& table = written[0].table;
    ASSERT_EQ(table.rows.size(), 108u);
    EXPECT_EQ(table.tornLines, 0);
    for (int i = 0; i < kAllPairs; ++i) {
        EXPECT_EQ(table.rows[static_cast<size_t>(i)][1], std::to_string(i));
        EXPECT_EQ(table.rows[static_cast<size_t>(i)][6], i % 2 ? "left" : "right");
    }
    // Onsets go on from the registration, past the time the program was away.
    if (c.answered > 0) {
        const double before = std::stod(table.rows[static_cast<size_t>(c.answered - 1)][9]);
        const double after = std::stod(table.rows[static_cast<size_t>(c.answered)][9]);
        EXPECT_GT(after, before);
    }
    const std::string& sidecar = written[0].sidecar;
    EXPECT_EQ(JsonValue(sidecar, "status"), "complete");
    EXPECT_EQ(JsonValue(sidecar, "answers_before"), std::to_string(c.answered));
    EXPECT_EQ(JsonValue(sidecar, "interruption"),
              c.closed ? Sidecar::kInterruptedClosed : Sidecar::kInterruptedUnknown);
    EXPECT_EQ(JsonValue(sidecar, "at"), "2026-12-24T12:10:00.000+03:00");
}

INSTANTIATE_TEST_SUITE_P(Interruptions, Resume,
                         ::testing::Values(ResumeCase{"KilledAfterPair40", 40, false},
                                           ResumeCase{"ClosedMidTopic", 50, true},
                                           ResumeCase{"KilledOnTheLastPairOfATopic", 35, false},
                                           ResumeCase{"KilledAfterTheLastPairOfATopic", 72, false},
                                           ResumeCase{"KilledOnTheInstructionPage", 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ResumeOffer, NotForACompleteAnotherWorkstationsAStaleOrAForeignTable) {
    struct Case {
        const char* what;
        int answered;
        std::string workstation;
        double within;
    };
    const Case cases[] = {
        {"complete", 108, "lab-pc 7", ResultsJournal::kResumeWithinDefault},
        {"another workstation's", 40, "lab-pc 8", ResultsJournal::kResumeWithinDefault},
        {"begun longer ago than the limit", 40, "lab-pc 7", 3600},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        {
            JournalRig rig(folder.Path());
            rig.wallClock.hour = 10;  // two hours before the rig below starts
            rig.Register("017");
            rig.LeaveTryOut();
            for (int i = 0; i < c.answered; ++i) rig.Answer("A", 1.0);
            Kill(rig);
        }
        JournalRig rig(folder.Path(), {}, c.workstation, c.within);
        EXPECT_EQ(rig.journal->Interrupted(), nullptr) << c.what;
    }
}

TEST(ResumeOffer, TheMostRecentIsOfferedAndTheOlderLeftAsTheyAre) {
    TemporaryFolder folder;
    {
        JournalRig rig(folder.Path(), {1, 2});
        rig.Register("old");
        rig.LeaveTryOut();
        for (int i = 0; i < 10; ++i) rig.Answer("A", 1.0);
        rig.wallClock.minute = 30;
        rig.Register("new");  // the About box's OK again: the first ends restarted
        rig.LeaveTryOut();
        for (int i = 0; i < 20; ++i) rig.Answer("A", 1.0);
        Kill(rig);
    }
    {
        JournalRig rig(folder.Path(), {3});
        rig.wallClock.minute = 40;
        rig.Register("newest");
        rig.LeaveTryOut();
        for (int i = 0; i < 5; ++i) rig.Answer("A", 1.0);
        rig.Close();
    }
    JournalRig rig(folder.Path());
    rig.wallClock.hour = 13;
    ASSERT_NE(rig.journal->Interrupted(), nullptr);
    EXPECT_EQ(rig.journal->Interrupted()->sidecar.code, "newest");
}

TEST(ResumeOffer, RowsThatAreNotTheExaminationsAreNotTakenUp) {
    // A row of another subject, a row out of place, a torn tail: the
    // examination is taken up from the first of them.
    TemporaryFolder folder;
    Interrupt(folder.Path(), 12, false);
    const auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    const std::filesystem::path table = folder.Path() / (written[0].stem + "_beh.tsv");
    const std::string original = ReadText(table);
    struct Case {
        const char* what;
        std::string tail;
        int answered;
    };
    std::string foreign = written[0].table.rows[0][0];
    auto rowWith = [&](size_t index, size_t field, const std::string& value) {
        std::vector<std::string> fields = written[0].table.rows[index];
        fields[field] = value;
        return FieldText::Join(fields) + "\n";
    };
    // The same subject's row 12 from another examination: same code, same
    // place, same sentences; only the row check tells it is not this one's.
    std::vector<std::string> otherExamination = written[0].table.rows[11];
    otherExamination[6] = otherExamination[6] == "left" ? "right" : "left";
    otherExamination[7] = otherExamination[7][0] == 'L' ? "R" + otherExamination[5].substr(1) : otherExamination[4];
    otherExamination.pop_back();
    const std::string body = FieldText::Join(otherExamination);
    const std::string sameSubject = TrialRow::CheckedLine("20261224T120000000xotherx00000009", body);
    const Case cases[] = {
        {"another participant in row 12", rowWith(11, 0, "018"), 11},
        {"the same subject's row 12 from another examination", sameSubject, 11},
        {"row 12 with its answer changed", rowWith(11, 6, written[0].table.rows[11][6] == "left" ? "right" : "left"),
         11},
        {"a row in another's place", rowWith(3, 1, "12"), 11},
        {"a torn tail", "017\t12\t1\t13", 12},
        {"zeros", std::string(40, '\0') + "\n", 12},
    };
    for (const Case& c : cases) {
        std::string text = original;
        if (c.answered == 11) text = text.substr(0, text.rfind('\n', text.size() - 2) + 1);
        std::ofstream(table, std::ios::binary | std::ios::trunc) << text << c.tail;
        JournalRig rig(folder.Path());
        ASSERT_NE(rig.journal->Interrupted(), nullptr) << c.what;
        EXPECT_EQ(rig.journal->Interrupted()->Answered(), c.answered) << c.what;
        EXPECT_NE(rig.journal->ResumeQuestion().find("Повреждённых строк в таблице: 1"), std::string::npos) << c.what;
        // Taken up, the table loses what is not counted; as it was, it stays beside.
        rig.journal->ResumeInto(rig.flow);
        ASSERT_TRUE(rig.journal->WaitIdle(5));
        const std::filesystem::path kept = folder.Path() / (written[0].stem + "_beh.tsv.before-resume");
        EXPECT_EQ(ReadText(kept), text + c.tail) << c.what;
        EXPECT_EQ(ReadFolder(folder.Path())[0].table.rows.size(), static_cast<size_t>(c.answered)) << c.what;
        rig.flow.SetObserver(nullptr);
        std::filesystem::remove(kept);
        std::ofstream(table, std::ios::binary | std::ios::trunc) << original;
    }
}

TEST(ResumeOffer, TemporaryFilesOfThisWorkstationLeftByACrashAreRemovedAtStart) {
    TemporaryFolder folder;
    const auto name = [](const std::string& workstation, const char* suffix) {
        return "sub-017_ses-20261224T120000000x" + ExaminationName::Label(workstation) + "x00000001_task-kolt" + suffix;
    };
    const std::string ours = name("lab-pc 7", "_beh.json.1a2b3c4d.tmp");
    const std::string oursTable = name("lab-pc 7", "_beh.tsv.00ff00ff.tmp");
    const std::string theirs = name("lab-pc 8", "_beh.json.1a2b3c4d.tmp");
    const std::string other = "notes.tmp";
    for (const std::string& file : {ours, oursTable, theirs, other})
        std::ofstream(folder.Path() / file) << "{\"code\": \"017\"}";
    JournalRig rig(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ours));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / oursTable));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / theirs));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / other));
}

}  // namespace
}  // namespace kolt::test
