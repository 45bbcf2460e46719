#include "HandlerGuard.h"

#include <algorithm>
#include <exception>
#include <string>

#include "AnsiText.h"
#include "TextWrap.h"

namespace kolt {

namespace {

// The message box's text control, as the system makes the box.
constexpr int kMessageTextId = 0xFFFF;

// Room left between the box and the screen's edges.
constexpr int kScreenMargin = 16;

std::string TextOf(HWND window) {
    std::string content(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    ::GetWindowTextA(window, content.data(), static_cast<int>(content.size()));
    content.resize(content.size() - 1);
    return content;
}

RECT PlaceIn(HWND parent, HWND child) {
    RECT place;
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Fits a just-made message box to the screen: its text broken into lines
// that leave the box within the screen (the system breaks only at blanks,
// and never a long path), the text control sized to the lines as its own
// font draws them (Wine measures in another font and cut the last letters
// off), the buttons kept centred under it, the box centred on the screen.
void FitMessageBox(HWND box) {
    HWND text = ::GetDlgItem(box, kMessageTextId);
    if (text == nullptr) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT screen = monitor.rcMonitor;
    RECT boxPlace;
    ::GetWindowRect(box, &boxPlace);
    const RECT textPlace = PlaceIn(box, text);
    const int textWidth = textPlace.right - textPlace.left, textHeight = textPlace.bottom - textPlace.top;
    const int around = (boxPlace.right - boxPlace.left) - textWidth;  // frame, icon, margins
    const int limit = (screen.right - screen.left) - 2 * kScreenMargin - around;

    HDC device = ::GetDC(text);
    HGDIOBJ old = ::SelectObject(device, reinterpret_cast<HFONT>(::SendMessageA(text, WM_GETFONT, 0, 0)));
    // Broken in UTF-8, measured and shown in the box's code page.
    const std::string content = TextOf(text);
    const std::string wrapped = AnsiText::FromUtf8(
        TextWrap::Wrap(AnsiText::ToUtf8(content), limit, [device](std::string_view piece) {
            const std::string shown = AnsiText::FromUtf8(piece);
            SIZE size{0, 0};
            ::GetTextExtentPoint32A(device, shown.data(), static_cast<int>(shown.size()), &size);
            return static_cast<int>(size.cx);
        }));
    RECT needed{0, 0, 0, 0};
    ::DrawTextA(device, wrapped.c_str(), static_cast<int>(wrapped.size()), &needed,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    ::SelectObject(device, old);
    ::ReleaseDC(text, device);
    if (wrapped != content) ::SetWindowTextA(text, wrapped.c_str());

    const int width = needed.right + 4, height = std::max<int>(needed.bottom, textHeight);
    const int grow = width - textWidth, growDown = height - textHeight;
    ::SetWindowPos(text, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Button") != 0) continue;
        const RECT place = PlaceIn(box, child);
        ::SetWindowPos(child, nullptr, place.left + grow / 2, place.top + growDown, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    const int boxWidth = boxPlace.right - boxPlace.left + grow, boxHeight = boxPlace.bottom - boxPlace.top + growDown;
    const int left = screen.left + std::max<int>(0, (screen.right - screen.left - boxWidth) / 2);
    const int top = screen.top + std::max<int>(0, (screen.bottom - screen.top - boxHeight) / 2);
    ::SetWindowPos(box, nullptr, left, top, boxWidth, boxHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        char name[16] = {};
        auto box = reinterpret_cast<HWND>(wParam);
        if (::GetClassNameA(box, name, sizeof name) > 0 && lstrcmpA(name, "#32770") == 0) FitMessageBox(box);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool HandlerGuard::Run(HWND owner, const std::function<void()>& handler) const {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Report(owner, error.what());
        return false;
    }
}

void HandlerGuard::Report(HWND owner, std::string_view message) const { Box(owner, message, MB_ICONERROR); }

bool HandlerGuard::Confirm(HWND owner, std::string_view question) const {
    return Box(owner, question, MB_ICONQUESTION | MB_OKCANCEL | MB_DEFBUTTON1) == IDOK;
}

int HandlerGuard::Box(HWND owner, std::string_view message, UINT style) const {
    // The box belongs to whichever of the program's windows is active.
    HWND active = ::GetActiveWindow();
    if (active != nullptr && ::IsWindowVisible(active)) owner = active;
    if (owner != nullptr && !::IsWindow(owner)) owner = nullptr;
    const std::string text = AnsiText::FromUtf8(message);
    const std::string caption = AnsiText::FromUtf8(title_);
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, MessageBoxHook, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxA(owner, text.c_str(), caption.c_str(), style);
    if (hook != nullptr) ::UnhookWindowsHookEx(hook);
    return answer;
}

}  // namespace kolt
