#include "TrialRow.h"

#include <iterator>

#include "Resource.h"
#include "RowCheck.h"

namespace kolt {

std::string TrialRow::UncheckedHeaderLine() {
    std::string line;
    for (std::string_view column : kColumns) {
        if (!line.empty()) line += '\t';
        line += column;
    }
    return line + '\n';
}

std::string TrialRow::HeaderLine() {
    std::string line = UncheckedHeaderLine();
    line.pop_back();
    line += '\t';
    line += RowCheck::kColumn;
    return line + '\n';
}

std::string TrialRow::CheckedLine(std::string_view examinationId, std::string_view body) {
    std::string line(body);
    line += '\t';
    line += RowCheck::Of(examinationId, body);
    return line + '\n';
}

std::string TrialRow::EscapeField(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            case '\\': escaped += "\\\\"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

std::string TrialRow::UnescapeField(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        switch (text[++i]) {
            case 't': plain += '\t'; break;
            case 'r': plain += '\r'; break;
            case 'n': plain += '\n'; break;
            default: plain += text[i]; break;
        }
    }
    return plain;
}

std::string TrialRow::Seconds(long long milliseconds) {
    const bool negative = milliseconds < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(milliseconds) : static_cast<unsigned long long>(milliseconds);
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    std::string seconds(negative ? "-" : "");
    seconds += std::to_string(magnitude / 1000);
    seconds += '.';
    seconds += fraction;
    return seconds;
}

std::string TrialRow::JoinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += '\t';
        line += field;
    }
    return line + '\n';
}

std::string TrialRow::Body() const {
    const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
    const std::string leftId = std::string(1, 'L') += std::to_string(scheduled.left);
    const std::string rightId = std::string(1, 'R') += std::to_string(scheduled.right);
    std::string response(kMissing), chosen(kMissing);
    if (sideA == 1 && sideB == 0) {
        response = "left";
        chosen = leftId;
    } else if (sideA == 0 && sideB == 1) {
        response = "right";
        chosen = rightId;
    }
    const std::string fields[] = {
        EscapeField(participant),
        std::to_string((topic - 1) * Resource::kPairs + (pair - 1)),
        std::to_string(topic),
        std::to_string(pair),
        leftId,
        rightId,
        response,
        chosen,
        shownAt.empty() ? std::string(kMissing) : shownAt,
        onsetMs ? Seconds(*onsetMs) : std::string(kMissing),
        responseTimeMs ? Seconds(*responseTimeMs) : std::string(kMissing),
    };
    std::string line = fields[0];
    for (size_t i = 1; i < std::size(fields); ++i) line += '\t' + fields[i];
    return line;
}

}  // namespace kolt
