#include "RowColumns.h"

#include <charconv>
#include <vector>

#include "FieldText.h"
#include "ResultsColumns.h"

namespace kolt::server {

namespace {

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> Present(std::string_view text) {
    if (text == ResultsColumns::kMissing) return std::nullopt;
    return std::string(text);
}

std::string_view Field(const std::vector<std::string_view>& fields, Column column) {
    return fields[static_cast<size_t>(column)];
}

}  // namespace

std::string RowColumns::Header() {
    std::string header = ResultsColumns::HeaderLine();
    header.pop_back();
    return header;
}

std::string RowColumns::UncheckedHeader() {
    std::string header = ResultsColumns::UncheckedHeaderLine();
    header.pop_back();
    return header;
}

std::optional<RowColumns> RowColumns::Parse(std::string_view line) {
    const std::vector<std::string_view> fields = FieldText::Split(line);
    const bool checked = fields.size() == ResultsColumns::kCount;
    if (!checked && fields.size() != ResultsColumns::kCount - 1) return std::nullopt;
    const auto trialIndex = Number(Field(fields, Column::TrialIndex));
    const auto topic = Number(Field(fields, Column::Topic));
    const auto pair = Number(Field(fields, Column::PairNumber));
    if (!trialIndex || !topic || !pair) return std::nullopt;
    RowColumns row;
    row.participant = FieldText::Unescape(Field(fields, Column::Participant));
    row.trialIndex = *trialIndex;
    row.topic = *topic;
    row.pairNumber = *pair;
    row.leftId = Field(fields, Column::LeftId);
    row.rightId = Field(fields, Column::RightId);
    row.response = Field(fields, Column::Response);
    row.chosenId = Field(fields, Column::ChosenId);
    row.shownAt = Present(Field(fields, Column::ShownAt));
    row.onset = Present(Field(fields, Column::Onset));
    row.responseTime = Present(Field(fields, Column::ResponseTime));
    if (checked) row.rowCheck = std::string(Field(fields, Column::RowCheck));
    return row;
}

}  // namespace kolt::server
