#pragma once
// A window of the test's own that records every key press it is given: a
// key the keyboard lock swallows never reaches it. A marker key (F24) sent
// behind the keys under test shows when all of them have been handed out.

#include <windows.h>

#include <vector>

namespace kolt::test {

class KeyProbe {
public:
    KeyProbe();
    KeyProbe(const KeyProbe&) = delete;
    KeyProbe& operator=(const KeyProbe&) = delete;
    ~KeyProbe();

    HWND Handle() const { return window_; }
    bool BringToFront();
    void Clear() { pressed_.clear(); }
    bool Saw(WORD virtualKey) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::vector<WORD> pressed_;
};

}  // namespace kolt::test
