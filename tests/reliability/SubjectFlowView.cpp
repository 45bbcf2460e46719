#include "SubjectFlowView.h"

namespace kolt::test {

namespace {
constexpr double kMillisecondsPerDay = 86'400'000.0;
}

bool SubjectFlowView::LeavingInvalidDate(FlowElement target) const {
    return focused == FlowElement::DateEdit && target != FlowElement::DateEdit && dateInvalid;
}

void SubjectFlowView::GiveFocus(FlowElement e) {
    // A hidden target fails before the focus moves, so the date field is
    // only checked when the focus could really leave it.
    if (IsShown(e) && !disabled.count(e) && LeavingInvalidDate(e)) {
        calls.push_back("GiveFocus " + std::string(ElementName(e)));
        ++dateErrors;
        throw InvalidDateError();
    }
    RecordingFlowView::GiveFocus(e);
}

double SubjectFlowView::TimeOfDay() {
    ++ticks_;
    lastTime = static_cast<double>(ticks_ % 86'399'999 + 1) / kMillisecondsPerDay;
    return lastTime;
}

void SubjectFlowView::EnterDate(DateKind kind) {
    dateInvalid = kind == DateKind::Invalid;
    switch (kind) {
        case DateKind::Blank:
        case DateKind::Invalid: birthDate = 0.0; break;
        case DateKind::Past: birthDate = today - 1.0 - static_cast<double>(ticks_ % 30000); break;
        case DateKind::Today: birthDate = today; break;
        case DateKind::Future: birthDate = today + 1.0; break;
    }
}

bool SubjectFlowView::MoveFocusTo(FlowElement e) {
    if (LeavingInvalidDate(e)) {
        ++dateErrors;
        return false;
    }
    focused = e;
    return true;
}

}  // namespace kolt::test
