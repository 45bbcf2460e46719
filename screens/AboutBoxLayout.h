#pragma once
// The About box's layout: the window, then every control in creation order.

#include <span>

#include "ControlSpec.h"
#include "WindowSpec.h"

namespace kolt::AboutBoxLayout {

const WindowSpec& Window();
std::span<const ControlSpec> Controls();

}  // namespace kolt::AboutBoxLayout
