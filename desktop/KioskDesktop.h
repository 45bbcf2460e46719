#pragma once
// The desktop effects a kiosk window has on the workstation: taskbar,
// keyboard layout, pointer and sounds, in this program's own terms. None of
// them reports failure: a missing taskbar or sound leaves the examination
// running as if it worked.

#include <string_view>

#include "KeyboardLayout.h"
#include "PixelPoint.h"

namespace kolt {

class KioskDesktop {
public:
    virtual ~KioskDesktop() = default;
    virtual void HideTaskbar() = 0;
    virtual void ShowTaskbar() = 0;
    virtual void ActivateKeyboardLayout(KeyboardLayout layout) = 0;
    // One absolute pointer move to a pixel of the primary screen.
    virtual void MovePointer(PixelPoint pixel) = 0;
    // A sound resource by name, case ignored; asynchronous, stops the one playing.
    virtual void PlaySound(std::string_view resourceName) = 0;
};

}  // namespace kolt
