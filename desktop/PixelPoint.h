#pragma once
// A point on the screen in pixels, (0, 0) its top-left corner: how the flow
// and the layout name a place for the pointer. Each desktop converts it to
// its own units once, where it calls the platform.

namespace kolt {

struct PixelPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace kolt
