#include "KeyProbe.h"

#include <algorithm>

namespace kolt::test {

namespace {
constexpr wchar_t kClass[] = L"KoltKeyProbe";
}

KeyProbe::KeyProbe() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClass;
    ::RegisterClassW(&windowClass);
    window_ = ::CreateWindowExW(WS_EX_TOPMOST, kClass, L"key probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300,
                                200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

KeyProbe::~KeyProbe() { ::DestroyWindow(window_); }

bool KeyProbe::BringToFront() {
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(window_);
    return ::GetForegroundWindow() == window_;
}

bool KeyProbe::Saw(WORD virtualKey) const {
    return std::find(pressed_.begin(), pressed_.end(), virtualKey) != pressed_.end();
}

LRESULT CALLBACK KeyProbe::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* probe = reinterpret_cast<KeyProbe*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (probe != nullptr && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN))
        probe->pressed_.push_back(static_cast<WORD>(wParam));
    // The system's own answer to Alt+Esc and the like is not wanted here.
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR) return 0;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kolt::test
