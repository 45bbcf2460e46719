// The results journal told by the real flow: what lands in the folder for
// whole, restarted and closed examinations, odd codes, a decimal-comma
// locale, names made in the same millisecond, and a folder that goes away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <map>

#include "ExaminationName.h"
#include "JournalRig.h"
#include "Resource.h"
#include "FieldText.h"
#include "JsonText.h"
#include "ResultsColumns.h"
#include "Sidecar.h"
#include "TrialRow.h"

namespace kolt::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAllPairs = 108;
// Ticks per pair, by pair number modulo 4: each ends on a different side or path.
const char* const kPicks[] = {"A", "B", "AB", "AA"};

std::string ExpectedShownAt(double timeOfDay) {
    long long ms = std::llround(timeOfDay * 86'400'000.0);
    char text[40];
    std::snprintf(text, sizeof text, "2026-12-24T%02lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return text;
}

std::string SentenceOf(int topic, int pair, int side) {
    auto [a, b] = Resource::Pair(topic, pair);
    std::string text(side == 1 ? a : b);
    text = text.substr(text.find(". ") + 2);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(Journal, WholeExaminationWritesEveryPairAndACompleteSidecar) {
    TemporaryFolder folder;
    JournalRig rig(folder.Path());
    rig.Register("017");
    rig.steady += 30;  // reading the instruction
    rig.view.timeOfDay += 30 / 86400.0;
    rig.LeaveTryOut();
    for (int i = 0; i < kAllPairs; ++i) rig.Answer(kPicks[i % 4], 1.0 + i * 0.001);
    ASSERT_EQ(rig.flow.ScreenState, StateFinished);
    rig.Close();
    EXPECT_TRUE(rig.later.Taken().empty());
    EXPECT_TRUE(rig.now.Taken().empty());

    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    const auto& examination = written[0];
    EXPECT_THAT(examination.stem,
                ::testing::MatchesRegex("sub-017_ses-20261224T120000000xlabZ2DpcZ207x[0-9a-f]{8}_task-kolt"));
    const ResultsTable& table = examination.table;
    EXPECT_TRUE(table.headerMatches);
    EXPECT_EQ(table.tornLines, 0);
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(kAllPairs));
    double onset = 30;
    for (int i = 0; i < kAllPairs; ++i) {
        const auto& row = table.rows[static_cast<size_t>(i)];
        const int topic = i / 36 + 1, pair = i % 36 + 1;
        const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
        const bool left = rig.flow.Record.Answer(topic, pair, 1) == 1;
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(row[0], "017");
        EXPECT_EQ(row[1], std::to_string(i));
        EXPECT_EQ(row[2], std::to_string(topic));
        EXPECT_EQ(row[3], std::to_string(pair));
        EXPECT_EQ(row[4], std::string(1, 'L') += std::to_string(scheduled.left));
        EXPECT_EQ(row[5], std::string(1, 'R') += std::to_string(scheduled.right));
        EXPECT_EQ(row[6], left ? "left" : "right");
        EXPECT_EQ(row[7], left ? row[4] : row[5]);
        EXPECT_EQ(row[8], ExpectedShownAt(rig.flow.Record.ShowTime(topic, pair)));
        EXPECT_EQ(row[9], ResultsColumns::Seconds(std::llround(onset * 1000)));
        EXPECT_EQ(row[10], ResultsColumns::Seconds(1000 + i));
        onset += 1.0 + i * 0.001;
    }
    // The picks: A, B, A then B, A twice.
    EXPECT_EQ(table.rows[0][6], "left");
    EXPECT_EQ(table.rows[1][6], "right");
    EXPECT_EQ(table.rows[2][6], "right");
    EXPECT_EQ(table.rows[3][6], "right");

    const std::string& json = examination.sidecar;
    EXPECT_EQ(JsonValue(json, "TaskName"), "kolt");
    EXPECT_EQ(JsonValue(json, "questionnaire"), "KOLT-VIR v.1.01");
    EXPECT_EQ(JsonValue(json, "program_version"), "1.01");
    EXPECT_EQ(examination.stem, "sub-017_ses-" + JsonValue(json, "examination_id") + "_task-kolt");
    EXPECT_EQ(JsonValue(json, "workstation"), "lab-pc 7");
    EXPECT_EQ(JsonValue(json, "utc_offset"), "+03:00");
    EXPECT_EQ(JsonValue(json, "code"), "017");
    EXPECT_EQ(JsonValue(json, "surname_initials"), "Иванов И.И.");
    EXPECT_EQ(JsonValue(json, "sex"), "Женский");
    EXPECT_EQ(JsonValue(json, "education"), "Высшее");
    EXPECT_EQ(JsonValue(json, "birth_date"), "1998-07-24");  // day 36000
    EXPECT_EQ(JsonValue(json, "birth_date_text"), "11.11.1980");
    EXPECT_EQ(JsonValue(json, "started"), "2026-12-24T12:00:00.000+03:00");
    EXPECT_EQ(JsonValue(json, "finished"), ExpectedShownAt(rig.flow.Record.FinishTime()) + "+03:00");
    EXPECT_EQ(JsonValue(json, "status"), "complete");
    for (int topic = 1; topic <= 3; ++topic) {
        EXPECT_NE(json.find(JsonText::Quote(std::string(Resource::TopicLabel(topic)))), std::string::npos);
        for (int pair = 1; pair <= 36; ++pair) {
            const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
            EXPECT_NE(json.find("\"L" + std::to_string(scheduled.left) + "\": " +
                                JsonText::Quote(SentenceOf(topic, pair, 1))),
                      std::string::npos);
            EXPECT_NE(json.find("\"R" + std::to_string(scheduled.right) + "\": " +
                                JsonText::Quote(SentenceOf(topic, pair, 2))),
                      std::string::npos);
        }
    }
    // Names and birth dates: for the owner's eyes only.
    for (const char* suffix : {"_beh.tsv", "_beh.json"}) {
        const fs::perms perms = fs::status(folder.Path() / (examination.stem + suffix)).permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << suffix;
    }
    // Nothing else is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(Journal, RestartEndsTheRunningExaminationAndBeginsANewOne) {
    TemporaryFolder folder;
    JournalRig rig(folder.Path());
    rig.Register("A1");
    rig.LeaveTryOut();
    for (int i = 0; i < 10; ++i) rig.Answer("A", 1.0);
    rig.wallClock.minute = 5;
    rig.ConfirmAboutAgain();
    // The record behaves as ever: back to the try-out of topic 1.
    EXPECT_EQ(rig.flow.Record.ItemNo, 0);
    EXPECT_EQ(rig.flow.Record.TopicNo, 1);
    rig.LeaveTryOut();
    for (int i = 0; i < 5; ++i) rig.Answer("B", 2.0);
    rig.wallClock.minute = 9;
    rig.Close();

    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(JsonValue(written[0].sidecar, "status"), "restarted");
    EXPECT_EQ(JsonValue(written[0].sidecar, "finished"), "2026-12-24T12:05:00.000+03:00");
    ASSERT_EQ(written[0].table.rows.size(), 10u);
    EXPECT_EQ(written[0].table.rows[9][1], "9");
    EXPECT_EQ(JsonValue(written[1].sidecar, "status"), "closed");
    EXPECT_EQ(JsonValue(written[1].sidecar, "started"), "2026-12-24T12:05:00.000+03:00");
    EXPECT_EQ(JsonValue(written[1].sidecar, "finished"), "2026-12-24T12:09:00.000+03:00");
    ASSERT_EQ(written[1].table.rows.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(written[1].table.rows[i][1], std::to_string(i));
        EXPECT_EQ(written[1].table.rows[i][6], "right");
        EXPECT_EQ(written[1].table.rows[i][9], ResultsColumns::Seconds(static_cast<long long>(2000 * i)));
    }
    EXPECT_NE(written[0].stem, written[1].stem);
}

TEST(Journal, ClosingMidQuestionnaireKeepsWhatWasAnswered) {
    TemporaryFolder folder;
    JournalRig rig(folder.Path());
    rig.Register("5");
    rig.LeaveTryOut();
    for (int i = 0; i < 40; ++i) rig.Answer("B", 0.5);
    rig.Close();
    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(JsonValue(written[0].sidecar, "status"), "closed");
    ASSERT_EQ(written[0].table.rows.size(), 40u);
    EXPECT_EQ(written[0].table.rows[39][2], "2");  // into topic 2
    EXPECT_EQ(written[0].table.rows[39][3], "4");
    EXPECT_TRUE(rig.now.Taken().empty());
}

TEST(Journal, TheInstructionPageAloneLeavesAnEmptyTableInProgressUntilClosed) {
    TemporaryFolder folder;
    JournalRig rig(folder.Path());
    rig.Register("9");
    ASSERT_TRUE(rig.journal->WaitIdle(5));
    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(JsonValue(written[0].sidecar, "status"), "in progress");
    EXPECT_EQ(JsonValue(written[0].sidecar, "finished"), "null");
    EXPECT_TRUE(written[0].table.headerMatches);
    EXPECT_TRUE(written[0].table.rows.empty());
}

// --- odd codes ------------------------------------------------------------------

struct OddCode {
    const char* name;
    std::string code;
    friend void PrintTo(const OddCode& c, std::ostream* out) { *out << c.name; }
};

std::string Repeat(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

class OddCodes : public ::testing::TestWithParam<OddCode> {};

TEST_P(OddCodes, StayInTheFolderUnderASafeNameAndAreKeptExactly) {
    const std::string& code = GetParam().code;
    TemporaryFolder folder;
    JournalRig rig(folder.Path());
    rig.Register(code);
    rig.LeaveTryOut();
    for (int i = 0; i < 3; ++i) rig.Answer("A", 1.0);
    rig.Close();
    EXPECT_TRUE(rig.later.Taken().empty());

    // Both files, directly in the folder, nowhere else.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_EQ(entry.path().parent_path(), folder.Path());
        names.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(names.size(), 2u);
    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_THAT(written[0].stem, ::testing::MatchesRegex("sub-[A-Za-z0-9]+_ses-[A-Za-z0-9]+_task-kolt"));
    EXPECT_LE(written[0].stem.size(), 120u);
    ASSERT_EQ(written[0].table.rows.size(), 3u);
    for (const auto& row : written[0].table.rows) EXPECT_EQ(FieldText::Unescape(row[0]), code);
    EXPECT_NE(written[0].sidecar.find("\"code\": " + JsonText::Quote(code)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OddCodes,
    ::testing::Values(OddCode{"BlanksOnly", "   "}, OddCode{"Cyrillic", "Иванов-17"}, OddCode{"CyrillicCapitals", "ТЕСТ-01"},
                      OddCode{"ParentFolder", "../../x"}, OddCode{"Slashes", "a/b\\c"},
                      OddCode{"TenThousandCharacters", Repeat("Жx", 5000)},
                      OddCode{"RejectedByFileSystems", "<>:\"|?*"},
                      OddCode{"TabsAndLineBreaks", "a\tb\nc\rd\\n"}, OddCode{"Dot", "."},
                      OddCode{"EscapeLetter", "Z5A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExaminationNameTest, DistinctCodesGetDistinctLabelsOfLettersAndDigits) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Z", "Z5A"},
        {"a b", "a_b"},
        {"ж", "Zd0Zb6"},
        {Repeat("a", 100) + "1", Repeat("a", 100) + "2"},
        {Repeat("Ж", 30), Repeat("Ж", 31)},
        {Repeat("a", 40), Repeat("a", 41)},
    };
    for (const auto& [first, second] : pairs) {
        const std::string a = ExaminationName::Label(first), b = ExaminationName::Label(second);
        EXPECT_NE(a, b) << first.substr(0, 50) << " / " << second.substr(0, 50);
        for (const std::string& label : {a, b}) {
            EXPECT_THAT(label, ::testing::MatchesRegex("[A-Za-z0-9]+"));
            EXPECT_LE(label.size(), 41u) << label;
        }
    }
    EXPECT_EQ(ExaminationName::Label("Ab1"), "Ab1");
    EXPECT_EQ(ExaminationName::Label(Repeat("a", 40)), Repeat("a", 40));
}

// Cyrillic codes in capitals, as subjects' codes are mostly written, read in
// the file names; every other code keeps its escape.
TEST(ExaminationNameTest, CyrillicCodesAreTransliterated) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ТЕСТ-01", "TEST01Ztd4"},
        {"ТЕСТ01", "TEST01Zt"},
        {"ЖУК 7", "ZhUK7Zts3"},
        {"ЩЁЮЯ_Х.Ц", "ShchYoYuYaKhTsZtu4p6"},
        {"ЙЪЫЬЭ", "JQYXEhZt"},
        {"ЗЗ", "ZZZt"},
        {"TEST01", "TEST01"},
        {"Тест-01", "ZD0ZA2ZD0ZB5ZD1Z81ZD1Z82Z2D01"},  // lower case: escaped
        {"ТЕСТ-A1", "ZD0ZA2ZD0Z95ZD0ZA1ZD0ZA2Z2DA1"},  // a Latin letter among them: escaped
        {"-01", "Z2D01"},                             // no Cyrillic letter: escaped
    };
    for (const auto& [code, label] : cases) EXPECT_EQ(ExaminationName::Label(code), label) << code;
    EXPECT_EQ(ExaminationName::Stem("ТЕСТ-01", "x").rfind("sub-TEST01", 0), 0u);
}

// Every code of up to three characters from letters that transliterate
// alike (С and S, Ш Ч and Щ, З Ж and Z h, Е Ё Э), separators and escapes:
// no two share a label, and every label is letters and digits.
TEST(ExaminationNameTest, NoTwoCodesShareALabel) {
    const std::vector<std::string> alphabet = {"Т", "С", "Ц", "Ш", "Щ", "Ч", "З", "Ж", "Х", "Ё", "Е", "Э", "Ы",
                                               "T", "S", "Z", "h", "t", "s", "0", "4", "-", " ", "ж"};
    std::map<std::string, std::string> codeOf;
    std::vector<std::string> codes = {""};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& code : codes)
            for (const std::string& c : alphabet) longer.push_back(code + c);
        for (const std::string& code : longer) {
            std::string label = ExaminationName::Label(code);
            ASSERT_THAT(label, ::testing::MatchesRegex("[A-Za-z0-9]+")) << code;
            auto [at, added] = codeOf.emplace(label, code);
            ASSERT_TRUE(added) << "\"" << code << "\" and \"" << at->second << "\" are both " << label;
        }
        codes = longer;
    }
    EXPECT_EQ(codeOf.size(), alphabet.size() * (1 + alphabet.size() * (1 + alphabet.size())));
}

