#pragma once
// Where the pointer waits while the subject chooses: the screen pixel between
// the two choice boxes of the main window's pair group, on the screen the
// layout is drawn for (1024 x 768, the window maximised). Derived from the
// layout table, so that moving the group or the boxes moves the spot.

#include <span>

#include "ControlDef.h"
#include "PixelPoint.h"

namespace kolt {

// The maximised main window's client area starts this far down the designed
// screen: below its title bar, the frame pushed off the screen's edges.
inline constexpr int kMaximisedClientTop = 22;

// Halfway across the group holding ImageA and ImageB, which the two boxes
// flank, at the height of the boxes' middle. controls: a window's layout
// table holding ImageA and ImageB; (0, 0) when it lacks them.
PixelPoint ChoicePointerSpot(std::span<const ControlDef> controls);

}  // namespace kolt
