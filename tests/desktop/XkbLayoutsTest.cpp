// Keyboard layouts by Windows identifier on a real X keyboard: the group of
// a layout already in the keymap is locked; a missing layout is added to the
// keymap first, keeping what the keymap had.

#include <gtest/gtest.h>

#include <string>

#include "DesktopFixture.h"

// After Qt: Xlib's macros would break its headers.
#include <X11/XKBlib.h>
#include <X11/extensions/XKBrules.h>
#include <X11/keysym.h>

namespace kolt {
namespace {

struct KeyboardNames {
    std::string model, layouts, variants, options;
};

KeyboardNames ReadNames(Display* display) {
    char* rules = nullptr;
    XkbRF_VarDefsRec defs{};
    KeyboardNames names;
    if (XkbRF_GetNamesProp(display, &rules, &defs)) {
        auto take = [](char* text) {
            std::string value = text ? text : "";
            free(text);
            return value;
        };
        take(rules);
        names = {take(defs.model), take(defs.layout), take(defs.variant), take(defs.options)};
    }
    return names;
}

int LockedGroup(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state.locked_group;
}

void LockGroup(Display* display, int group) {
    XkbLockGroup(display, XkbUseCoreKbd, group);
    XSync(display, False);
}

// What the key left of W (Q on a US keyboard) types in the locked group.
KeySym KeyQInLockedGroup(Display* display) {
    // A fresh look at the keymap: it may have been replaced meanwhile.
    XkbDescPtr keymap = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (keymap == nullptr) return NoSymbol;
    KeyCode q = 24;  // evdev <AD01>
    int group = LockedGroup(display);
    KeySym sym = group < XkbKeyNumGroups(keymap, q) ? XkbKeySymEntry(keymap, q, 0, group) : NoSymbol;
    XkbFreeKeyboard(keymap, 0, True);
    return sym;
}

struct LayoutCase {
    const char* name;
    const char* keymap;       // layouts the desktop starts with
    int startGroup;           // group locked before the call
    KeyboardLayout layout;
    const char* layoutsAfter;
    int groupAfter;
    KeySym keyQ;              // what Q types afterwards
};

const LayoutCase kCases[] = {
    {"RussianPresent", "us,ru", 0, KeyboardLayout::Russian, "us,ru", 1, XK_Cyrillic_shorti},
    {"EnglishPresent", "us,ru", 1, KeyboardLayout::EnglishUnitedStates, "us,ru", 0, XK_q},
    {"EnglishSecond", "ru,us", 0, KeyboardLayout::EnglishUnitedStates, "ru,us", 1, XK_q},
    {"RussianMissing", "us", 0, KeyboardLayout::Russian, "us,ru", 1, XK_Cyrillic_shorti},
    {"EnglishMissing", "ru", 0, KeyboardLayout::EnglishUnitedStates, "ru,us", 1, XK_q},
    {"RussianAgain", "us,ru", 1, KeyboardLayout::Russian, "us,ru", 1, XK_Cyrillic_shorti},
    {"NoRoomForAnotherGroup", "us,de,fr,gb", 2, KeyboardLayout::Russian, "us,de,fr,gb", 2, XK_a},
};

class XkbLayoutsTest : public ::testing::TestWithParam<LayoutCase>, protected test::DesktopFixture {
protected:
    void SetUp() override {
        test::XSessionOptions options;
        options.windowManager = false;
        options.panel = false;
        options.layouts = GetParam().keymap;
        StartDesktop(options);
    }
    void TearDown() override { StopDesktop(); }
};

TEST_P(XkbLayoutsTest, LocksTheLayoutsGroup) {
    const LayoutCase& c = GetParam();
    Display* probe = session_->Probe();
    LockGroup(probe, c.startGroup);
    ASSERT_EQ(LockedGroup(probe), c.startGroup);

    desktop_->ActivateKeyboardLayout(c.layout);

    EXPECT_EQ(ReadNames(probe).layouts, c.layoutsAfter);
    EXPECT_EQ(LockedGroup(probe), c.groupAfter);
    EXPECT_EQ(KeyQInLockedGroup(probe), c.keyQ);
}

INSTANTIATE_TEST_SUITE_P(Layouts, XkbLayoutsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class XkbMissingLayoutTest : public ::testing::Test, protected test::DesktopFixture {
protected:
    void SetUp() override {
        test::XSessionOptions options;
        options.windowManager = false;
        options.panel = false;
        options.layouts = "";
        StartDesktop(options);
    }
    void TearDown() override { StopDesktop(); }
};

TEST_F(XkbMissingLayoutTest, KeepsModelVariantsAndOptionsOfTheKeymap) {
    ASSERT_TRUE(session_->Run("setxkbmap", {"-model", "pc104", "-layout", "us", "-variant", "dvorak", "-option",
                                            "grp:alt_shift_toggle"}));
    Display* probe = session_->Probe();

    desktop_->ActivateKeyboardLayout(KeyboardLayout::Russian);

    KeyboardNames names = ReadNames(probe);
    EXPECT_EQ(names.model, "pc104");
    EXPECT_EQ(names.layouts, "us,ru");
    EXPECT_EQ(names.variants, "dvorak,");
    EXPECT_EQ(names.options, "grp:alt_shift_toggle");
    EXPECT_EQ(LockedGroup(probe), 1);
    EXPECT_EQ(KeyQInLockedGroup(probe), static_cast<KeySym>(XK_Cyrillic_shorti));
    // The first group is still Dvorak: Q's key types an apostrophe there.
    LockGroup(probe, 0);
    EXPECT_EQ(KeyQInLockedGroup(probe), static_cast<KeySym>(XK_apostrophe));

    // Asked again, the layout is there now and only its group is locked.
    desktop_->ActivateKeyboardLayout(KeyboardLayout::Russian);
    EXPECT_EQ(ReadNames(probe).layouts, "us,ru");
    EXPECT_EQ(LockedGroup(probe), 1);
}

}  // namespace
}  // namespace kolt
