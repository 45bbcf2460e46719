#pragma once
// The main window's own system-menu command that opens the About box: the
// item appended to the window's copy of the menu, and the recognition of its
// WM_SYSCOMMAND among the standard ones.

#include <string_view>

#include <windows.h>

namespace kolt {

class Win32SystemMenu {
public:
    // Appends a separator and then a text item with the command to the end of
    // the window's own system menu (not the shared default menu). The caption
    // is UTF-8 and goes in as Windows-1251.
    static void AppendItem(HWND window, unsigned commandId, std::string_view caption);

    // The "О программе" item with the About command.
    static void AppendAboutItem(HWND window);
    // The item with the command and the separator before it out of the menu.
    static void RemoveItem(HWND window, unsigned commandId);

    // Whether a WM_SYSCOMMAND's wParam is the About command. The whole word is
    // compared: unlike the standard SC_ commands, ours has no flag bits.
    static bool IsAboutCommand(WPARAM command);
};

}  // namespace kolt
