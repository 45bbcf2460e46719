#pragma once
// A desktop with nothing to act on: for tests and for systems where the
// kiosk effects have no counterpart.

#include "KioskDesktop.h"

namespace kolt {

class NullDesktop final : public KioskDesktop {
public:
    void HideTaskbar() override {}
    void ShowTaskbar() override {}
    void ActivateKeyboardLayout(KeyboardLayout) override {}
    void MovePointer(PixelPoint) override {}
    void PlaySound(std::string_view) override {}
};

}  // namespace kolt
