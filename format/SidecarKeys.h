#pragma once
// The keys of the JSON file beside an examination's table (Sidecar). Readers
// look for these keys and ignore any others.

#include <string_view>

namespace kolt::SidecarKeys {

inline constexpr std::string_view kTaskName = "TaskName";
inline constexpr std::string_view kTaskDescription = "TaskDescription";
inline constexpr std::string_view kQuestionnaire = "questionnaire";
inline constexpr std::string_view kProgramVersion = "program_version";
inline constexpr std::string_view kExaminationId = "examination_id";
inline constexpr std::string_view kWorkstation = "workstation";
inline constexpr std::string_view kUtcOffset = "utc_offset";
inline constexpr std::string_view kRegistration = "registration";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kSurnameInitials = "surname_initials";
inline constexpr std::string_view kSex = "sex";
inline constexpr std::string_view kEducation = "education";
inline constexpr std::string_view kBirthDate = "birth_date";
inline constexpr std::string_view kBirthDateText = "birth_date_text";
inline constexpr std::string_view kStarted = "started";
inline constexpr std::string_view kFinished = "finished";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kPairsPerTopic = "pairs_per_topic";
inline constexpr std::string_view kTopics = "topics";
inline constexpr std::string_view kTopic = "topic";
inline constexpr std::string_view kLabel = "label";
inline constexpr std::string_view kSentences = "sentences";
inline constexpr std::string_view kColumns = "columns";
inline constexpr std::string_view kDescription = "Description";
inline constexpr std::string_view kUnits = "Units";
inline constexpr std::string_view kResumed = "resumed";
inline constexpr std::string_view kAt = "at";
inline constexpr std::string_view kAnswersBefore = "answers_before";
inline constexpr std::string_view kInterruption = "interruption";
inline constexpr std::string_view kInterruptedAt = "interrupted_at";

}  // namespace kolt::SidecarKeys
