// The results format's text rules: escaping fields both ways, the UTF-8
// checks, the spelling of seconds and sentence ids, as tables of cases.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FieldText.h"
#include "ResultsColumns.h"
#include "Utf8.h"

namespace kolt {
namespace {

struct TextCase {
    const char* name;
    std::string in;
    std::string out;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class Unescaping : public ::testing::TestWithParam<TextCase> {};

// What Escape never writes is kept as the file holds it, backslash and all.
TEST_P(Unescaping, ReadsEachEscapeAndKeepsWhatItDoesNotKnow) {
    EXPECT_EQ(FieldText::Unescape(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Unescaping,
    ::testing::Values(TextCase{"Plain", "A-017", "A-017"},
                      TextCase{"KnownEscapes", "a\\tb\\rc\\nd\\\\e", "a\tb\rc\nd\\e"},
                      TextCase{"UnknownEscapeKeepsItsBackslash", "a\\xb", "a\\xb"},
                      TextCase{"EscapedBackslashBeforeALetter", "\\\\n", "\\n"},
                      TextCase{"LoneBackslashAtTheEnd", "abc\\", "abc\\"},
                      TextCase{"OnlyABackslash", "\\", "\\"},
                      TextCase{"BackslashBeforeAByteThatIsNotUtf8", "\\\xFF", "\\\xFF"},
                      TextCase{"UnknownThenKnown", "\\q\\t", "\\q\t"}),
    CaseName);

TEST(FieldText, AnUnknownEscapeNeverReadsLikeTheFieldWithoutIt) {
    // "\x" is no escape: dropping the backslash would make it read as "x".
    EXPECT_NE(FieldText::Unescape("\\x"), FieldText::Unescape("x"));
}

TEST(FieldText, SplitKeepsEmptyFieldsAtBothEnds) {
    EXPECT_EQ(FieldText::Split("\ta\t\t"), (std::vector<std::string_view>{"", "a", "", ""}));
    EXPECT_EQ(FieldText::Split(""), (std::vector<std::string_view>{""}));
}

class Repairing : public ::testing::TestWithParam<TextCase> {};

TEST_P(Repairing, ReplacesEachIllFormedByteAndKeepsTheRest) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Utf8::Repaired(c.in), c.out);
    EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(c.in)));
}

#define FFFD "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(
    Texts, Repairing,
    ::testing::Values(TextCase{"Ascii", "abc", "abc"}, TextCase{"Cyrillic", "Труд", "Труд"},
                      TextCase{"FourBytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                      TextCase{"LoneContinuation", "a\x80z", "a" FFFD "z"},
                      TextCase{"Windows1251Byte", "\xD2\xF0\xF3\xE4", FFFD FFFD FFFD FFFD},
                      TextCase{"OverlongTwoBytes", "\xC0\xAF", FFFD FFFD},
                      TextCase{"OverlongThreeBytes", "\xE0\x80\xAF", FFFD FFFD FFFD},
                      TextCase{"Surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
                      TextCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
                      TextCase{"CutAtTheEnd", "ab\xD0", "ab" FFFD},
                      TextCase{"CutByAnotherLead", "\xE2\x82\xD0\x96", FFFD FFFD "\xD0\x96"}),
    CaseName);
#undef FFFD

TEST(ResultsColumns, EveryColumnIsFoundByItsNameInTheHeader) {
    const std::string header = ResultsColumns::HeaderLine();
    ASSERT_EQ(header.back(), '\n');
    const std::vector<std::string_view> names = FieldText::Split(std::string_view(header).substr(0, header.size() - 1));
    ASSERT_EQ(names.size(), ResultsColumns::kCount);
    for (Column column : ResultsColumns::All()) {
        EXPECT_EQ(names[static_cast<size_t>(column)], ResultsColumns::Name(column));
        EXPECT_EQ(ResultsColumns::Named(ResultsColumns::Name(column)), column);
        EXPECT_FALSE(ResultsColumns::Description(column).empty());
    }
    EXPECT_FALSE(ResultsColumns::Named("Participant"));
}

TEST(ResultsColumns, SecondsAreReadOnlyAsTheJournalWritesThem) {
    struct Case {
        const char* text;
        bool read;
        double seconds;
    };
    const Case cases[] = {{"0.000", true, 0},   {"12.345", true, 12.345}, {"7", true, 7},     {"1,5", false, 0},
                          {"-0.020", false, 0}, {".5", false, 0},         {"5.", false, 0},   {"1.2.3", false, 0},
                          {"", false, 0},       {"1e3", false, 0},        {"n/a", false, 0}, {" 1.0", false, 0}};
    for (const Case& c : cases) {
        double seconds = -1;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ResultsColumns::ParseSeconds(c.text, &seconds), c.read);
        if (c.read) {
            EXPECT_DOUBLE_EQ(seconds, c.seconds);
        }
    }
    for (long long ms : {0LL, 5LL, 999LL, 1000LL, 1234567LL}) {
        double seconds = -1;
        ASSERT_TRUE(ResultsColumns::ParseSeconds(ResultsColumns::Seconds(ms), &seconds));
        EXPECT_DOUBLE_EQ(seconds, ms / 1000.0);
    }
}

TEST(ResultsColumns, SentenceIdsOfEachSideAndNothingElse) {
    struct Case {
        const char* id;
        char side;
        int number;
    };
    const Case cases[] = {{"L1", 'L', 1}, {"R6", 'R', 6}, {"L6", 'R', 0}, {"L7", 'L', 0}, {"L0", 'L', 0},
                          {"L01", 'L', 0}, {"L", 'L', 0}, {"", 'L', 0},   {"L+1", 'L', 0}, {"l1", 'L', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ResultsColumns::SentenceNumber(c.id, c.side, 6), c.number);
    }
    EXPECT_EQ(ResultsColumns::SentenceId('R', 4), "R4");
}

}  // namespace
}  // namespace kolt
