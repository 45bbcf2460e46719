#include "RecordInvariants.h"

#include <algorithm>
#include <sstream>

namespace kolt::test {

namespace {
std::string PairName(int index) { return std::to_string(index / 36 + 1) + "." + std::to_string(index % 36 + 1); }

bool AllowedStateChange(int32_t from, int32_t to) {
    return from == to || (from == 0 && to == 1) || (from == 1 && to == 2) || (from == 2 && to == 4) ||
           (from == 4 && to == 2);
}
}  // namespace

bool RecordInvariants::Pristine(const ResponseRecord& r) {
    return r.ItemNo == 0 && r.TopicNo == 1 &&
           std::all_of(r.Answers.begin(), r.Answers.end(), [](int32_t a) { return a == 0; }) &&
           std::all_of(r.Times.begin(), r.Times.end(), [](double t) { return t == 0.0; });
}

void RecordInvariants::Restart() {
    touched_.clear();
    lastShown_ = -1;
}

std::string RecordInvariants::CheckCounters(const RecordStep& s) const {
    std::ostringstream out;
    const ResponseRecord& r = s.after;
    const int32_t state = s.stateAfter;
    if (state != 0 && state != 1 && state != 2 && state != 4) return "ScreenState " + std::to_string(state);
    if (!AllowedStateChange(s.stateBefore, state))
        return "ScreenState " + std::to_string(s.stateBefore) + " -> " + std::to_string(state);
    if (r.ItemNo < 0 || r.ItemNo > 37 || r.TopicNo < 1 || r.TopicNo > 4) {
        out << "ItemNo " << r.ItemNo << " TopicNo " << r.TopicNo;
        return out.str();
    }
    if ((r.ItemNo == 37) != (r.TopicNo == 4) || (state == 4 && r.ItemNo != 37)) {
        out << "state " << state << " with ItemNo " << r.ItemNo << " TopicNo " << r.TopicNo;
        return out.str();
    }
    if (s.tagA < 0 || s.tagA > 1 || s.tagB < 0 || s.tagB > 1 || s.tagA + s.tagB > 1) {
        out << "box flags " << s.tagA << ", " << s.tagB;
        return out.str();
    }
    if (s.reset && (!Pristine(r))) return "accepted registration left old values in the record";
    return {};
}

std::string RecordInvariants::CheckAnswers(const RecordStep& s) const {
    std::ostringstream out;
    const ResponseRecord &r = s.after, &b = s.before;
    const bool choiceOnPair = s.choice && OnPair(b);
    const int current = choiceOnPair ? ResponseRecord::PairIndex(b.TopicNo, b.ItemNo) : -1;
    for (int p = 0; p < ResponseRecord::kShownPairs; ++p) {
        const int32_t x = r.Answers[2 * p], y = r.Answers[2 * p + 1];
        const bool changed = x != b.Answers[2 * p] || y != b.Answers[2 * p + 1];
        if (changed && p != current) {
            out << "Answers of pair " << PairName(p) << " written at ItemNo " << b.ItemNo << " TopicNo " << b.TopicNo
                << (s.choice ? " by a tick" : " without a tick");
            return out.str();
        }
        const bool touched = touched_.count(p) || p == current;
        if (x < 0 || x > 1 || y < 0 || y > 1 || x + y != (touched ? 1 : 0)) {
            out << "pair " << PairName(p) << " holds (" << x << ", " << y << ")"
                << (touched ? " though ticked" : " though never ticked");
            return out.str();
        }
    }
    if (choiceOnPair && (r.Answers[2 * current] != s.tagA || r.Answers[2 * current + 1] != s.tagB))
        return "recorded choice differs from the boxes on screen";
    return {};
}

std::string RecordInvariants::CheckTimes(const RecordStep& s) const {
    const ResponseRecord &r = s.after, &b = s.before;
    if (s.showings > 1) return "several pairs shown by one event";
    const int shown = s.showings ? ResponseRecord::PairIndex(r.TopicNo, r.ItemNo) : -1;
    if (s.showings && !OnPair(r)) return "a pair shown while ItemNo is " + std::to_string(r.ItemNo);
    for (int p = 0; p < ResponseRecord::kShownPairs; ++p) {
        const bool changed = r.Times[p] != b.Times[p];
        if (changed != (p == shown) || (changed && r.Times[p] != s.lastTime))
            return "show time of pair " + PairName(p) + (changed ? " written without showing it" : " not written when shown");
    }
    // Every pair once, in order, from the first to the last.
    if (s.showings && shown != lastShown_ + 1)
        return "pair " + PairName(shown) + " shown after " + (lastShown_ < 0 ? "none" : PairName(lastShown_));
    const bool finishWritten = r.FinishTime() != b.FinishTime();
    if (s.finished != finishWritten || (s.finished && r.FinishTime() != s.lastTime))
        return s.finished ? "finish page without its time" : "finish time written off the finish page";
    if (s.finished && lastShown_ != ResponseRecord::kShownPairs - 1)
        return "finish page after pair " + (lastShown_ < 0 ? "none" : PairName(lastShown_));
    return {};
}

std::string RecordInvariants::Check(const RecordStep& s) {
    std::string problem = CheckCounters(s);
    if (problem.empty() && !s.reset) problem = CheckAnswers(s);
    if (problem.empty() && !s.reset) problem = CheckTimes(s);
    if (!problem.empty()) return problem;

    if (s.reset) {
        Restart();
    } else {
        if (s.choice && OnPair(s.before))
            touched_.insert(ResponseRecord::PairIndex(s.before.TopicNo, s.before.ItemNo));
        if (s.showings) ++lastShown_;
    }
    return {};
}

}  // namespace kolt::test
