#pragma once
// The main window's layout: the window, then every control in creation
// order (a parent before its children).

#include <span>
#include <string_view>

#include "ControlSpec.h"
#include "WindowSpec.h"

namespace kolt::Form1Layout {

const WindowSpec& Window();
std::span<const ControlSpec> Controls();
// The instruction page, one memo line each.
std::span<const std::string_view> InstructionLines();

}  // namespace kolt::Form1Layout
