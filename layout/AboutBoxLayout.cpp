#include "AboutBoxLayout.h"

#include <string_view>

namespace kolt::AboutBoxLayout {

namespace {

// The label's four lines, trailing blanks as the caption has them.
constexpr std::string_view kMethod[] = {
    "Методика изучения мотивационных ",
    "механизмов трудовой активности ",
    "И.И. Иванов.",
    "(Демо-версия)",
};

constexpr FontDef kSans11{"MS Sans Serif", 11};
constexpr FontDef kSans11Bold{"MS Sans Serif", 11, true};

using K = ControlKind;

// A row names only what differs from ControlDef's defaults; the compiler's
// warning about members left to their defaults does not apply to such rows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const ControlDef kControls[] = {
    {.name = "OKButton", .kind = K::Button, .left = 111, .top = 196, .width = 75, .height = 25, .text = "OK",
     .align = Align::Center, .settings = DefaultButton, .tabOrder = 1},
    {.name = "Panel2", .kind = K::Panel, .left = 8, .top = 8, .width = 281, .height = 185,
     .settings = ButtonFace | BevelInnerRaised | BevelOuterLowered, .tabOrder = 0},
    {.name = "WebLabel", .kind = K::ShadowLabel, .parent = "Panel2", .left = 56, .top = 10, .width = 185,
     .height = 15, .text = "KOLT-Словарь", .font = kSans11Bold, .align = Align::Center,
     .settings = WordWrap | FixedSize, .hint = "RX Library Web Site|"},
    {.name = "AppIcon", .kind = K::Image, .parent = "Panel2", .left = 12, .top = 8, .width = 32, .height = 32,
     .hint = "Click twice here!|", .picture = "EMBLEM"},
    {.name = "Label3", .kind = K::Label, .parent = "Panel2", .left = 53, .top = 26, .width = 185, .height = 52,
     .align = Align::Center, .lines = kMethod},
    {.name = "Label1", .kind = K::Label, .parent = "Panel2", .left = 13, .top = 76, .width = 62, .height = 13,
     .text = " Version 2.01"},
    {.name = "Label2", .kind = K::Label, .parent = "Panel2", .left = 13, .top = 95, .width = 182, .height = 13,
     .text = "Лаборатория-пример, 1999–2001"},
    {.name = "Bevel1", .kind = K::Bevel, .parent = "Panel2", .left = 5, .top = 120, .width = 271, .height = 2},
    {.name = "Label4", .kind = K::Label, .parent = "Panel2", .left = 16, .top = 128, .width = 250, .height = 13,
     .text = "Contact points are: ", .align = Align::Center, .settings = FixedSize},
    {.name = "Label5", .kind = K::Label, .parent = "Panel2", .left = 16, .top = 147, .width = 250, .height = 13,
     .text = "WWW: www.example.org", .align = Align::Center, .settings = FixedSize},
    {.name = "Label6", .kind = K::Label, .parent = "Panel2", .left = 8, .top = 164, .width = 250, .height = 13,
     .text = "E-Mail: kolt@example.org", .align = Align::Center, .settings = WordWrap | FixedSize},
};
#pragma GCC diagnostic pop

const WindowDef kWindow{"AboutBox", "About", 0, 0, 298, 225, kSans11, "MAINICON"};

}  // namespace

const WindowDef& Window() { return kWindow; }
std::span<const ControlDef> Controls() { return kControls; }

}  // namespace kolt::AboutBoxLayout
