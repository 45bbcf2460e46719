#include "RowColumns.h"

#include <charconv>
#include <vector>

#include "FieldText.h"
#include "ResultsColumns.h"

namespace kolt::server {

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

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

}  // namespace

std::string RowColumns::Header() {
    std::string header = ResultsColumns::HeaderLine();
    header.pop_back();
    return header;
}

std::optional<RowColumns> RowColumns::Parse(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != ResultsColumns::kCount) return std::nullopt;
    const auto trialIndex = Number(fields[1]), topic = Number(fields[2]), pair = Number(fields[3]);
    if (!trialIndex || !topic || !pair) return std::nullopt;
    RowColumns row;
    row.participant = FieldText::Unescape(fields[0]);
    row.trialIndex = *trialIndex;
    row.topic = *topic;
    row.pairNumber = *pair;
    row.leftId = fields[4];
    row.rightId = fields[5];
    row.response = fields[6];
    row.chosenId = fields[7];
    row.shownAt = Present(fields[8]);
    row.onset = Present(fields[9]);
    row.responseTime = Present(fields[10]);
    return row;
}

}  // namespace kolt::server
