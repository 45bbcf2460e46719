// The pointer's spot between the choice boxes comes from the layout table:
// the main window's table gives the pixel the program has always parked the
// pointer on, and a table with the pair group or a box moved gives a spot
// that moved with it.

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ChoicePointerSpot.h"
#include "Form1Layout.h"

namespace kolt {

// Read by GoogleTest when a point differs.
void PrintTo(const PixelPoint& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

namespace {

TEST(ChoicePointerSpot, TheMainWindowsTableGivesThePixelBetweenTheBoxes) {
    EXPECT_EQ(ChoicePointerSpot(Form1Layout::Controls()), (PixelPoint{510, 660}));
}

struct Move {
    const char* label;
    std::string_view control;
    int dx, dy;
    PixelPoint spot;
};

// Moving the group moves the spot with it; the boxes' height is where it
// stands; a table without the boxes has no spot.
const Move kMoves[] = {
    {"group right and down", "gbAnswer", 40, 30, {550, 690}},
    {"group left and up", "gbAnswer", -12, -100, {498, 560}},
    {"box A sideways, the group's middle stays", "ImageA", 50, 0, {510, 660}},
    {"box A down, the spot halfway", "ImageA", 0, 20, {510, 670}},
    {"box B up", "ImageB", 0, -40, {510, 640}},
    {"instruction moved, nothing else", "gbInstr", 100, 100, {510, 660}},
};

class MovedControl : public ::testing::TestWithParam<Move> {};

TEST_P(MovedControl, TheSpotFollows) {
    const Move& move = GetParam();
    std::vector<ControlDef> table(Form1Layout::Controls().begin(), Form1Layout::Controls().end());
    bool found = false;
    for (ControlDef& control : table) {
        if (control.name != move.control) continue;
        control.left += move.dx;
        control.top += move.dy;
        found = true;
    }
    ASSERT_TRUE(found) << move.control;
    EXPECT_EQ(ChoicePointerSpot(table), move.spot) << move.label;
}

INSTANTIATE_TEST_SUITE_P(Form1, MovedControl, ::testing::ValuesIn(kMoves),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ChoicePointerSpot, ATableWithoutTheBoxesGivesTheCorner) {
    std::vector<ControlDef> table;
    for (const ControlDef& control : Form1Layout::Controls())
        if (control.name != "ImageB") table.push_back(control);
    EXPECT_EQ(ChoicePointerSpot(table), (PixelPoint{0, 0}));
}

}  // namespace
}  // namespace kolt
