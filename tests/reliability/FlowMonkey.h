#pragma once
// Drives the questionnaire flow with a random stream of the events a subject
// or an operator could really produce on the screen the flow has built, and
// checks the record's and the screen's invariants after every one of them.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QuestionnaireFlow.h"
#include "RecordInvariants.h"
#include "SubjectFlowView.h"

namespace kolt::test {

class FlowMonkey {
public:
    enum class Event {
        OpenAbout,      // system-menu command 1025
        CloseAbout,     // the About box's close button
        AboutOk,        // OK, or Enter inside the About box
        ClickEnter,
        ClickExit,
        ClickContinue,
        ClickA,
        ClickB,
        KeyEnter,
        KeyEscape,
        KeyOther,
        TabToButton,
        TypeCode,
        TypeSurname,
        TypeDate,
        CloseBox,       // close box or Alt+F4
        Count
    };

    struct Stats {
        long steps = 0;
        long runs = 0;          // program starts
        long finishes = 0;      // finish pages reached
        long focusErrors = 0;   // error boxes for a hidden control
        long dateErrors = 0;    // error boxes from the date field's check
        long resets = 0;        // registrations accepted
        std::array<long, static_cast<size_t>(Event::Count)> events{};
    };

    explicit FlowMonkey(uint64_t seed);

    // Runs that many events; stops at the first broken invariant and
    // describes it, with the events that led there, in *failure.
    bool Run(long steps, std::string* failure);
    const Stats& stats() const { return stats_; }
    static const char* Name(Event e);

private:
    struct Snapshot {
        int32_t state;
        ResponseRecord record;
    };

    void StartProgram();
    Event Pick();
    void Perform(Event e);
    void PressEnter();
    void ClickButton(FlowElement button, void (QuestionnaireFlow::*handler)());
    std::string Check(const Snapshot& before, Event e, const std::vector<std::string>& calls);

    bool Clickable(FlowElement e) const;

    std::mt19937_64 random_;
    std::unique_ptr<SubjectFlowView> view_;
    std::unique_ptr<QuestionnaireFlow> flow_;
    RecordInvariants invariants_;
    std::vector<Event> trail_;
    Stats stats_;
};

}  // namespace kolt::test