// --- locale -------------------------------------------------------------------------

// A C++ locale whose numbers use a decimal comma and group thousands.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Journal, ADecimalCommaLocaleStillWritesPoints) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // The C library's too, where the system has such a locale (the test's
    // CMake makes ru_RU.UTF-8 for it with localedef when it can).
    const char* cLocale = std::setlocale(LC_ALL, "ru_RU.UTF-8");
    if (!cLocale) cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (cLocale) {
        EXPECT_STREQ(probe, "1,5") << "the C locale " << cLocale << " has no decimal comma";
    }

    TemporaryFolder folder;
    {
        JournalRig rig(folder.Path());
        rig.Register("1234567");
        rig.steady += 1234.5678;
        rig.LeaveTryOut();
        rig.Answer("A", 1.5);
        rig.Answer("B", 1234.25);
        rig.Close();
    }
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");

    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].table.rows.size(), 2u);
    EXPECT_EQ(written[0].table.rows[0][9], "1234.568");
    EXPECT_EQ(written[0].table.rows[0][10], "1.500");
    EXPECT_EQ(written[0].table.rows[1][9], "1236.068");
    EXPECT_EQ(written[0].table.rows[1][10], "1234.250");
    for (const auto& row : written[0].table.rows)
        for (const std::string& field : row) EXPECT_EQ(field.find(','), std::string::npos) << field;
    EXPECT_EQ(JsonValue(written[0].sidecar, "pairs_per_topic"), "36");
    if (!cLocale) GTEST_SKIP() << "no decimal-comma C locale on this system; the C++ one was checked";
}

