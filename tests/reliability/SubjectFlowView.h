#pragma once
// The recording view with the two things a random session needs on top:
// a clock that never returns the same time twice, so every write of a time
// can be traced to one reading, and the birth-date field's own check, which
// refuses to let the focus leave while the field holds an impossible date.

#include <stdexcept>

#include "RecordingFlowView.h"

namespace kolt::test {

// What the date field reports when the focus tries to leave an invalid date.
class InvalidDateError : public std::runtime_error {
public:
    InvalidDateError() : std::runtime_error("is not a valid date") {}
};

class SubjectFlowView : public RecordingFlowView {
public:
    enum class DateKind { Blank, Invalid, Past, Today, Future };

    void GiveFocus(FlowElement e) override;
    double TimeOfDay() override;

    // The subject types into the date field (it takes the focus).
    void EnterDate(DateKind kind);
    // The subject moves the focus by clicking or tabbing; false when the
    // date field's check keeps it (the error box has been shown).
    bool MoveFocusTo(FlowElement e);

    bool dateInvalid = false;
    double lastTime = 0.0;
    long dateErrors = 0;

private:
    bool LeavingInvalidDate(FlowElement target) const;
    long ticks_ = 0;
};

}  // namespace kolt::test
