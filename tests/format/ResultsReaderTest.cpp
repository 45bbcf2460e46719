// Reading a table back: complete rows kept, a torn last line (or a line of
// the wrong width) dropped and counted.

#include <gtest/gtest.h>

#include <ostream>

#include "FieldText.h"
#include "ResultsColumns.h"
#include "ResultsReader.h"
#include "TrialRow.h"

namespace kolt {
namespace {

std::string Row(int pair) {
    TrialRow row;
    row.participant = "7";
    row.pair = pair;
    row.sideA = 1;
    row.shownAt = "2026-12-24T12:00:00.000";
    row.onsetMs = 1000 * pair;
    row.responseTimeMs = 900;
    return row.Line("20261224T120000000xlabx00000001");
}

struct TornCase {
    const char* name;
    std::string text;
    size_t rows;
    int torn;
    int firstTorn;
    friend void PrintTo(const TornCase& c, std::ostream* out) { *out << c.name; }
};

class TornLines : public ::testing::TestWithParam<TornCase> {};

TEST_P(TornLines, AreDroppedAndEveryRowBeforeThemKept) {
    const TornCase& c = GetParam();
    ResultsTable table = ResultsReader::Parse(c.text);
    EXPECT_TRUE(table.headerMatches || c.text.empty());
    ASSERT_EQ(table.rows.size(), c.rows);
    EXPECT_EQ(table.tornLines, c.torn);
    EXPECT_EQ(table.firstTornLine, c.firstTorn);
    for (size_t i = 0; i < table.rows.size(); ++i) EXPECT_EQ(table.rows[i][3], std::to_string(i + 1));
}

const std::string kHeader = ResultsColumns::HeaderLine();
const std::string kTwoRows = kHeader + Row(1) + Row(2);

INSTANTIATE_TEST_SUITE_P(
    Tables, TornLines,
    ::testing::Values(
        TornCase{"Complete", kTwoRows, 2, 0, 0},
        TornCase{"HeaderOnly", kHeader, 0, 0, 0},
        TornCase{"LastLineWithoutLineFeed", kTwoRows + Row(3).substr(0, Row(3).size() - 1), 2, 1, 4},
        TornCase{"LastLineCutInAField", kTwoRows + Row(3).substr(0, 12), 2, 1, 4},
        TornCase{"LastLineCutAtATab", kTwoRows + Row(3).substr(0, Row(3).find('\t') + 1), 2, 1, 4},
        TornCase{"LineWithTooFewFields", kTwoRows + "7\t2\t1\n", 2, 1, 4},
        TornCase{"LineWithTooManyFields", kHeader + Row(1) + "x\t" + Row(2), 1, 1, 3},
        TornCase{"Empty", "", 0, 0, 0},
        // Written before rows had a check: still read.
        TornCase{"WithoutTheRowCheck",
                 ResultsColumns::UncheckedHeaderLine() + Row(1).substr(0, Row(1).rfind('\t')) + "\n", 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrialRowTest, FieldsEscapeWhatWouldBreakALineAndComeBackExactly) {
    const std::string odd = "a\tb\nc\rd\\e\\n";
    EXPECT_EQ(FieldText::Escape(odd), "a\\tb\\nc\\rd\\\\e\\\\n");
    EXPECT_EQ(FieldText::Unescape(FieldText::Escape(odd)), odd);
    TrialRow row;
    row.participant = odd;
    const std::string line = row.Line("id");
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 11);
}

TEST(TrialRowTest, MissingValuesAreNa) {
    TrialRow row;
    row.participant = "1";
    row.pair = 36;
    EXPECT_EQ(row.Body(), "1\t35\t1\t36\tL4\tR2\tn/a\tn/a\tn/a\tn/a\tn/a");
}

TEST(TrialRowTest, SecondsHaveThreeDecimalsAndAPoint) {
    EXPECT_EQ(ResultsColumns::Seconds(0), "0.000");
    EXPECT_EQ(ResultsColumns::Seconds(5), "0.005");
    EXPECT_EQ(ResultsColumns::Seconds(1234567), "1234.567");
    EXPECT_EQ(ResultsColumns::Seconds(-20), "-0.020");
}

}  // namespace
}  // namespace kolt
