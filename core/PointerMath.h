#pragma once
// Screen pixels to the platform's normalised 0..65535 pointer coordinates.

namespace kolt {

struct NormalisedPoint {
    int x;
    int y;
};

// dx = Round(65535 / W * x), dy likewise: division first, then the product,
// in extended precision, halves to the even neighbour.
NormalisedPoint NormalisePointer(int x, int y, int screenWidth, int screenHeight);

}  // namespace kolt
