// The pointer lands on the very pixel the flow asked for, on screens of any
// size, and stays on the screen when asked for a pixel beyond its edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopFixture.h"

// After Qt: Xlib's macros would break its headers.
#include <X11/Xlib.h>

namespace kolt {
namespace {

struct ScreenSize {
    int width, height;
};

class PointerTest : public ::testing::TestWithParam<ScreenSize>, protected test::DesktopFixture {
protected:
    void SetUp() override {
        test::XSessionOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.windowManager = false;
        options.panel = false;
        options.layouts = "";
        StartDesktop(options);
    }
    void TearDown() override { StopDesktop(); }

    std::pair<int, int> PointerPosition() const {
        Display* probe = session_->Probe();
        Window root = 0, child = 0;
        int x = -1, y = -1, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(probe, DefaultRootWindow(probe), &root, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }
};

TEST_P(PointerTest, LandsOnTheRequestedPixel) {
    const auto [w, h] = GetParam();
    std::vector<std::pair<int, int>> points{{0, 0}, {1, 1}, {w - 1, h - 1}, {w / 2, h / 2}, {w / 3, h - 2}};
    if (510 < w && 660 < h) points.emplace_back(510, 660);
    for (auto [x, y] : points) {
        desktop_->MovePointer({x, y});
        EXPECT_EQ(PointerPosition(), std::make_pair(x, y));
    }
}

TEST_P(PointerTest, StaysOnTheScreenBeyondItsEdge) {
    const auto [w, h] = GetParam();
    desktop_->MovePointer({w + 50, h});
    EXPECT_EQ(PointerPosition(), std::make_pair(w - 1, h - 1));
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{640, 480}, ScreenSize{800, 600},
                                           ScreenSize{1280, 1024}, ScreenSize{1366, 768}, ScreenSize{1920, 1080},
                                           ScreenSize{3840, 2160}, ScreenSize{333, 222}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace kolt
