#include "Form1Layout.h"

namespace kolt::Form1Layout {

namespace {

// Broken and hyphenated by hand: the fixed-pitch memo shows each line unwrapped, and
// a bracketed button name is never split, so the subject reads it as one word.
constexpr std::string_view kInstruction[] = {
    "   Предлагаемый Вам опросник посвящен изучению житейских понятий, с которыми каждый",
    "из нас встречается ежедневно. В нем приводятся определения трех слов: ДЕНЬГИ,",
    "КОЛЛЕКТИВ и ТРУД. Эти определения собраны путем опроса многих людей разных",
    "профессий, пола и возраста и отражают то, как понимаются эти слова с точки зрения",
    "обыденного здравого смысла.",
    "",
    "   Ваша задача состоит в том, чтобы выбрать, исходя из Вашей собственной точки",
    "зрения, те определения, которые соответствуют смыслу, чаще всего встречающемуся",
    "в Вашей жизни. Определения даны парами, и из двух определений каждой пары нужно",
    "выбрать одно.",
    "",
    "   Если Вы больше согласны с определением А, щелкните \"мышью\" по левому белому",
    "квадрату, и в нем появится галочка. Если Вы больше согласны с определением Б, по-",
    "ставьте галочку в правом белом квадрате. Свой выбор Вы можете изменить в любой",
    "момент. На приведенном ниже примере Вы можете попробовать, как действует щелчок",
    "\"мышью\" по белому квадрату.",
    "",
    "   Ваши ответы представляют ценность только в том случае, если они даны самостоя-",
    "тельно и отражают Ваше собственное мнение.",
    "",
    "   Для перехода к новой паре определений используйте \"мышь\" и кнопку",
    "[Enter-Продолжение] или клавишу Enter на клавиатуре.",
    "",
    "   Если у Вас нет вопросов, можете начинать работу. Для этого нажмите кнопку",
    "[Enter-Продолжение].",
};

constexpr std::string_view kSexes[] = {"Мужской", "Женский"};
constexpr std::string_view kEducations[] = {"Высшее", "Среднее"};

constexpr FontDef kSans11{"MS Sans Serif", 11};
constexpr FontDef kSans13{"MS Sans Serif", 13};
constexpr FontDef kSans16{"MS Sans Serif", 16};
constexpr FontDef kSans16Bold{"MS Sans Serif", 16, true};
constexpr FontDef kSans16Maroon{"MS Sans Serif", 16, false, kMaroon};
constexpr FontDef kArial19Maroon{"Arial", 19, false, kMaroon};
constexpr FontDef kArial21Maroon{"Arial", 21, false, kMaroon};
constexpr FontDef kCourier19{"Courier New", 19};
constexpr FontDef kTimes16Maroon{"Times New Roman", 16, false, kMaroon};
constexpr FontDef kTimes17{"Times New Roman", 17};

constexpr uint32_t kPairMemo = ReadOnly | WordWrap | WhiteBackground;
constexpr uint32_t kChoiceImage = HandCursor | Stretch | Transparent;

using K = ControlKind;

// A row names only what differs from ControlDef's defaults; the compiler's
// warning about members left to their defaults does not apply to such rows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const ControlDef kControls[] = {
    {.name = "paTest", .kind = K::Panel, .left = 0, .top = 0, .width = 1014, .height = 506, .settings = ButtonFace,
     .tabOrder = 0, .dock = Dock::Client},
    {.name = "gbInstr", .kind = K::GroupBox, .parent = "paTest", .left = 6, .top = 8, .width = 1008, .height = 417,
     .text = " Инструкция ", .font = kArial19Maroon, .settings = ButtonFace, .tabOrder = 2},
    {.name = "mInstruction", .kind = K::Memo, .parent = "gbInstr", .left = 8, .top = 24, .width = 990,
     .height = 385, .font = kCourier19,
     .settings = ReadOnly | NoWrap | VerticalScrollBar | AcceptsTab | WhiteBackground, .tabOrder = 0,
     .lines = kInstruction},
    {.name = "gbAnswer", .kind = K::GroupBox, .parent = "paTest", .left = 12, .top = 450, .width = 997,
     .height = 215, .font = kTimes16Maroon, .settings = ButtonFace, .tabOrder = 0},
    {.name = "laTema", .kind = K::Label, .parent = "gbAnswer", .left = 422, .top = 16, .width = 157, .height = 24,
     .text = "Коллектив - это:", .font = kArial21Maroon, .align = Align::Center, .settings = FixedSize},
    {.name = "MemoA", .kind = K::Memo, .parent = "gbAnswer", .left = 16, .top = 48, .width = 409, .height = 114,
     .font = kCourier19, .settings = kPairMemo, .tabOrder = 0},
    {.name = "MemoB", .kind = K::Memo, .parent = "gbAnswer", .left = 572, .top = 48, .width = 409, .height = 114,
     .font = kCourier19, .settings = kPairMemo, .tabOrder = 1},
    {.name = "ImageA", .kind = K::Image, .parent = "gbAnswer", .left = 200, .top = 175, .width = 30, .height = 26,
     .settings = kChoiceImage},
    {.name = "ImageB", .kind = K::Image, .parent = "gbAnswer", .left = 776, .top = 175, .width = 30, .height = 26,
     .settings = kChoiceImage},
    {.name = "bbContinue", .kind = K::BitButton, .parent = "paTest", .left = 394, .top = 680, .width = 222,
     .height = 30, .text = "Enter - Продолжение", .font = kSans16Bold, .align = Align::Center,
     .settings = Disabled | GlyphRight, .tabOrder = 1},
    {.name = "sbShotInstr", .kind = K::StatusBar, .parent = "paTest", .left = 0, .top = 0, .width = 0, .height = 22,
     .text = "Если у Вас нет вопросов нажмите \"мышью\" кнопку Продолжение (клавиша Enter).", .font = kTimes17,
     .align = Align::Center, .dock = Dock::Bottom},

