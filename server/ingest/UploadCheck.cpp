#include "UploadCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "QuestionnaireShape.h"
#include "ResultsColumns.h"
#include "RowCheck.h"
#include "RowColumns.h"
#include "Sidecar.h"

namespace kolt::server {

namespace {

constexpr int kTrials = QuestionnaireShape::kTrials;
constexpr int kPairs = QuestionnaireShape::kPairsPerTopic;

bool IsLabel(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// "sub-<label>_ses-<id>_task-kolt" with the sidecar's id.
bool StemNames(std::string_view stem, std::string_view examinationId) {
    constexpr std::string_view kSub = "sub-", kSes = "_ses-", kTask = "_task-kolt";
    if (!stem.starts_with(kSub) || !stem.ends_with(kTask)) return false;
    stem.remove_prefix(kSub.size());
    stem.remove_suffix(kTask.size());
    const size_t ses = stem.find(kSes);
    return ses != std::string_view::npos && IsLabel(stem.substr(0, ses)) && IsLabel(examinationId) &&
           stem.substr(ses + kSes.size()) == examinationId;
}

// Seconds with three decimals, as the journal writes them.
bool IsSeconds(const std::string& text) {
    double seconds = 0;
    return ResultsColumns::ParseSeconds(text, &seconds);
}

bool IsStatus(std::string_view status) {
    constexpr std::array<std::string_view, 4> kStatuses = {Sidecar::kInProgress, Sidecar::kComplete,
                                                           Sidecar::kRestarted, Sidecar::kClosed};
    return std::find(kStatuses.begin(), kStatuses.end(), status) != kStatuses.end();
}

}  // namespace

std::optional<std::string> UploadCheck::CheckRow(const UploadedExamination& examination, const UploadedRow& row) {
    const std::string which = "row " + std::to_string(row.trialIndex) + ": ";
    if (row.trialIndex < 0 || row.trialIndex >= kTrials)
        return which + "trial_index out of 0.." + std::to_string(kTrials - 1);
    if (row.line.find_first_of("\r\n") != std::string::npos) return which + "a line end inside the line";
    const std::optional<RowColumns> columns = RowColumns::Parse(row.line);
    if (!columns) return which + "not a row of the journal's columns";
    if (columns->trialIndex != row.trialIndex) return which + "the line's trial_index differs";
    if (QuestionnaireShape::TrialIndex(columns->topic, columns->pairNumber) != row.trialIndex ||
        columns->pairNumber < 1 || columns->pairNumber > kPairs)
        return which + "topic or pair_number does not match trial_index";
    if (columns->participant != examination.participant) return which + "participant differs from the sidecar's code";
    for (const auto& seconds : {columns->onset, columns->responseTime})
        if (seconds && !IsSeconds(*seconds)) return which + "onset or response_time is not seconds";
    if (columns->shownAt && !ResultsColumns::IsLocalDateTime(*columns->shownAt))
        return which + "shown_at is not a local date-time";
    const bool checkedTable = examination.header == RowColumns::Header();
    if (columns->rowCheck.has_value() != checkedTable) return which + "not as many fields as the header";
    if (columns->rowCheck &&
        *columns->rowCheck != RowCheck::Of(examination.examinationId, std::string_view(row.line).substr(0, row.line.rfind('\t'))))
        return which + "row_check does not match: not this examination's row as written";
    return std::nullopt;
}

std::optional<std::string> UploadCheck::Check(UploadedExamination& examination) {
    if (!StemNames(examination.stem, examination.examinationId))
        return "the stem does not name the sidecar's examination_id";
    if (!IsStatus(examination.status)) return "unknown status";
    if (examination.header != RowColumns::Header() && examination.header != RowColumns::UncheckedHeader())
        return "the header is not the journal's";
    auto& rows = examination.rows;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const UploadedRow& a, const UploadedRow& b) { return a.trialIndex < b.trialIndex; });
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].trialIndex == rows[i - 1].trialIndex && rows[i].line != rows[i - 1].line)
            return "row " + std::to_string(rows[i].trialIndex) + ": sent twice with different lines";
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const UploadedRow& a, const UploadedRow& b) { return a.trialIndex == b.trialIndex; }),
               rows.end());
    for (const UploadedRow& row : rows)
        if (auto fault = CheckRow(examination, row)) return fault;
    return std::nullopt;
}

}  // namespace kolt::server
