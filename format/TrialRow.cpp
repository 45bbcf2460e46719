#include "TrialRow.h"

#include <iterator>

#include "FieldText.h"
#include "Resource.h"
#include "ResultsColumns.h"
#include "RowCheck.h"

namespace kolt {

std::string TrialRow::CheckedLine(std::string_view examinationId, std::string_view body) {
    std::string line(body);
    line += '\t';
    line += RowCheck::Of(examinationId, body);
    return line + '\n';
}

std::string TrialRow::Body() const {
    using C = ResultsColumns;
    const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
    const std::string leftId = C::SentenceId(C::kLeftSide, scheduled.left);
    const std::string rightId = C::SentenceId(C::kRightSide, scheduled.right);
    std::string response(C::kMissing), chosen(C::kMissing);
    if (sideA == 1 && sideB == 0) {
        response = C::kLeft;
        chosen = leftId;
    } else if (sideA == 0 && sideB == 1) {
        response = C::kRight;
        chosen = rightId;
    }
    const auto seconds = [](const std::optional<long long>& ms) {
        return ms ? C::Seconds(*ms) : std::string(C::kMissing);
    };
    const std::string fields[] = {
        FieldText::Escape(participant),
        std::to_string(QuestionnaireShape::TrialIndex(topic, pair)),
        std::to_string(topic),
        std::to_string(pair),
        leftId,
        rightId,
        response,
        chosen,
        shownAt.empty() ? std::string(C::kMissing) : shownAt,
        seconds(onsetMs),
        seconds(responseTimeMs),
    };
    static_assert(std::size(fields) + 1 == C::kCount, "every column but the check");
    std::string line = fields[0];
    for (size_t i = 1; i < std::size(fields); ++i) line += '\t' + fields[i];
    return line;
}

}  // namespace kolt
