#pragma once
// What the questionnaire flow tells whoever watches an examination from
// outside it (the results journal): the moments a record is made of. The
// flow calls these after the step they report and never looks at the answer;
// an observer must not throw and must not call back into the flow.

#include <cstdint>
#include <string>

namespace kolt {

// The registration the Enter action accepted, all of it, as the flow read it
// from the registration panel.
struct AcceptedRegistration {
    std::string code;           // the text of EditUser, as it stands
    std::string surname;        // the text of EditPassword, as it stands
    double birthDay = 0;        // the date read from DateEdit; 0 for a blank or invalid field
    std::string sex;            // the chosen item of rgSex
    std::string education;      // the chosen item of rgEducation
    std::string birthDateText;  // the text of DateEdit, as it stands
};

class FlowObserver {
public:
    virtual ~FlowObserver() = default;

    // The record was reset for a new examination (also when one was running).
    virtual void RegistrationAccepted(const AcceptedRegistration& registration) noexcept = 0;
    // Pair `pair` of `topic` was put on screen; timeOfDay is the value the
    // record keeps as its showing time.
    virtual void PairShown(int32_t topic, int32_t pair, double timeOfDay) noexcept = 0;
    // The Continue action is leaving pair `pair` of `topic`, whose boxes hold
    // these flags (1 ticked) at that moment.
    virtual void PairLeft(int32_t topic, int32_t pair, int32_t sideA, int32_t sideB) noexcept = 0;
    // The finish page was reached; timeOfDay is the record's finish time.
    virtual void Finished(double timeOfDay) noexcept = 0;
    // The main window is closing.
    virtual void WindowClosing() noexcept = 0;
};

}  // namespace kolt
