// Pixels to normalised pointer coordinates, rounding halves to even.

#include <gtest/gtest.h>

#include "PointerMath.h"

namespace kolt {
namespace {

struct PointerCase {
    int x, y, width, height;
    int dx, dy;
};

TEST(PointerMath, NormalisesLikeThePlatform) {
    const PointerCase cases[] = {
        {510, 660, 1024, 768, 32640, 56319},  // between the choice boxes
        {0, 0, 1024, 768, 0, 0},
        {1024, 768, 1024, 768, 65535, 65535},
        {510, 660, 800, 600, 41779, 72088},   // off the small screen, and a half that rounds to even
        {510, 660, 1920, 1080, 17408, 40049},
        {1, 1, 2, 2, 32768, 32768},           // 32767.5 rounds to the even neighbour
        {3, 3, 2, 2, 98302, 98302},           // 98302.5 -> 98302
        {5, 0, 0, 768, 0, 0},                 // no screen: nothing sensible to aim at
    };
    for (const PointerCase& c : cases) {
        NormalisedPoint p = NormalisePointer(c.x, c.y, c.width, c.height);
        EXPECT_EQ(p.x, c.dx) << c.x << "," << c.y << " on " << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.dy) << c.x << "," << c.y << " on " << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace kolt