// --- names in the same second ---------------------------------------------------------

TEST(Journal, ExaminationsBegunInTheSameMillisecondGetTheirOwnFiles) {
    TemporaryFolder folder;
    // Same workstation, same code, same clock; the second one draws the same
    // random id first, finds the name taken, and draws again.
    JournalRig first(folder.Path(), {0x1234abcd});
    JournalRig second(folder.Path(), {0x1234abcd, 0x0badf00d});
    first.Register("1");
    ASSERT_TRUE(first.journal->WaitIdle(5));
    second.Register("1");
    first.LeaveTryOut();
    second.LeaveTryOut();
    first.Answer("A", 1);
    second.Answer("B", 1);
    second.Answer("B", 1);
    first.Close();
    second.Close();
    for (const std::string& report : second.later.Taken()) ADD_FAILURE() << report;

    auto written = ReadFolder(folder.Path());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0].stem, written[1].stem);
    std::sort(written.begin(), written.end(),
              [](const auto& a, const auto& b) { return a.table.rows.size() < b.table.rows.size(); });
    EXPECT_NE(written[0].stem.find("x1234abcd_"), std::string::npos);
    EXPECT_NE(written[1].stem.find("x0badf00d_"), std::string::npos);
    ASSERT_EQ(written[0].table.rows.size(), 1u);
    ASSERT_EQ(written[1].table.rows.size(), 2u);
    EXPECT_EQ(written[0].table.rows[0][6], "left");
    EXPECT_EQ(written[1].table.rows[1][6], "right");
}

