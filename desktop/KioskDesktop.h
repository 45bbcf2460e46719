#pragma once
// The desktop effects a kiosk window has on the workstation: taskbar,
// keyboard layout, pointer and sounds. None of them reports failure: a
// missing taskbar or sound leaves the examination running as if it worked.

#include <string_view>

namespace kolt {

class KioskDesktop {
public:
    virtual ~KioskDesktop() = default;
    virtual void HideTaskbar() = 0;
    virtual void ShowTaskbar() = 0;
    // An eight-digit hexadecimal layout identifier such as "00000419".
    virtual void ActivateKeyboardLayout(std::string_view layoutId) = 0;
    // One absolute pointer move in the normalised 0..65535 space of the
    // primary screen.
    virtual void MoveMouse(int normalisedX, int normalisedY) = 0;
    // A sound resource by name, case ignored; asynchronous, stops the one playing.
    virtual void PlaySound(std::string_view resourceName) = 0;
};

}  // namespace kolt
