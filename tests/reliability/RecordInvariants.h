#pragma once
// The rules the examination's record keeps from one event to the next,
// whatever the event was: counters in range, one flag per ticked pair and
// none on the others, flags written only for the pair on screen, one show
// time per showing, every pair shown once and in order. It remembers what
// it has seen since the last reset, so it is fed every event in turn.

#include <cstdint>
#include <set>
#include <string>

#include "ResponseRecord.h"

namespace kolt::test {

// One event as seen from outside the flow.
struct RecordStep {
    int32_t stateBefore = 0, stateAfter = 0;
    ResponseRecord before, after;
    int32_t tagA = 0, tagB = 0;  // the boxes' flags afterwards
    bool choice = false;         // a click on a choice box
    bool reset = false;          // a registration was accepted
    int showings = 0;            // real pairs put on screen
    bool finished = false;       // the finish page was reached
    double lastTime = 0.0;       // the clock's last reading
};

class RecordInvariants {
public:
    // Empty when every rule holds, else the first one broken.
    std::string Check(const RecordStep& step);
    // The program started afresh with a zeroed record.
    void Restart();

    static bool Pristine(const ResponseRecord& record);

private:
    std::string CheckCounters(const RecordStep& step) const;
    std::string CheckAnswers(const RecordStep& step) const;
    std::string CheckTimes(const RecordStep& step) const;
    static bool OnPair(const ResponseRecord& r) { return r.ItemNo >= 1 && r.ItemNo <= 36 && r.TopicNo <= 3; }

    std::set<int> touched_;  // pair indices ticked since the last reset
    int lastShown_ = -1;     // pair index last put on screen since the last reset
};

}  // namespace kolt::test
