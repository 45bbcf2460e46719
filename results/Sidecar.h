#pragma once
// The JSON file beside an examination's table: who was examined, when, on
// which workstation, how it ended, and the exact texts the ids of the table
// stand for. Readers ignore keys they do not know.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolt {

struct Sidecar {
    static constexpr const char* kQuestionnaire = "KOLT-VIR v.1.01";
    std::string questionnaire = kQuestionnaire;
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

    std::string Json() const;
    // A sidecar's text read back; nothing when it is not JSON, not an object
    // or lacks a key the program always writes. Keys it does not know are ignored.
    static std::optional<Sidecar> Parse(std::string_view json);
    // A JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
    static std::string Quote(const std::string& text);
};

}  // namespace kolt
