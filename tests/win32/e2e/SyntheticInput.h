#pragma once
// Real input through SendInput, as from the mouse and the keyboard: the
// pointer is moved and seen to arrive (GetCursorPos) before any button is
// pressed, so a click lands where it was aimed.

#include <windows.h>

#include <string_view>
#include <vector>

namespace kolt::test {

class SyntheticInput {
public:
    // Moves the pointer to the screen pixel; false when it did not get there.
    bool MoveTo(POINT target);
    // A click of its own: never the second half of a double-click with the
    // click before, which is moved aside a few pixels if need be.
    bool Click(POINT at);
    // Two clicks at one place, as fast as the input queue takes them.
    bool DoubleClick(POINT at);
    // A click in two halves, for timing it from the press: Aim moves the
    // pointer where a click meant for `at` lands (aside from the click before
    // if need be, as Click does) and changes `at` to that place; Press then
    // presses and releases there.
    bool Aim(POINT& at);
    void Press(POINT at, int clicks = 1);
    // Press and release of one key.
    void Key(WORD virtualKey);
    // A press or a release of a key no program handles (no scan code: it
    // stands for no key of the keyboard).
    void MarkerKey(WORD virtualKey, bool up);
    // Keys pressed in order and released in reverse (Alt+Space, Shift+End).
    void Chord(const std::vector<WORD>& virtualKeys);
    // A chord in two halves, to look at it while it is held: the keys
    // pressed in order, then released in reverse.
    void Hold(const std::vector<WORD>& virtualKeys);
    void Release(const std::vector<WORD>& virtualKeys);
    // Text as typed: digits by their keys, everything else as Unicode input.
    void Type(std::wstring_view text);

private:
    bool ClickAt(POINT at, int clicks);
    void Buttons(POINT at, int clicks);

    POINT lastClick_{-100, -100};
    ULONGLONG lastClickTime_ = 0;
};

}  // namespace kolt::test
