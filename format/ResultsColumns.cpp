#include "ResultsColumns.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "QuestionnaireShape.h"
#include "Resource.h"

namespace kolt {

namespace {

struct ColumnRow {
    Column column;
    std::string_view name;
    std::string_view description;
    std::string_view units;
};

constexpr ColumnRow kRows[] = {
    {Column::Participant, "participant",
     "The subject's code as entered; tab, CR, LF and backslash written as \\t \\r \\n \\\\.", ""},
    {Column::TrialIndex, "trial_index",
     "Position of the pair in the questionnaire, 0 to {last trial}: (topic - 1) * {pairs} + pair_number - 1.", ""},
    {Column::Topic, "topic", "The concept: {concepts} (labels under \"topics\").", ""},
    {Column::PairNumber, "pair_number", "Number of the pair within its topic, 1 to {pairs}.", ""},
    {Column::LeftId, "left_id",
     "The sentence shown on the left (definition A), L1 to L{per side} by first appearance in the topic.", ""},
    {Column::RightId, "right_id",
     "The sentence shown on the right (definition B), R1 to R{per side} by first appearance in the topic.", ""},
    {Column::Response, "response", "The side ticked when Continue left the pair: left or right.", ""},
    {Column::ChosenId, "chosen_id", "The id of the sentence ticked.", ""},
    {Column::ShownAt, "shown_at",
     "Local date and time the pair was put on screen (the record's showing time), with milliseconds.", ""},
    {Column::Onset, "onset", "From the accepted registration to the pair shown, monotonic clock.", "s"},
    {Column::ResponseTime, "response_time", "From the pair shown to the Continue that left it, monotonic clock.",
     "s"},
    {Column::RowCheck, "row_check",
     "CRC-32 of examination_id, a tab and the row's other fields as written, as c and 8 hex digits: a row that does "
     "not match was not written whole for this examination and is not counted.",
     ""},
};
static_assert(std::size(kRows) == ResultsColumns::kCount);

constexpr bool InTableOrder() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].column) != i) return false;
    return true;
}
static_assert(InTableOrder(), "the rows stand in the order of the enumeration");

const ColumnRow& Row(Column column) { return kRows[static_cast<size_t>(column)]; }

// "1 money, 2 the collective, 3 labour"
std::string Concepts() {
    std::string list;
    for (int topic = 1; topic <= QuestionnaireShape::kTopics; ++topic) {
        if (topic > 1) list += ", ";
        list += std::to_string(topic) + " ";
        list += Resource::TopicConcept(topic);
    }
    return list;
}

// The description with the questionnaire's shape put in for its {names}.
std::string Filled(std::string_view description) {
    const std::pair<std::string_view, std::string> values[] = {
        {"{last trial}", std::to_string(QuestionnaireShape::kTrials - 1)},
        {"{pairs}", std::to_string(QuestionnaireShape::kPairsPerTopic)},
        {"{per side}", std::to_string(QuestionnaireShape::kSentencesPerSide)},
        {"{concepts}", Concepts()},
    };
    std::string text(description);
    for (const auto& [name, value] : values)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

}  // namespace

const std::array<Column, ResultsColumns::kCount>& ResultsColumns::All() {
    static constexpr std::array<Column, kCount> all = [] {
        std::array<Column, kCount> columns{};
        for (size_t i = 0; i < kCount; ++i) columns[i] = kRows[i].column;
        return columns;
    }();
    return all;
}

std::string_view ResultsColumns::Name(Column column) { return Row(column).name; }

std::optional<Column> ResultsColumns::Named(std::string_view name) {
    for (const ColumnRow& row : kRows)
        if (row.name == name) return row.column;
    return std::nullopt;
}

std::string ResultsColumns::Description(Column column) { return Filled(Row(column).description); }

std::string_view ResultsColumns::Units(Column column) { return Row(column).units; }

std::string ResultsColumns::HeaderLine() {
    std::string line;
    for (const ColumnRow& row : kRows) {
        if (!line.empty()) line += '\t';
        line += row.name;
    }
    return line + '\n';
}

std::string ResultsColumns::UncheckedHeaderLine() {
    std::string line = HeaderLine();
    line.erase(line.size() - 1 - Name(Column::RowCheck).size() - 1);
    return line + '\n';
}

std::string ResultsColumns::Seconds(long long milliseconds) {
    const bool negative = milliseconds < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(milliseconds)
                                                  : static_cast<unsigned long long>(milliseconds);
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    std::string seconds(negative ? "-" : "");
    seconds += std::to_string(magnitude / 1000);
    seconds += '.';
    seconds += fraction;
    return seconds;
}

bool ResultsColumns::IsLocalDateTime(std::string_view text) {
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.ddd";
    if (text.size() != kShape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (kShape[i] == 'd' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != kShape[i]) return false;
    return true;
}

std::string ResultsColumns::SentenceId(char side, int number) { return std::string(1, side) += std::to_string(number); }

int ResultsColumns::SentenceNumber(std::string_view id, char side, int sentencesPerSide) {
    if (id.size() < 2 || id[0] != side || id[1] == '0') return 0;
    int number = 0;
    const auto [end, ec] = std::from_chars(id.data() + 1, id.data() + id.size(), number);
    if (ec != std::errc() || end != id.data() + id.size() || number < 1 || number > sentencesPerSide) return 0;
    return number;
}

}  // namespace kolt
