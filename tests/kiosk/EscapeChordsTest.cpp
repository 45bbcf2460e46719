// Which key events the kiosk's keyboard lock swallows: the ways out to the
// rest of Windows, and nothing the questionnaire needs (plain Esc, Tab,
// Alt+F4 for the restart, the operator's Ctrl+Alt+Shift+End).
#include <gtest/gtest.h>

#include <vector>

#include "EscapeChords.h"

namespace {

using kolt::EscapeChords;

struct Case {
    const char* what;
    EscapeChords::Event event;
    bool swallowed;
};

TEST(EscapeChords, SwallowsTheWaysOutAndNothingElse) {
    constexpr unsigned kF4 = 0x73, kEnd = 0x23, kSpace = 0x20, kA = 0x41;
    const std::vector<Case> cases{
        {"left Windows key", {EscapeChords::kLeftWindows, false, false}, true},
        {"right Windows key", {EscapeChords::kRightWindows, false, false}, true},
        {"Windows key with Ctrl", {EscapeChords::kLeftWindows, false, true}, true},
        {"Alt+Tab", {EscapeChords::kTab, true, false}, true},
        {"Alt+Shift+Tab", {EscapeChords::kTab, true, false}, true},
        {"Alt+Esc", {EscapeChords::kEscape, true, false}, true},
        {"Ctrl+Esc", {EscapeChords::kEscape, false, true}, true},
        {"Ctrl+Shift+Esc", {EscapeChords::kEscape, false, true}, true},
        {"plain Esc: the program's exit key", {EscapeChords::kEscape, false, false}, false},
        {"plain Tab: the focus chain", {EscapeChords::kTab, false, false}, false},
        {"Ctrl+Tab", {EscapeChords::kTab, false, true}, false},
        {"Alt+F4: closes the program, the kiosk restarts it", {kF4, true, false}, false},
        {"Alt+Space: the program's system menu", {kSpace, true, false}, false},
        {"Ctrl+Alt+End: the operator's keys", {kEnd, true, true}, false},
        {"a letter", {kA, false, false}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeChords::Swallowed(c.event), c.swallowed) << c.what;
}

}  // namespace
