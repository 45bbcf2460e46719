#include "PointerMath.h"

#include <cfenv>
#include <cmath>

namespace kolt {

namespace {
// Round to nearest, halves to even: the rounding the pointer arithmetic has
// always used (not std::round, which sends halves away from zero).
int RoundHalfEven(long double value) {
    long double floor = std::floor(value);
    long double diff = value - floor;
    if (diff > 0.5L) return static_cast<int>(floor) + 1;
    if (diff < 0.5L) return static_cast<int>(floor);
    long long f = static_cast<long long>(floor);
    return static_cast<int>(f % 2 == 0 ? f : f + 1);
}

int Normalise(int pixel, int extent) {
    if (extent <= 0) return 0;
    return RoundHalfEven(65535.0L / extent * pixel);
}
}  // namespace

NormalisedPoint NormalisePointer(int x, int y, int screenWidth, int screenHeight) {
    return {Normalise(x, screenWidth), Normalise(y, screenHeight)};
}

}  // namespace kolt
