#pragma once
// The JSON file beside an examination's table: who was examined, when, on
// which workstation, how it ended, and the exact texts the ids of the table
// stand for. Written by the journal and the sample generator, read back by
// the report; readers ignore keys they do not know.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolt {

class JsonValue;

struct Sidecar {
    // The questionnaire as read back; the journal writes the program's own.
    std::string questionnaire;
    std::string examinationId;
    std::string workstation;
    std::string utcOffset;  // "+03:00"
    // The registration as entered.
    std::string code, surnameInitials, sex, education;
    std::optional<std::string> birthDate;  // "YYYY-MM-DD"; none for a blank or invalid field
    std::string birthDateText;
    std::string started;                 // local, with milliseconds and the offset
    std::optional<std::string> finished;
    std::string status = kInProgress;
    // Each time the examination was taken up again after an interruption.
    struct Resumption {
        std::string at;                      // local, with milliseconds and the offset
        int answersBefore = 0;               // rows the table held whole
        std::string interruption;            // how the earlier part ended, as far as known
        std::optional<std::string> endedAt;  // when, where the sidecar said so
    };
    std::vector<Resumption> resumed;

    static constexpr const char* kInProgress = "in progress";
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kRestarted = "restarted";
    static constexpr const char* kClosed = "closed";
    // The interruptions the sidecar can tell apart.
    static constexpr const char* kInterruptedClosed = "window closed";
    static constexpr const char* kInterruptedUnknown = "program ended without closing (killed, crashed or power lost)";

    // The whole file: these values, the questionnaire's content and the columns.
    std::string Json() const;

    // The values back from a parsed sidecar (ParseJson), as it holds them:
    // bytes that were not UTF-8 are U+FFFD there. A key that is missing or
    // of another kind leaves its value empty (status too) or unset.
    static Sidecar FromJson(const JsonValue& document);
    // A sidecar's text read back: nothing when it is not a JSON object or
    // lacks a value the journal always writes (a sidecar not whole).
    static std::optional<Sidecar> Parse(std::string_view json);
};

}  // namespace kolt
