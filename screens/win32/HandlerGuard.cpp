#include "HandlerGuard.h"

#include <exception>

#include "AnsiText.h"

namespace kolt {

namespace {

// The message box's text control, as the system makes the box.
constexpr int kMessageTextId = 0xFFFF;

int LongestLine(HDC device, const std::string& text) {
    int widest = 0;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        SIZE size{0, 0};
        ::GetTextExtentPoint32A(device, text.c_str() + begin, static_cast<int>(end - begin), &size);
        if (size.cx > widest) widest = size.cx;
        begin = end + 1;
    }
    return widest;
}

// Widens a just-made message box whose text control is narrower than its
// text (Wine measures the text in another font than it draws it in, and
// cuts the last letters off).
void FitMessageText(HWND box) {
    HWND text = ::GetDlgItem(box, kMessageTextId);
    if (text == nullptr) return;
    std::string content(static_cast<size_t>(::GetWindowTextLengthA(text)) + 1, '\0');
    ::GetWindowTextA(text, content.data(), static_cast<int>(content.size()));
    content.resize(content.size() - 1);
    HDC device = ::GetDC(text);
    HGDIOBJ old = ::SelectObject(device, reinterpret_cast<HFONT>(::SendMessageA(text, WM_GETFONT, 0, 0)));
    const int needed = LongestLine(device, content) + 4;
    ::SelectObject(device, old);
    ::ReleaseDC(text, device);
    RECT textPlace;
    ::GetWindowRect(text, &textPlace);
    const int grow = needed - (textPlace.right - textPlace.left);
    if (grow <= 0) return;
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&textPlace), 2);
    ::SetWindowPos(text, nullptr, 0, 0, needed, textPlace.bottom - textPlace.top, SWP_NOMOVE | SWP_NOZORDER);
    // The buttons stay centred under the text.
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Button") != 0) continue;
        RECT place;
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        ::SetWindowPos(child, nullptr, place.left + grow / 2, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT boxPlace;
    ::GetWindowRect(box, &boxPlace);
    ::SetWindowPos(box, nullptr, boxPlace.left - grow / 2, boxPlace.top, boxPlace.right - boxPlace.left + grow,
                   boxPlace.bottom - boxPlace.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        char name[16] = {};
        auto box = reinterpret_cast<HWND>(wParam);
        if (::GetClassNameA(box, name, sizeof name) > 0 && lstrcmpA(name, "#32770") == 0) FitMessageText(box);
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
