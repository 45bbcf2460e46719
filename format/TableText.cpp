#include "TableText.h"

#include "FieldText.h"

namespace kolt {

namespace {

// The line at the start of text, without its line end; text moves past it.
std::string_view TakeLine(std::string_view& text, bool* ended) {
    const size_t end = text.find('\n');
    *ended = end != std::string_view::npos;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(*ended ? end + 1 : text.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

TableText::TableText(std::string_view text) : rest_(text) {
    positions_.fill(-1);
    if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);
    if (rest_.empty()) return;
    bool ended = false;
    header_ = FieldText::Split(TakeLine(rest_, &ended));
    for (size_t i = 0; i < header_.size(); ++i)
        if (std::optional<Column> column = ResultsColumns::Named(header_[i]);
            column && positions_[static_cast<size_t>(*column)] < 0)
            positions_[static_cast<size_t>(*column)] = static_cast<int>(i);
}

bool TableText::HeaderMatches() const {
    const bool unchecked = header_.size() + 1 == ResultsColumns::kCount && Position(Column::RowCheck) < 0;
    if (header_.size() != ResultsColumns::kCount && !unchecked) return false;
    for (size_t i = 0; i < header_.size(); ++i)
        if (header_[i] != ResultsColumns::Name(ResultsColumns::All()[i])) return false;
    return true;
}

bool TableText::Next(TableLine& line) {
    if (rest_.empty()) return false;
    bool ended = false;
    line.number = ++number_;
    line.fields = FieldText::Split(TakeLine(rest_, &ended));
    line.torn = !ended || line.fields.size() != header_.size();
    line.last = rest_.empty();
    return true;
}

}  // namespace kolt
