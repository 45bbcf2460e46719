// The About command on a real window's system menu: where the item goes,
// what it says, and its WM_SYSCOMMAND arriving and being told apart.

#include <string>

#include "CheckGroups.h"
#include "WaitFor.h"
#include "Win32SystemMenu.h"

namespace kolt::test {

namespace {

// "О программе" in Windows-1251.
const char kCaption1251[] = "\xCE \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE5";
const wchar_t kCaptionWide[] = L"\u041E \u043F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0435";
constexpr UINT kAbout = 1025;

struct WindowState {
    int aboutCommands = 0;
    int otherCommands = 0;
};

// Counts the commands, then hands every one to the default handling, as
// the main window does.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (message == WM_SYSCOMMAND) {
        if (auto* state = reinterpret_cast<WindowState*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) {
            if (Win32SystemMenu::IsAboutCommand(wParam))
                ++state->aboutCommands;
            else
                ++state->otherCommands;
        }
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateTestWindow(WindowState* state) {
    static const char kClass[] = "KoltSystemMenuTest";
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly the second time
    HWND window = ::CreateWindowExA(0, kClass, "KOLT", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), state);
    ::ShowWindow(window, SW_SHOW);
    return window;
}

bool IsSeparator(HMENU menu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

}  // namespace

void CheckSystemMenu(CheckResults& results) {
    results.BeginGroup("system menu");
    WindowState state;
    WindowState otherState;
    HWND window = CreateTestWindow(&state);
    HWND other = CreateTestWindow(&otherState);
    if (!KOLT_CHECK(results, window != nullptr && other != nullptr, "test windows created")) return;

    const int before = ::GetMenuItemCount(::GetSystemMenu(window, FALSE));
    Win32SystemMenu::AppendAboutItem(window);
    HMENU menu = ::GetSystemMenu(window, FALSE);
    const int count = ::GetMenuItemCount(menu);
    KOLT_CHECK(results, before > 0 && count == before + 2,
               "two entries appended (" + std::to_string(before) + " -> " + std::to_string(count) + ")");
    KOLT_CHECK(results, IsSeparator(menu, count - 2), "the first is a separator");
    KOLT_CHECK(results, ::GetMenuItemID(menu, count - 1) == kAbout, "the last carries command 1025");
    char text[64] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
    KOLT_CHECK(results, std::string(text) == kCaption1251, "its caption is \"О программе\" in Windows-1251");
    if (::GetACP() == 1251) {
        wchar_t wide[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(count - 1), wide, 64, MF_BYPOSITION);
        KOLT_CHECK(results, std::wstring(wide) == kCaptionWide, "shown as Cyrillic under code page 1251");
    } else {
        results.Note("ANSI code page is " + std::to_string(::GetACP()) + ": Cyrillic display not checked");
    }
    KOLT_CHECK(results, ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != static_cast<UINT>(-1),
               "the standard commands stay");
    KOLT_CHECK(results, ::GetMenuState(::GetSystemMenu(other, FALSE), kAbout, MF_BYCOMMAND) == static_cast<UINT>(-1),
               "another window's system menu is untouched");

    ::PostMessageA(window, WM_SYSCOMMAND, kAbout, 0);
    KOLT_CHECK(results, WaitFor([&] { return state.aboutCommands + state.otherCommands > 0; }) &&
                            state.aboutCommands == 1 && state.otherCommands == 0,
               "a posted WM_SYSCOMMAND 1025 reaches the window and is the About command");

    struct CommandCase {
        WPARAM command;
        bool about;
    };
    // Masking with 0xFFF0, as for SC_ commands, would take 0x400..0x40F for it.
    const CommandCase commands[] = {{0x0401, true},  {0x0400, false},    {0x0402, false}, {0x040F, false},
                                    {0x10401, false}, {SC_CLOSE, false}, {SC_KEYMENU, false}};
    for (const auto& c : commands) {
        KOLT_CHECK(results, Win32SystemMenu::IsAboutCommand(c.command) == c.about,
                   "command " + std::to_string(c.command) + (c.about ? " is" : " is not") + " About");
    }

    ::DestroyWindow(other);
    ::DestroyWindow(window);
}

}  // namespace kolt::test
