#pragma once
// Switches the X keyboard to one of the program's layouts, the way Windows
// activates a keyboard layout: a layout already in the
// keymap becomes the locked group; a missing one is first added to the
// keymap's layouts (rules, model, variants and options kept) and the keymap
// recompiled. The group is server-wide, so every client types in it.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <string_view>

#include "KeyboardLayout.h"

namespace kolt {

class XkbLayouts {
public:
    explicit XkbLayouts(Display* display);

    // Keyboards without XKB are left alone.
    void Activate(KeyboardLayout layout);

    // The XKB layout of one of the program's layouts.
    static std::string_view LayoutFor(KeyboardLayout layout);

private:
    // Appends layout to the keymap; the new group's index, or nothing when
    // the keymap cannot take it.
    std::optional<int> AddLayout(const std::string& rules, const std::string& model,
                                 const std::string& layouts, const std::string& variants,
                                 const std::string& options, std::string_view layout);

    Display* display_;
    bool available_ = false;
};

}  // namespace kolt
