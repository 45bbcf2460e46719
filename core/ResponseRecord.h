#pragma once
// Where the subject is in the questionnaire and what was answered when:
// one subject's examination, held in memory only.

#include <array>
#include <cstdint>

namespace kolt {

class ResponseRecord {
public:
    static constexpr int kTopics = 3;
    static constexpr int kPairs = 36;
    static constexpr int kShownPairs = kTopics * kPairs;

    int32_t ItemNo = 0;   // 0 try-out, 1..36 pair on screen, 37 past the last
    int32_t TopicNo = 1;  // 1..3, 4 once the last topic is done
    // [topic][pair][side] topic-major, side 1 = A, 2 = B; 1 = ticked.
    std::array<int32_t, kShownPairs * 2> Answers{};
    // The 108 show times followed directly by the finish time: one block
    // that is cleared as a whole.
    std::array<double, kShownPairs + 1> Times{};

    void Reset();
    // Both flags of the current pair; only while 1 <= ItemNo <= 36.
    void RecordChoice(int32_t sideA, int32_t sideB);
    void RecordShowing(double timeOfDay);
    void RecordFinish(double timeOfDay);

    int32_t Answer(int topic, int pair, int side) const { return Answers[AnswerIndex(topic, pair, side)]; }
    double ShowTime(int topic, int pair) const { return Times[PairIndex(topic, pair)]; }
    double FinishTime() const { return Times[kShownPairs]; }

    static constexpr int PairIndex(int topic, int pair) { return (topic - 1) * kPairs + (pair - 1); }
    static constexpr int AnswerIndex(int topic, int pair, int side) {
        return PairIndex(topic, pair) * 2 + (side - 1);
    }

private:
    bool OnPair() const { return TopicNo >= 1 && TopicNo <= kTopics && ItemNo >= 1 && ItemNo <= kPairs; }
};

}  // namespace kolt
