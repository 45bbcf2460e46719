// Panels hidden and shown on a real desktop, with and without a window
// manager: tint2 as the panel, openbox managing it.

#include <gtest/gtest.h>

#include "DesktopFixture.h"

// After Qt: Xlib's macros would break its headers.
#include <X11/Xlib.h>

namespace kolt {
namespace {

using test::PollUntil;
using test::PumpUntil;

class X11TaskbarTest : public ::testing::TestWithParam<bool>, protected test::DesktopFixture {
protected:
    void SetUp() override {
        test::XSessionOptions options;
        options.windowManager = GetParam();
        StartDesktop(options);
        if (HasFatalFailure()) return;
        // Openbox keeps a dock of its own for dock apps, unmapped while empty.
        auto panels = session_->Panels();
        std::erase_if(panels, [&](unsigned long window) { return !OnScreen(window); });
        ASSERT_EQ(panels.size(), 1u);
        panel_ = panels.front();
    }
    void TearDown() override { StopDesktop(); }

    bool OnScreen(unsigned long window) const { return session_->IsOnScreen(window); }
    bool Mapper(const char* command, unsigned long window) const {
        return session_->Run("xdotool", {command, QString::number(window)});
    }

    unsigned long panel_ = 0;
};

TEST_P(X11TaskbarTest, HidesThePanelAndShowsItWithItsPropertiesRestored) {
    auto state = session_->PropertyItems(panel_, "_NET_WM_STATE");
    auto desktop = session_->PropertyItems(panel_, "_NET_WM_DESKTOP");
    ASSERT_FALSE(state.empty()) << "tint2 announces its state; nothing to restore otherwise";

    // An ordinary window beside it must not be touched.
    Display* probe = session_->Probe();
    Window other = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 10, 10, 200, 100, 0, 0, 0);
    XMapWindow(probe, other);
    XSync(probe, False);
    ASSERT_TRUE(PollUntil([&] { return OnScreen(other); }));

    desktop_->HideTaskbar();
    EXPECT_TRUE(PumpUntil([&] { return !OnScreen(panel_); }));
    EXPECT_TRUE(OnScreen(other));

    desktop_->ShowTaskbar();
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(panel_); }));
    EXPECT_TRUE(PumpUntil([&] {
        return session_->PropertyItems(panel_, "_NET_WM_STATE") == state &&
               session_->PropertyItems(panel_, "_NET_WM_DESKTOP") == desktop;
    })) << ::testing::PrintToString(state) << " became "
        << ::testing::PrintToString(session_->PropertyItems(panel_, "_NET_WM_STATE")) << "; "
        << ::testing::PrintToString(desktop) << " became "
        << ::testing::PrintToString(session_->PropertyItems(panel_, "_NET_WM_DESKTOP"));
    EXPECT_TRUE(OnScreen(other));
}

TEST_P(X11TaskbarTest, APanelMappedAgainFromOutsideIsHiddenAgain) {
    desktop_->HideTaskbar();
    ASSERT_TRUE(PumpUntil([&] { return !OnScreen(panel_); }));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Mapper("windowmap", panel_));
        // The program is not serviced while we wait, so it cannot have
        // hidden the panel before we saw it come back.
        ASSERT_TRUE(PollUntil([&] { return OnScreen(panel_); })) << "round " << round;
        EXPECT_TRUE(PumpUntil([&] { return !OnScreen(panel_); })) << "round " << round;
    }
    desktop_->ShowTaskbar();
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(panel_); }));
}

TEST_P(X11TaskbarTest, APanelStartedWhileHiddenIsHiddenTooAndShownWithTheFirst) {
    desktop_->HideTaskbar();
    ASSERT_TRUE(PumpUntil([&] { return !OnScreen(panel_); }));
    unsigned long late = session_->StartPanel();
    ASSERT_NE(late, 0u);
    EXPECT_TRUE(PumpUntil([&] { return !OnScreen(late); }));
    EXPECT_FALSE(OnScreen(panel_));

    desktop_->ShowTaskbar();
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(panel_) && OnScreen(late); }));
}

TEST_P(X11TaskbarTest, LeavesAPanelItDidNotHideAsItFoundIt) {
    unsigned long second = session_->StartPanel();
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(Mapper("windowunmap", panel_));
    ASSERT_TRUE(PollUntil([&] { return !OnScreen(panel_); }));

    desktop_->HideTaskbar();
    ASSERT_TRUE(PumpUntil([&] { return !OnScreen(second); }));
    desktop_->ShowTaskbar();
    // The panel it hid coming back is the sign the show went through.
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(second); }));
    XSync(session_->Probe(), False);
    EXPECT_FALSE(OnScreen(panel_));
}

TEST_P(X11TaskbarTest, ShowingWithoutHidingAndHidingTwiceAreHarmless) {
    desktop_->ShowTaskbar();
    EXPECT_TRUE(OnScreen(panel_));
    desktop_->HideTaskbar();
    desktop_->HideTaskbar();
    ASSERT_TRUE(PumpUntil([&] { return !OnScreen(panel_); }));
    desktop_->ShowTaskbar();
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(panel_); }));
    // Once shown it is no longer watched: hiding it from outside sticks.
    ASSERT_TRUE(Mapper("windowunmap", panel_));
    ASSERT_TRUE(PollUntil([&] { return !OnScreen(panel_); }));
    desktop_->ShowTaskbar();
    XSync(session_->Probe(), False);
    EXPECT_FALSE(OnScreen(panel_));
}

TEST_P(X11TaskbarTest, APanelGoneWhileHiddenIsForgottenAndTheOthersComeBack) {
    unsigned long second = session_->StartPanel();
    ASSERT_NE(second, 0u);
    desktop_->HideTaskbar();
    ASSERT_TRUE(PumpUntil([&] { return !OnScreen(panel_) && !OnScreen(second); }));
    XDestroyWindow(session_->Probe(), second);
    XSync(session_->Probe(), False);
    desktop_->ShowTaskbar();
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(panel_); }));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, X11TaskbarTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Openbox" : "NoWindowManager"; });

}  // namespace
}  // namespace kolt
