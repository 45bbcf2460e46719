// The writer and the reader of the results format agree on every value a
// field can hold: each byte alone, escapes and what looks like them, tabs,
// line breaks and bytes that are not UTF-8. The table gives back the bytes
// exactly; the sidecar gives them back with each ill-formed byte as U+FFFD,
// and is valid JSON whatever was typed.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FieldText.h"
#include "JsonValue.h"
#include "ResultsColumns.h"
#include "ResultsReader.h"
#include "Sidecar.h"
#include "TableText.h"
#include "TrialRow.h"
#include "Utf8.h"

namespace kolt {
namespace {

std::vector<std::string> HostileValues() {
    std::vector<std::string> values = {
        "", "\\", "\\\\", "\\t", "\\n", "\\r", "\\x", "a\\", "\t", "\t\t", "\n", "\r\n", "\r", "\"", "\"\\\"",
        "\\u0041", "\\ufffd", "n/a", "left", "\xEF\xBB\xBF" "BOM", "\xD0", "\xC0\xAF", "\xED\xA0\x80",
        "\xF4\x90\x80\x80", "Иванов И.И.", "\xF0\x9F\x98\x80", "\x7F", std::string(1, '\0') + "nul",
        "tab\tin\\tthe\nmiddle\r\\", std::string(300, '\\'),
    };
    for (int byte = 0; byte < 256; ++byte) {
        values.emplace_back(1, static_cast<char>(byte));
        values.push_back("<" + std::string(1, static_cast<char>(byte)) + "\\" + std::string(1, static_cast<char>(byte)));
    }
    // And strings drawn from the characters that matter most, the same each run.
    std::mt19937 random(20261224);
    const std::string alphabet = std::string("\t\n\r\\\"nrtxu0 \x80\xBF\xC3\xD0\xE0\xED\xF0\xFF" "a");
    for (int i = 0; i < 2000; ++i) {
        std::string value(random() % 12, ' ');
        for (char& c : value) c = alphabet[random() % alphabet.size()];
        values.push_back(value);
    }
    return values;
}

TEST(RoundTrip, EveryParticipantComesBackFromTheTableExactly) {
    const std::vector<std::string> values = HostileValues();
    std::string table = ResultsColumns::HeaderLine();
    for (size_t i = 0; i < values.size(); ++i) {
        TrialRow row;
        row.participant = values[i];
        row.topic = static_cast<int>(i % 3) + 1;
        row.pair = static_cast<int>(i % 36) + 1;
        row.sideA = i % 2 == 0;
        row.sideB = i % 2 == 1;
        row.onsetMs = static_cast<long long>(i);
        table += row.Line("20261224T120000000xLABx00000001");
    }
    const ResultsTable read = ResultsReader::Parse(table);
    EXPECT_TRUE(read.headerMatches);
    EXPECT_EQ(read.tornLines, 0);
    ASSERT_EQ(read.rows.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const std::vector<std::string>& fields = read.rows[i];
        SCOPED_TRACE("value " + std::to_string(i));
        ASSERT_EQ(fields.size(), ResultsColumns::kCount);
        EXPECT_EQ(FieldText::Unescape(fields[static_cast<size_t>(Column::Participant)]), values[i]);
        EXPECT_EQ(fields[static_cast<size_t>(Column::Onset)], ResultsColumns::Seconds(static_cast<long long>(i)));
    }
}

TEST(RoundTrip, EveryFieldComesBackFromTheSidecarAsValidUtf8) {
    for (const std::string& value : HostileValues()) {
        Sidecar written;
        written.examinationId = written.workstation = written.utcOffset = value;
        written.code = written.surnameInitials = written.sex = written.education = value;
        written.birthDate = written.birthDateText = written.started = value;
        written.finished = written.status = value;
        std::string error;
        const std::optional<JsonValue> document = ParseJson(written.Json(), &error);
        ASSERT_TRUE(document) << error << " for value of " << value.size() << " bytes";
        const Sidecar read = Sidecar::FromJson(*document);
        const std::string expected = Utf8::Repaired(value);
        for (const std::string* field : {&read.examinationId, &read.workstation, &read.utcOffset, &read.code,
                                         &read.surnameInitials, &read.sex, &read.education, &read.birthDateText,
                                         &read.started, &read.status})
            EXPECT_EQ(*field, expected);
        EXPECT_EQ(read.birthDate, expected);
        EXPECT_EQ(read.finished, expected);
    }
}

TEST(RoundTrip, ASidecarWithoutTheOptionalValuesReadsThemAsUnset) {
    Sidecar written;
    written.code = "A-1";
    const std::optional<JsonValue> document = ParseJson(written.Json(), nullptr);
    ASSERT_TRUE(document);
    const Sidecar read = Sidecar::FromJson(*document);
    EXPECT_FALSE(read.birthDate);
    EXPECT_FALSE(read.finished);
    EXPECT_EQ(read.status, Sidecar::kInProgress);
    EXPECT_EQ(read.code, "A-1");
}

// A table as an editor may leave it: a BOM, CRLF line ends, columns in
// another order with one more; the reader still finds each column.
TEST(RoundTrip, TheTableIsReadByColumnNamePastABomAndCrLf) {
    TableText table("\xEF\xBB\xBF" "extra\tpair_number\ttopic\r\nx\t7\t2\r\ny\t8\n");
    EXPECT_FALSE(table.HeaderMatches());
    EXPECT_EQ(table.Position(Column::Topic), 2);
    EXPECT_EQ(table.Position(Column::PairNumber), 1);
    EXPECT_EQ(table.Position(Column::Participant), -1);
    TableLine line;
    ASSERT_TRUE(table.Next(line));
    EXPECT_FALSE(line.torn);
    EXPECT_EQ(line.number, 2);
    EXPECT_EQ(line.fields[2], "2");
    ASSERT_TRUE(table.Next(line));
    EXPECT_TRUE(line.torn);  // two fields for three columns
    EXPECT_TRUE(line.last);
    EXPECT_FALSE(table.Next(line));
}

}  // namespace
}  // namespace kolt