// --- a folder that goes away -------------------------------------------------------------

// The folder replaced by a plain file: writes to the open table still
// "succeed", into a file nobody can reach, and the folder cannot be made again.
void TakeFolderAway(const fs::path& folder) {
    fs::remove_all(folder);
    std::ofstream(folder) << "in the way\n";
}

void GiveFolderBack(const fs::path& folder) { fs::remove(folder); }

// The subject is told once, in one short Russian line, to carry on and to
// tell the operator; the technical text is the operator's: in kolt.log
// beside the results (once the folder takes it) and in the closing box.
TEST(Journal, AFolderThatGoesAwayIsReportedOnceAndLosesNothingWhenItComesBack) {
    TemporaryFolder parent;
    const fs::path folder = parent.Path() / "results";
    JournalRig rig(folder);
    rig.Register("77");
    rig.LeaveTryOut();
    for (int i = 0; i < 3; ++i) rig.Answer("A", 1);
    ASSERT_TRUE(rig.journal->WaitIdle(5));
    ASSERT_TRUE(rig.later.Taken().empty());

    TakeFolderAway(folder);
    rig.Answer("B", 1);
    ASSERT_TRUE(rig.journal->WaitIdle(5));
    auto reports = rig.later.Taken();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], ResultsJournal::kSubjectNotice);
    EXPECT_EQ(reports[0].find('\n'), std::string::npos);
    EXPECT_EQ(reports[0].find(folder.string()), std::string::npos) << "no path for the subject";
    // Still failing: no box on every pair.
    for (int i = 0; i < 3; ++i) rig.Answer("A", 1);
    ASSERT_TRUE(rig.journal->WaitIdle(5));
    EXPECT_TRUE(rig.later.Taken().empty());

    GiveFolderBack(folder);
    rig.Answer("B", 1);
    ASSERT_TRUE(rig.journal->WaitIdle(5));
    EXPECT_TRUE(rig.later.Taken().empty()) << "the recovery is the operator's news, not the subject's";
    // Every answer, in order, once; and the sidecar made again.
    auto written = ReadFolder(folder);
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].table.rows.size(), 8u);
    EXPECT_EQ(written[0].table.tornLines, 0);
    const char* sides[] = {"left", "left", "left", "right", "left", "left", "left", "right"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(written[0].table.rows[i][1], std::to_string(i));
        EXPECT_EQ(written[0].table.rows[i][6], sides[i]);
    }
    EXPECT_EQ(JsonValue(written[0].sidecar, "status"), "in progress");
    // The log beside the results: the failure, written once the folder took it, and the recovery.
    std::ifstream logFile(folder / "kolt.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("could not be written to " + folder.string()), std::string::npos) << log;
    EXPECT_NE(log.find("again"), std::string::npos) << log;
    rig.Close();
    auto closing = rig.now.Taken();
    ASSERT_EQ(closing.size(), 1u) << "the closing box tells the operator what happened";
    EXPECT_NE(closing[0].find("could not be written to " + folder.string()), std::string::npos) << closing[0];
    EXPECT_NE(closing[0].find((folder / "kolt.log").string()), std::string::npos) << closing[0];
    EXPECT_EQ(JsonValue(ReadFolder(folder)[0].sidecar, "status"), "closed");
}

