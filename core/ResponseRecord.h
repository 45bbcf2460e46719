#pragma once
// Where the subject is in the questionnaire and what was answered when:
// one subject's examination, held in memory only.

#include <array>
#include <cstdint>

#include "QuestionnaireShape.h"

namespace kolt {

class ResponseRecord {
public:
    static constexpr int kTopics = QuestionnaireShape::kTopics;
    static constexpr int kPairs = QuestionnaireShape::kPairsPerTopic;
    static constexpr int kShownPairs = QuestionnaireShape::kTrials;
    // Where ItemNo and TopicNo stand once the last pair of the last topic is left.
    static constexpr int kPastLastPair = kPairs + 1;
    static constexpr int kPastLastTopic = kTopics + 1;

    int32_t ItemNo = 0;   // 0 try-out, 1..kPairs pair on screen, kPastLastPair past the last
    int32_t TopicNo = 1;  // 1..kTopics, kPastLastTopic once the last topic is done
    // [topic][pair][side] topic-major, side 1 = A, 2 = B; 1 = ticked.
    std::array<int32_t, kShownPairs * 2> Answers{};
    // The show times of every pair followed directly by the finish time: one block
    // that is cleared as a whole.
    std::array<double, kShownPairs + 1> Times{};

    void Reset();
    // Both flags of the current pair; only while 1 <= ItemNo <= kPairs.
    void RecordChoice(int32_t sideA, int32_t sideB);
    void RecordShowing(double timeOfDay);
    void RecordFinish(double timeOfDay);

    int32_t Answer(int topic, int pair, int side) const { return Answers[AnswerIndex(topic, pair, side)]; }
    double ShowTime(int topic, int pair) const { return Times[PairIndex(topic, pair)]; }
    double FinishTime() const { return Times[kShownPairs]; }

    static constexpr int PairIndex(int topic, int pair) { return QuestionnaireShape::TrialIndex(topic, pair); }
    static constexpr int AnswerIndex(int topic, int pair, int side) {
        return PairIndex(topic, pair) * 2 + (side - 1);
    }

private:
    bool OnPair() const { return TopicNo >= 1 && TopicNo <= kTopics && ItemNo >= 1 && ItemNo <= kPairs; }
};

}  // namespace kolt
