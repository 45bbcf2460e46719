#include "KeyboardLock.h"

#include "EscapeChords.h"

namespace kolt {

KeyboardLock::KeyboardLock()
    : hook_(::SetWindowsHookExW(WH_KEYBOARD_LL, LowLevelKeyboard, ::GetModuleHandleW(nullptr), 0)) {}

KeyboardLock::~KeyboardLock() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK KeyboardLock::LowLevelKeyboard(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        // The modifiers' state is the system's: this event is not in it yet,
        // the modifiers pressed before it are. Windows marks Alt in the
        // event's flags; Wine does not for every source, so its state counts too.
        const bool altDown = (key->flags & LLKHF_ALTDOWN) != 0 || (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
        const EscapeChords::Event event{key->vkCode, altDown, (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0};
        if (EscapeChords::Swallowed(event)) return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace kolt
