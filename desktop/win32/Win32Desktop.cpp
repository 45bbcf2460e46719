#include "Win32Desktop.h"

#include <cstdint>
#include <string>
#include <utility>

#include "PointerMath.h"

namespace kolt {

namespace {
constexpr const char* kTaskbarClass = "Shell_TrayWnd";
constexpr DWORD kMoveFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
constexpr DWORD kSoundFlags = SND_RESOURCE | SND_ASYNC;
}  // namespace

Win32Desktop::Api Win32Desktop::Api::System() {
    return Api{
        ::FindWindowA,
        ::ShowWindow,
        ::LoadKeyboardLayoutA,
        ::mouse_event,
        ::PlaySoundA,
        ::GetSystemMetrics,
    };
}

Win32Desktop::Win32Desktop(HMODULE module, Api api)
    : module_(module != nullptr ? module : ::GetModuleHandleA(nullptr)), api_(std::move(api)) {}

void Win32Desktop::HideTaskbar() { ShowTaskbarWindow(SW_HIDE); }

void Win32Desktop::ShowTaskbar() { ShowTaskbarWindow(SW_SHOW); }

// Looked up every time: the shell may have been restarted since the last call.
// No taskbar gives a null window, and the show call then simply fails.
void Win32Desktop::ShowTaskbarWindow(int command) {
    api_.showWindow(api_.findWindow(kTaskbarClass, nullptr), command);
}

const char* Win32Desktop::LayoutId(KeyboardLayout layout) {
    return layout == KeyboardLayout::Russian ? "00000419" : "00000409";
}

void Win32Desktop::ActivateKeyboardLayout(KeyboardLayout layout) {
    api_.loadKeyboardLayout(LayoutId(layout), KLF_ACTIVATE);
}

// Pixels as 16-bit unsigned values, normalised against the primary screen
// measured at the moment of the move.
void Win32Desktop::MovePointer(PixelPoint pixel) {
    const NormalisedPoint point =
        NormalisePointer(static_cast<uint16_t>(pixel.x), static_cast<uint16_t>(pixel.y),
                         api_.systemMetrics(SM_CXSCREEN), api_.systemMetrics(SM_CYSCREEN));
    api_.mouseEvent(kMoveFlags, static_cast<DWORD>(point.x), static_cast<DWORD>(point.y), 0, 0);
}

void Win32Desktop::PlaySound(std::string_view resourceName) {
    const std::string name(resourceName);
    api_.playSound(name.c_str(), module_, kSoundFlags);
}

}  // namespace kolt
