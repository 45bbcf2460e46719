#pragma once
// The JSON file beside an examination's table: who was examined, when, on
// which workstation, how it ended, and the exact texts the ids of the table
// stand for. Readers ignore keys they do not know.

#include <optional>
#include <string>

namespace kolt {

struct Sidecar {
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

    static constexpr const char* kInProgress = "in progress";
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kRestarted = "restarted";
    static constexpr const char* kClosed = "closed";

    std::string Json() const;
    // A JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
    static std::string Quote(const std::string& text);
    // Every byte of text belongs to a well-formed UTF-8 sequence.
    static bool IsUtf8(const std::string& text);
};

}  // namespace kolt
