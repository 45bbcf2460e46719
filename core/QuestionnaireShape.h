#pragma once
// The questionnaire's shape, read off its content table: how many topics,
// pairs per topic and sentences per side, and where a pair stands in the
// run of all trials. Every count, bound and index elsewhere derives from
// these, so that changing the content changes nothing else by hand.

#include <iterator>

#include "QuestionnaireContent.h"

namespace kolt {

struct QuestionnaireShape {
    static constexpr int kTopics = static_cast<int>(std::size(QuestionnaireContent::kTopicTexts));
    static constexpr int kSentencesPerSide = QuestionnaireContent::kSentencesPerSide;
    static constexpr int kSentencesPerTopic = 2 * kSentencesPerSide;
    static constexpr int kPairsPerTopic = static_cast<int>(std::size(QuestionnaireContent::kSchedule));
    static constexpr int kTrials = kTopics * kPairsPerTopic;

    // The trial's place in the run, 0 to kTrials - 1: topic-major, then pair (both from 1).
    static constexpr int TrialIndex(int topic, int pair) { return (topic - 1) * kPairsPerTopic + (pair - 1); }
};

static_assert(QuestionnaireShape::kTopics >= 1);
static_assert(QuestionnaireShape::kPairsPerTopic ==
                  QuestionnaireShape::kSentencesPerSide * QuestionnaireShape::kSentencesPerSide,
              "every left sentence meets every right one exactly once");

}  // namespace kolt
