#include "ResponseRecord.h"

namespace kolt {

void ResponseRecord::Reset() {
    ItemNo = 0;
    TopicNo = 1;
    Answers.fill(0);
    Times.fill(0.0);
}

void ResponseRecord::RecordChoice(int32_t sideA, int32_t sideB) {
    // Past the last pair (kPastLastPair, kPastLastTopic) there is no slot to write:
    // a stray tick there must not reach beyond the table.
    if (!OnPair()) return;
    Answers[AnswerIndex(TopicNo, ItemNo, 1)] = sideA;
    Answers[AnswerIndex(TopicNo, ItemNo, 2)] = sideB;
}

void ResponseRecord::RecordShowing(double timeOfDay) {
    if (!OnPair()) return;
    Times[PairIndex(TopicNo, ItemNo)] = timeOfDay;
}

void ResponseRecord::RecordFinish(double timeOfDay) { Times[kShownPairs] = timeOfDay; }

}  // namespace kolt
