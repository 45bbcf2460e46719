#pragma once
// The key combinations by which a subject would leave the kiosk's program
// for the rest of Windows: the Windows keys, Alt+Tab, Alt+Esc, Ctrl+Esc and
// Ctrl+Shift+Esc. Plain C++ over the virtual-key codes of one key event.

namespace kolt {

class EscapeChords {
public:
    // The virtual-key codes the decision needs (winuser.h's values).
    static constexpr unsigned kTab = 0x09;
    static constexpr unsigned kEscape = 0x1B;
    static constexpr unsigned kLeftWindows = 0x5B;
    static constexpr unsigned kRightWindows = 0x5C;

    struct Event {
        unsigned virtualKey = 0;
        bool altDown = false;
        bool controlDown = false;
    };

    // True when the event (its press or its release) is to be swallowed.
    static bool Swallowed(const Event& event);
};

}  // namespace kolt
