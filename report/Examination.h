#pragma once
// What the report knows of one examination after reading its two files:
// who, where, when, how it ended, and the answers of each topic.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PreferencePattern.h"
#include "Problem.h"
#include "QuestionnaireShape.h"

namespace kolt::report {

inline constexpr int kTopics = QuestionnaireShape::kTopics;
inline constexpr int kPairsPerTopic = QuestionnaireShape::kPairsPerTopic;
inline constexpr int kSentencesPerTopic = QuestionnaireShape::kSentencesPerTopic;

// How the examination ended. Interrupted: the sidecar still says "in
// progress" (the program was killed or the machine went down). Damaged: the
// files cannot be trusted as written (unreadable sidecar, unknown status, a
// rows file that cannot be read, or "complete" with pairs missing).
enum class ExaminationStatus { Complete, Restarted, Closed, Interrupted, Damaged };

std::string_view StatusName(ExaminationStatus status);

struct TopicAnswers {
    static_assert(kPairsPerTopic < 64, "a topic's pairs are the bits of one word");
    static constexpr uint64_t kAllPairs = (uint64_t{1} << kPairsPerTopic) - 1;

    uint64_t answered = 0;  // bit left * sentences per side + right: that pair has a valid row
    PreferencePattern pattern;
    std::optional<double> medianResponseTime;  // seconds, over the valid rows

    bool Complete() const { return answered == kAllPairs; }
    int AnsweredPairs() const;
};

struct Examination {
    std::string file;  // the sidecar, relative to the folder read, '/' separated
    std::string examinationId;
    std::string participant;
    std::string workstation;
    std::string started;
    std::string finished;
    std::string sex;
    std::string education;
    std::string birthDate;
    ExaminationStatus status = ExaminationStatus::Damaged;
    // The ses- label of the sidecar's file name: what the rows' checks are
    // verified against when the sidecar gives no examination id (damaged).
    std::string idFromName;
    int resumed = 0;  // times it was taken up again after an interruption: one examination all the same
    int content = -1;  // index in the ContentCatalogue, -1 when the sidecar gave no texts

    int rows = 0;                    // valid rows kept
    int tornRows = 0;                // dropped: cut short or with the wrong number of fields
    int wrongRows = 0;               // dropped: values that contradict the format or the schedule
    int duplicateRows = 0;           // dropped: a pair already answered earlier in the file
    std::vector<std::string> notes;  // what is wrong with the files as a whole
    std::string copyOf;              // set when another file holds the same examination and counts instead

    std::array<TopicAnswers, kTopics> topics;

    int AnsweredPairs() const;
};

}  // namespace kolt::report