    {.name = "PaPassword", .kind = K::Panel, .left = 0, .top = 0, .width = 1014, .height = 506,
     .settings = ButtonFace, .tabOrder = 1, .dock = Dock::Client},
    {.name = "gbForm", .kind = K::GroupBox, .parent = "PaPassword", .left = 303, .top = 64, .width = 338,
     .height = 129, .text = "Укажите пол, образование  и дату рожд.", .font = kSans16Maroon, .settings = Hidden,
     .tabOrder = 2},
    {.name = "rgSex", .kind = K::RadioGroup, .parent = "gbForm", .left = 32, .top = 24, .width = 121, .height = 57,
     .font = kSans13, .tabOrder = 0, .lines = kSexes},
    {.name = "rgEducation", .kind = K::RadioGroup, .parent = "gbForm", .left = 184, .top = 24, .width = 121,
     .height = 57, .font = kSans13, .tabOrder = 1, .lines = kEducations},
    {.name = "DateEdit", .kind = K::DateEdit, .parent = "gbForm", .left = 112, .top = 90, .width = 115,
     .height = 28, .text = "11.11.1980", .font = kSans16, .tabOrder = 2},
    {.name = "GroupBoxUser", .kind = K::GroupBox, .parent = "PaPassword", .left = 303, .top = 208, .width = 338,
     .height = 73, .text = "Введите код обследуемого", .font = kSans16Maroon, .settings = Hidden, .tabOrder = 0},
    {.name = "EditUser", .kind = K::Edit, .parent = "GroupBoxUser", .left = 16, .top = 28, .width = 305,
     .height = 28, .font = kSans16, .tabOrder = 0},
    {.name = "GroupBoxPasswrd", .kind = K::GroupBox, .parent = "PaPassword", .left = 303, .top = 296, .width = 338,
     .height = 73, .text = "Введите Фамилию И.О. обследуемого", .font = kSans16Maroon, .settings = Hidden,
     .tabOrder = 1},
    {.name = "EditPassword", .kind = K::Edit, .parent = "GroupBoxPasswrd", .left = 16, .top = 28, .width = 305,
     .height = 28, .font = kSans16, .tabOrder = 0},
    {.name = "BtnEnter", .kind = K::BitButton, .parent = "PaPassword", .left = 272, .top = 408, .width = 145,
     .height = 33, .text = "Enter - Ввод", .font = kSans16, .align = Align::Center, .settings = Hidden,
     .tabOrder = 3, .picture = "GLYPH_ENTER", .glyphSpacing = 12},
    {.name = "BtnExit", .kind = K::BitButton, .parent = "PaPassword", .left = 528, .top = 408, .width = 145,
     .height = 33, .text = "Esc - Выход", .font = kSans16, .align = Align::Center, .settings = Hidden,
     .tabOrder = 4, .picture = "GLYPH_EXIT", .glyphSpacing = 8},
};
#pragma GCC diagnostic pop

const WindowDef kWindow{"Form1", "KOLT - Опросник житейских понятий", 6, 87, 1014, 506, kSans11, "MAINICON"};

}  // namespace

const WindowDef& Window() { return kWindow; }
std::span<const ControlDef> Controls() { return kControls; }
std::span<const std::string_view> InstructionLines() { return kInstruction; }

}  // namespace kolt::Form1Layout
