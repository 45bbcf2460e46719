// The two windows' layout tables as data, before any backend builds from
// them: every element the flow names is a control of a table, every parent
// comes before its children, names are unique, and siblings' tab orders do
// not collide.

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "AboutBoxLayout.h"
#include "FlowElement.h"
#include "Form1Layout.h"

namespace kolt {
namespace {

struct Table {
    const char* label;
    const WindowDef& window;
    std::span<const ControlDef> controls;
};

const Table kTables[] = {
    {"Form1", Form1Layout::Window(), Form1Layout::Controls()},
    {"AboutBox", AboutBoxLayout::Window(), AboutBoxLayout::Controls()},
};

// Every window and control name of both tables.
std::set<std::string_view> AllNames() {
    std::set<std::string_view> names;
    for (const Table& table : kTables) {
        names.insert(table.window.name);
        for (const ControlDef& control : table.controls) names.insert(control.name);
    }
    return names;
}

constexpr int kElementCount = kFlowElementCount;

TEST(LayoutTables, EveryFlowElementIsAControlOfTheTables) {
    const std::set<std::string_view> names = AllNames();
    std::set<std::string_view> seen;
    for (int i = 0; i < kElementCount; ++i) {
        const std::string_view name = ElementName(static_cast<FlowElement>(i));
        EXPECT_TRUE(names.count(name)) << "flow element " << i << " names \"" << name << "\", which no table has";
        EXPECT_TRUE(seen.insert(name).second) << "two flow elements name \"" << name << '"';
    }
}

class LayoutTable : public ::testing::TestWithParam<Table> {};

TEST_P(LayoutTable, NamesAreUniqueAcrossBothWindows) {
    std::map<std::string_view, int> uses;
    for (const Table& table : kTables) {
        ++uses[table.window.name];
        for (const ControlDef& control : table.controls) ++uses[control.name];
    }
    for (const ControlDef& control : GetParam().controls) {
        EXPECT_FALSE(control.name.empty());
        EXPECT_EQ(uses[control.name], 1) << control.name;
    }
}

TEST_P(LayoutTable, EveryParentComesBeforeItsChildren) {
    std::set<std::string_view> made;
    for (const ControlDef& control : GetParam().controls) {
        if (!control.parent.empty()) {
            EXPECT_TRUE(made.count(control.parent))
                << control.name << " is in " << control.parent << ", which is not made before it";
        }
        made.insert(control.name);
    }
}

TEST_P(LayoutTable, TabOrdersOfSiblingsDoNotCollide) {
    std::set<std::pair<std::string_view, int>> taken;
    for (const ControlDef& control : GetParam().controls) {
        if (control.tabOrder < 0) continue;
        EXPECT_TRUE(taken.insert({control.parent, control.tabOrder}).second)
            << control.name << " shares tab order " << control.tabOrder << " in \"" << control.parent << '"';
    }
}

TEST_P(LayoutTable, ControlsHaveASizeOrADock) {
    for (const ControlDef& control : GetParam().controls)
        EXPECT_TRUE(control.dock != Dock::None || (control.width > 0 && control.height > 0)) << control.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTable, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kolt
