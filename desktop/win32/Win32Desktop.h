#pragma once
// The kiosk effects on a Windows desktop, each one Win32 call as the program
// has always made it: taskbar by window class, keyboard layout by identifier,
// one absolute pointer move in the normalised units mouse_event takes,
// sounds from the executable's own resources. The program's own terms
// (layout names, pixels) become Win32's here and nowhere else.
// Results are not looked at: a missing taskbar or sound is not an error here.

#include <functional>
#include <string_view>

#include <windows.h>
#include <mmsystem.h>
// The Win32 headers turn PlaySound into PlaySoundA/W; the desktop's own
// operation of that name must keep it.
#undef PlaySound

#include "KioskDesktop.h"

namespace kolt {

class Win32Desktop final : public KioskDesktop {
public:
    // The Win32 entry points used, replaceable so a test can see the arguments
    // of calls whose effect the test machine cannot show.
    struct Api {
        std::function<HWND(LPCSTR className, LPCSTR windowName)> findWindow;
        std::function<BOOL(HWND window, int command)> showWindow;
        std::function<HKL(LPCSTR layoutId, UINT flags)> loadKeyboardLayout;
        std::function<void(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extraInfo)> mouseEvent;
        std::function<BOOL(LPCSTR sound, HMODULE module, DWORD flags)> playSound;
        // The primary screen's size in pixels.
        std::function<int(int metric)> systemMetrics;

        static Api System();
    };

    // module: the executable whose WAVE resources are played; null for the
    // process's own.
    explicit Win32Desktop(HMODULE module = nullptr, Api api = Api::System());

    void HideTaskbar() override;
    void ShowTaskbar() override;
    void ActivateKeyboardLayout(KeyboardLayout layout) override;
    void MovePointer(PixelPoint pixel) override;

    // The eight-digit identifier LoadKeyboardLayoutA takes.
    static const char* LayoutId(KeyboardLayout layout);
    void PlaySound(std::string_view resourceName) override;

private:
    void ShowTaskbarWindow(int command);

    HMODULE module_;
    Api api_;
};

}  // namespace kolt
