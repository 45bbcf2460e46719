#pragma once
// While it lives, a low-level keyboard hook swallows the escape chords
// (EscapeChords) for every program of the desktop. The hook runs on the
// thread that made the lock, which must keep pumping its messages.

#include <windows.h>

namespace kolt {

class KeyboardLock {
public:
    KeyboardLock();
    KeyboardLock(const KeyboardLock&) = delete;
    KeyboardLock& operator=(const KeyboardLock&) = delete;
    ~KeyboardLock();

    bool Held() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK LowLevelKeyboard(int code, WPARAM wParam, LPARAM lParam);

    HHOOK hook_ = nullptr;
};

}  // namespace kolt