TEST(Journal, ClosingWithAnswersUnwrittenSaysWhereTheyCouldNotGoAndLeavesACopy) {
    TemporaryFolder parent, rescue;
    const fs::path folder = parent.Path() / "results";
    const char* previousTemp = std::getenv("TMPDIR");
    const std::string previous = previousTemp ? previousTemp : "";
    setenv("TMPDIR", rescue.Path().c_str(), 1);
    {
        JournalRig rig(folder);
        rig.Register("88");
        rig.LeaveTryOut();
        rig.Answer("A", 1);
        ASSERT_TRUE(rig.journal->WaitIdle(5));
        TakeFolderAway(folder);
        rig.Answer("B", 1);
        rig.Answer("A", 1);
        rig.Close();
        auto closing = rig.now.Taken();
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_NE(closing[0].find(folder.string()), std::string::npos) << closing[0];
        EXPECT_NE(closing[0].find("3 answer(s)"), std::string::npos) << closing[0];
        EXPECT_NE(closing[0].find("a copy is in " + rescue.Path().string()), std::string::npos) << closing[0];
    }
    if (previousTemp)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
    auto copies = ReadFolder(rescue.Path());
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(copies[0].table.rows.size(), 3u);
    EXPECT_EQ(copies[0].table.rows[2][6], "left");
    EXPECT_EQ(JsonValue(copies[0].sidecar, "status"), "closed");
}

}  // namespace
}  // namespace kolt::test
