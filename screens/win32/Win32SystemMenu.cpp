#include "Win32SystemMenu.h"

#include <string>

#include "AnsiText.h"
#include "QuestionnaireFlow.h"

namespace kolt {

namespace {
// 65535 is neither an item position nor a command in any system menu, so
// InsertMenuA by position puts the entry at the end.
constexpr UINT kAtEnd = 0xFFFF;
}  // namespace

void Win32SystemMenu::AppendItem(HWND window, unsigned commandId, std::string_view caption) {
    // FALSE: the window's own copy, so other windows keep the default menu.
    HMENU menu = ::GetSystemMenu(window, FALSE);
    const std::string text = AnsiText::FromUtf8(caption);
    ::InsertMenuA(menu, kAtEnd, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    ::InsertMenuA(menu, kAtEnd, MF_BYPOSITION | MF_STRING, commandId, text.c_str());
}

void Win32SystemMenu::AppendAboutItem(HWND window) { AppendItem(window, AboutCommandId, "О программе"); }

void Win32SystemMenu::RemoveItem(HWND window, unsigned commandId) {
    HMENU menu = ::GetSystemMenu(window, FALSE);
    const int count = ::GetMenuItemCount(menu);
    for (int at = 0; at < count; ++at) {
        if (::GetMenuItemID(menu, at) != commandId) continue;
        ::DeleteMenu(menu, static_cast<UINT>(at), MF_BYPOSITION);
        MENUITEMINFOA before{};
        before.cbSize = sizeof before;
        before.fMask = MIIM_FTYPE;
        if (at > 0 && ::GetMenuItemInfoA(menu, static_cast<UINT>(at - 1), TRUE, &before) &&
            (before.fType & MFT_SEPARATOR))
            ::DeleteMenu(menu, static_cast<UINT>(at - 1), MF_BYPOSITION);
        return;
    }
}

bool Win32SystemMenu::IsAboutCommand(WPARAM command) { return command == AboutCommandId; }

}  // namespace kolt
