#include "ExaminationRows.h"

#include <charconv>

#include "LocalClock.h"
#include "QuestionnaireShape.h"
#include "Resource.h"
#include "RowCheck.h"
#include "FieldText.h"
#include "ResultsColumns.h"

namespace kolt {

namespace {
// The fields a row has before its check.
constexpr size_t kDataFields = ResultsColumns::kCount - 1;

bool IsNumber(std::string_view text, int expected) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value == expected &&
           text == std::to_string(expected);
}

bool IsSeconds(std::string_view text) {
    if (text == ResultsColumns::kMissing) return true;
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || text.size() - dot != 4) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != dot && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

// Why the row at `index` is not this examination's, or empty when it is.
std::string Fault(const std::vector<std::string_view>& f, size_t index, const Sidecar& sidecar, bool checked,
                  ExaminationRows::Row& row) {
    const size_t columns = kDataFields + (checked ? 1 : 0);
    if (f.size() != columns) return "wrong number of fields";
    if (FieldText::Unescape(f[0]) != sidecar.code) return "participant is not the examination's code";
    const int trial = static_cast<int>(index);
    if (trial >= QuestionnaireShape::kTrials || !IsNumber(f[1], trial))
        return "trial_index is not the row's place in the table";
    row.topic = trial / QuestionnaireShape::kPairsPerTopic + 1;
    row.pair = trial % QuestionnaireShape::kPairsPerTopic + 1;
    const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(row.pair - 1)];
    const std::string left = ResultsColumns::SentenceId(ResultsColumns::kLeftSide, scheduled.left);
    const std::string right = ResultsColumns::SentenceId(ResultsColumns::kRightSide, scheduled.right);
    if (!IsNumber(f[2], row.topic) || !IsNumber(f[3], row.pair) || f[4] != left || f[5] != right)
        return "topic, pair or sentences differ from the schedule";
    if (f[6] == ResultsColumns::kLeft && f[7] == left) {
        row.sideA = 1;
    } else if (f[6] == ResultsColumns::kRight && f[7] == right) {
        row.sideB = 1;
    } else {
        return "response and chosen_id are not one side of the pair";
    }
    if (f[8] != ResultsColumns::kMissing) {
        row.shownTimeOfDay = LocalClock::ParseTimeOfDay(f[8]);
        if (!row.shownTimeOfDay) return "shown_at is not a time";
    }
    if (!IsSeconds(f[9]) || !IsSeconds(f[10])) return "onset or response_time is not a time";
    if (checked) {
        const std::string_view last = f.back();
        const size_t bodyEnd = static_cast<size_t>(last.data() - f.front().data()) - 1;
        const std::string_view body(f.front().data(), bodyEnd);
        if (last != RowCheck::Of(sidecar.examinationId, body)) return "row_check does not match";
    }
    for (size_t i = 0; i < kDataFields; ++i) row.fields.emplace_back(f[i]);
    return {};
}
}  // namespace

ExaminationRows ExaminationRows::Read(std::string_view table, const Sidecar& sidecar) {
    ExaminationRows result;
    const size_t headerEnd = table.find('\n');
    if (headerEnd == std::string_view::npos) return result;
    const std::string_view line = table.substr(0, headerEnd + 1);
    if (line == ResultsColumns::HeaderLine()) {
        result.checked = true;
    } else if (line != ResultsColumns::UncheckedHeaderLine()) {
        return result;
    }
    result.readable = true;
    table.remove_prefix(headerEnd + 1);
    int lineNumber = 1;
    while (!table.empty()) {
        ++lineNumber;
        const size_t end = table.find('\n');
        const std::string_view text = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        std::string fault;
        Row row;
        if (end == std::string_view::npos)
            fault = "the line has no end (a write cut short)";
        else if (result.damagedLines > 0)
            fault = "after a damaged line";
        else
            fault = Fault(FieldText::Split(text), result.rows.size(), sidecar, result.checked, row);
        if (fault.empty()) {
            result.rows.push_back(std::move(row));
            continue;
        }
        if (result.damagedLines++ == 0) {
            result.firstDamagedLine = lineNumber;
            result.firstDamage = fault;
        }
    }
    return result;
}

ResponseRecord ExaminationRows::Record() const {
    ResponseRecord record;
    for (const Row& row : rows) {
        record.Answers[static_cast<size_t>(ResponseRecord::AnswerIndex(row.topic, row.pair, 1))] = row.sideA;
        record.Answers[static_cast<size_t>(ResponseRecord::AnswerIndex(row.topic, row.pair, 2))] = row.sideB;
        if (row.shownTimeOfDay)
            record.Times[static_cast<size_t>(ResponseRecord::PairIndex(row.topic, row.pair))] = *row.shownTimeOfDay;
    }
    const int next = static_cast<int>(rows.size());
    record.TopicNo = next / ResponseRecord::kPairs + 1;
    record.ItemNo = next % ResponseRecord::kPairs + 1;
    if (next >= ResponseRecord::kShownPairs) {
        record.TopicNo = ResponseRecord::kPastLastTopic;
        record.ItemNo = ResponseRecord::kPastLastPair;
    }
    return record;
}

}  // namespace kolt
