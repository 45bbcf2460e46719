#pragma once
// The head of a window's layout table: the window's own properties.

#include <string_view>

#include "ControlSpec.h"

namespace kolt {

struct WindowSpec {
    std::string_view name;
    std::string_view caption;
    int left = 0, top = 0;  // designed place on the screen
    int clientWidth = 0, clientHeight = 0;
    FontSpec font;
    std::string_view icon;  // embedded resource name
};

}  // namespace kolt
