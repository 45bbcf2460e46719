#pragma once
// The kiosk effects on an X11 desktop: panels for the taskbar, XKB groups for
// keyboard layouts, a pointer warp on the root window, and Qt Multimedia for
// the embedded sounds. Works on a connection of its own, so it needs no Qt
// window and behaves the same whichever Qt platform the screens use. The
// header stays free of Xlib, whose macros clash with Qt's names.

#include <memory>

#include "KioskDesktop.h"

namespace kolt {

class SoundPlayer;
class X11Display;
class X11Taskbar;
class XkbLayouts;

class X11Desktop final : public KioskDesktop {
public:
    // nullptr when no X server is reachable, or when Qt draws on Wayland,
    // where the X effects would land on a compatibility server nobody sees.
    static std::unique_ptr<X11Desktop> Open();
    ~X11Desktop() override;

    void HideTaskbar() override;
    void ShowTaskbar() override;
    void ActivateKeyboardLayout(KeyboardLayout layout) override;
    void MovePointer(PixelPoint pixel) override;
    void PlaySound(std::string_view resourceName) override;

private:
    explicit X11Desktop(std::unique_ptr<X11Display> display);

    std::unique_ptr<X11Display> display_;
    std::unique_ptr<X11Taskbar> taskbar_;
    std::unique_ptr<XkbLayouts> keyboard_;
    std::unique_ptr<SoundPlayer> sounds_;
};

}  // namespace kolt
