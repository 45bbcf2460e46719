// Which desktop the program gets: the X11 one where an X server answers,
// one that does nothing (and does not fail) elsewhere.

#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "NullDesktop.h"
#include "PlatformDesktop.h"

namespace kolt {
namespace {

TEST(PlatformDesktopTest, WithoutAnXServerEveryOperationDoesNothing) {
    qputenv("DISPLAY", ":65000");  // nothing listens there
    EXPECT_EQ(X11Desktop::Open(), nullptr);
    auto desktop = CreatePlatformDesktop();
    ASSERT_NE(desktop, nullptr);
    EXPECT_NE(dynamic_cast<NullDesktop*>(desktop.get()), nullptr);
    desktop->HideTaskbar();
    desktop->ActivateKeyboardLayout("00000419");
    desktop->MoveMouse(32640, 56319);
    desktop->PlaySound("ID_start");
    desktop->ShowTaskbar();
}

class PlatformDesktopOnX : public ::testing::Test, protected test::DesktopFixture {
protected:
    void SetUp() override {
        test::XSessionOptions options;
        options.windowManager = false;
        options.panel = false;
        StartDesktop(options);
    }
    void TearDown() override { StopDesktop(); }
};

TEST_F(PlatformDesktopOnX, IsTheX11Desktop) {
    auto desktop = CreatePlatformDesktop();
    EXPECT_NE(dynamic_cast<X11Desktop*>(desktop.get()), nullptr);
}

}  // namespace
}  // namespace kolt
