#include "EscapeChords.h"

namespace kolt {

bool EscapeChords::Swallowed(const Event& event) {
    switch (event.virtualKey) {
    case kLeftWindows:
    case kRightWindows:
        return true;
    case kTab:
        return event.altDown;
    case kEscape:  // Alt+Esc, Ctrl+Esc, Ctrl+Shift+Esc; a plain Esc is the program's
        return event.altDown || event.controlDown;
    default:
        return false;
    }
}

}  // namespace kolt
