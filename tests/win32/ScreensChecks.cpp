// The native screens in this process, on the Wine desktop: the controls'
// identifiers and classes, the tab chain (the tables' order, nothing of a
// covered panel), the date field's mask and its report, the focus rules and
// the choice boxes' clicks. The whole examination with real input is the
// end-to-end driver's (tests/win32/e2e).

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckGroups.h"
#include "ControlIds.h"
#include "DateField.h"
#include "FlowView.h"
#include "FocusChain.h"
#include "Form1View.h"
#include "Form1Layout.h"
#include "FormWindow.h"
#include "HandlerGuard.h"
#include "ProgramVersion.h"
#include "QuestionnaireFlow.h"
#include "NullDesktop.h"
#include "TAboutBox.h"
#include "TForm1.h"
#include "WaitFor.h"

namespace kolt::test {

namespace {

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

struct IdSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK MatchId(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<IdSearch*>(data);
    if (::GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
}

// The child window with the control identifier, at any depth.
HWND FindById(HWND root, int id) {
    IdSearch search{id};
    ::EnumChildWindows(root, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

const char* ExpectedClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Panel: return "TPanel";
        case ControlKind::GroupBox:
        case ControlKind::RadioGroup:
        case ControlKind::BitButton:
        case ControlKind::Button: return "Button";
        case ControlKind::Label:
        case ControlKind::ShadowLabel:
        case ControlKind::Bevel: return "Static";
        case ControlKind::Memo:
        case ControlKind::Edit:
        case ControlKind::DateEdit: return "Edit";
        case ControlKind::Image: return "TImage";
        case ControlKind::StatusBar: return "msctls_statusbar32";
    }
    return "";
}

// The main window as the program makes it, on a desktop that does nothing.
struct Classes {
    Classes() {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        FormWindow::RegisterClasses(instance);
        TForm1::Register(instance);
        TAboutBox::Register(instance);
    }
};

struct Rig {
    Classes classes;
    NullDesktop desktop;
    HandlerGuard guard{ProgramVersion::kApplicationTitle};
    TForm1 form{desktop, guard};
    TAboutBox about{form.Handle(), guard, [this] { form.Flow().OKButtonClick(); }};

    Rig() {
        form.AttachAboutBox(&about);
        form.ShowMaximised();
        WaitFor([this] { return ::GetForegroundWindow() == form.Handle(); }, 3000);
    }
    HWND Window(std::string_view name) { return form.Form().Control(name); }
    std::string NameOf(HWND window) {
        const BuiltControl* control = form.Form().Owning(window);
        return control ? std::string(control->def->name) : "(none)";
    }
    // The registration panel shown as after the About box, without the flow.
    void ShowRegistration() {
        for (const char* name : {"GroupBoxUser", "GroupBoxPasswrd", "BtnExit", "BtnEnter", "gbForm"})
            ::ShowWindow(Window(name), SW_SHOW);
    }
    std::vector<std::string> Walk(std::string_view from, bool backwards, int steps) {
        std::vector<std::string> names;
        HWND at = Window(from);
        for (int i = 0; i < steps; ++i) {
            at = FocusChain::Next(form.Form(), at, backwards);
            names.push_back(NameOf(at));
        }
        return names;
    }
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void TypeInto(HWND edit, const std::string& keys) {
    for (char key : keys) ::SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 0);
}

}  // namespace

void CheckScreens(CheckResults& results) {
    results.BeginGroup("native screens: controls from the tables");
    Rig rig;
    if (!KOLT_CHECK(results, rig.form.Handle() != nullptr, "the main window is made")) return;
    KOLT_CHECK(results, ClassOf(rig.form.Handle()) == "TForm1" && ClassOf(rig.about.Handle()) == "TAboutBox",
               "window classes TForm1 and TAboutBox");
    const auto controls = Form1Layout::Controls();
    int misplaced = 0;
    std::string first;
    for (size_t i = 0; i < controls.size(); ++i) {
        HWND found = FindById(rig.form.Handle(), ControlIds::Control(static_cast<int>(i)));
        if (found == nullptr || lstrcmpiA(ClassOf(found).c_str(), ExpectedClass(controls[i].kind)) != 0) {
            ++misplaced;
            if (first.empty()) first = std::string(controls[i].name) + " is " + (found ? ClassOf(found) : "missing");
        }
    }
    KOLT_CHECK(results, misplaced == 0, "every control at id 1000 + its index, of its kind's class " + first);
    const int rgSex = 13;  // index of rgSex in the table
    KOLT_CHECK(results, controls[rgSex].name == "rgSex" &&
                            FindById(rig.form.Handle(), ControlIds::RadioItem(rgSex, 1)) != nullptr,
               "radio item 1 of rgSex at 2000 + 10 * index + 1");
    KOLT_CHECK(results, FindById(rig.form.Handle(), ControlIds::DateButton(15)) != nullptr && controls[15].name == "DateEdit",
               "the calendar button at 3000 + index of DateEdit");
    KOLT_CHECK(results, TextOf(rig.Window("ImageA")) == "UNCHECKBOX", "ImageA shows UNCHECKBOX after FormCreate");
    {
        // The taskbar is up on this desktop: the work area is shorter than the screen.
        RECT client;
        ::GetClientRect(rig.form.Handle(), &client);
        POINT origin{0, 0}, corner{client.right, client.bottom};
        ::ClientToScreen(rig.form.Handle(), &origin);
        ::ClientToScreen(rig.form.Handle(), &corner);
        const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
        KOLT_CHECK(results, ::IsZoomed(rig.form.Handle()) && origin.x == 0 && corner.x == width && corner.y == height,
                   "maximised, the client area reaches the screen's edges: (" + std::to_string(origin.x) + ", " +
                       std::to_string(origin.y) + ") to (" + std::to_string(corner.x) + ", " + std::to_string(corner.y) + ")");
        ::ShowWindow(rig.form.Handle(), SW_RESTORE);
        RECT place;
        ::GetWindowRect(rig.form.Handle(), &place);
        ::GetClientRect(rig.form.Handle(), &client);
        KOLT_CHECK(results, place.left == 6 && place.top == 87 && client.right == 1014 && client.bottom == 506,
                   "restored, the designed place and client size: (" + std::to_string(place.left) + ", " +
                       std::to_string(place.top) + "), " + std::to_string(client.right) + " x " + std::to_string(client.bottom));
        const auto style = ::GetWindowLongPtrA(rig.form.Handle(), GWL_STYLE);
        KOLT_CHECK(results, !(style & WS_THICKFRAME) && (style & WS_MAXIMIZEBOX), "single border: no sizing frame, maximise box");
        ::ShowWindow(rig.form.Handle(), SW_MAXIMIZE);
    }
    char status[256] = {};
    ::SendMessageA(rig.Window("sbShotInstr"), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
    KOLT_CHECK(results, status[0] == '\xC5', "the status text reads back as set, without a centring tab");
    {
        RECT bar, panel;
        ::GetWindowRect(rig.Window("sbShotInstr"), &bar);
        ::GetWindowRect(rig.Window("paTest"), &panel);
        KOLT_CHECK(results, bar.bottom - bar.top == 22 && bar.bottom == panel.bottom && bar.left == panel.left &&
                                bar.right == panel.right,
                   "the status bar spans the panel's bottom, 22 px high (" + std::to_string(bar.bottom - bar.top) + ")");
        // Painted: its text's dark pixels along the middle row.
        HWND barWindow = rig.Window("sbShotInstr");
        ::SetWindowPos(rig.Window("paTest"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::RedrawWindow(barWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC device = ::GetDC(barWindow);
        int dark = 0;
        for (int x = 0; x < bar.right - bar.left; ++x) {
            const COLORREF pixel = ::GetPixel(device, x, (bar.bottom - bar.top) / 2);
            if (pixel != CLR_INVALID && GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200) ++dark;
        }
        ::ReleaseDC(barWindow, device);
        KOLT_CHECK(results, dark > 50, "the status text is painted (" + std::to_string(dark) + " dark pixels)");
    }

    results.BeginGroup("native screens: tab chain");
    struct ChainCase {
        const char* name;
        bool registrationInFront;
        const char* from;
        bool backwards;
        std::vector<std::string> expected;
    };
    const std::vector<ChainCase> chains = {
        {"registration, forward in the tables' order (gbForm third)", true, "EditUser", false,
         {"EditPassword", "rgSex", "rgEducation", "DateEdit", "BtnEnter", "BtnExit", "EditUser"}},
        {"registration, backward", true, "EditUser", true, {"BtnExit", "BtnEnter", "DateEdit"}},
        {"questionnaire, forward stops in the instruction memo", false, "gbAnswer", false,
         {"MemoA", "MemoB", "mInstruction"}},
        {"questionnaire, backward never reaches the covered panel", false, "gbAnswer", true,
         {"mInstruction", "MemoB", "MemoA", "mInstruction"}},
    };
    rig.ShowRegistration();
    for (const auto& c : chains) {
        HWND front = rig.Window(c.registrationInFront ? "PaPassword" : "paTest");
        ::SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const auto walked = rig.Walk(c.from, c.backwards, static_cast<int>(c.expected.size()));
        KOLT_CHECK(results, walked == c.expected,
                   std::string(c.name) + ": " + Joined(walked) + (walked == c.expected ? "" : "  expected " + Joined(c.expected)));
    }

    results.BeginGroup("native screens: focus");
    struct FocusCase {
        const char* name;
        std::function<void()> arrange;
        FlowElement target;
        bool raises;
    };
    ::SetWindowPos(rig.Window("PaPassword"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::vector<FocusCase> focusCases = {
        {"a shown edit takes it", [] {}, FlowElement::EditUser, false},
        {"an edit in a hidden group raises", [&] { ::ShowWindow(rig.Window("GroupBoxUser"), SW_HIDE); },
         FlowElement::EditUser, true},
        {"a disabled edit raises", [&] {
             ::ShowWindow(rig.Window("GroupBoxUser"), SW_SHOW);
             ::EnableWindow(rig.Window("EditPassword"), FALSE);
         },
         FlowElement::EditPassword, true},
        {"behind another panel is not hidden", [&] { ::EnableWindow(rig.Window("EditPassword"), TRUE); },
         FlowElement::gbAnswer, false},
    };
    for (const auto& c : focusCases) {
        c.arrange();
        bool raised = false;
        HWND before = ::GetFocus();
        try {
            rig.form.View().GiveFocus(c.target);
        } catch (const FocusError&) {
            raised = true;
        }
        // Raised, the focus stays where it was; otherwise it is on the target.
        HWND expected = c.raises ? before : rig.form.Control(c.target)->window;
        KOLT_CHECK(results, raised == c.raises && ::GetFocus() == expected, c.name);
    }

    results.BeginGroup("native screens: keys through the message loop's preview");
    {
        // A key as GetMessage hands it to the loop, for the focused window.
        auto press = [&rig](int key) {
            MSG message{};
            message.hwnd = ::GetFocus();
            message.message = WM_KEYDOWN;
            message.wParam = static_cast<WPARAM>(key);
            if (!rig.form.PreviewMessage(message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageA(&message);
            }
        };
        ::SetWindowPos(rig.Window("paTest"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetFocus(rig.Window("gbAnswer"));
        press(VK_TAB);
        KOLT_CHECK(results, rig.NameOf(::GetFocus()) == "MemoA", "Tab from gbAnswer reaches MemoA: " + rig.NameOf(::GetFocus()));
        ::SetFocus(rig.Window("mInstruction"));
        press(VK_TAB);
        KOLT_CHECK(results, rig.NameOf(::GetFocus()) == "mInstruction", "the instruction memo keeps Tab");

        ::SetWindowPos(rig.Window("PaPassword"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetFocus(rig.Window("BtnEnter"));
        press(VK_RETURN);
        // One Enter action begins registration (focus to EditUser); a second,
        // from FormKeyDown, would refuse the empty fields (focus to EditPassword).
        KOLT_CHECK(results, rig.form.Flow().ScreenState == StateRegistration && rig.NameOf(::GetFocus()) == "EditUser",
                   "Enter on the focused BtnEnter runs the Enter action once (focus in " +
                       rig.NameOf(::GetFocus()) + ")");
        press(VK_RETURN);
        KOLT_CHECK(results, rig.NameOf(::GetFocus()) == "EditPassword",
                   "Enter in an edit goes to FormKeyDown: refused, focus in " + rig.NameOf(::GetFocus()));
    }

    results.BeginGroup("native screens: the date field");
    BuiltControl* date = rig.form.Form().Find("DateEdit");
    DateField* field = date ? rig.form.Form().DateFieldOf(*date) : nullptr;
    if (!KOLT_CHECK(results, field != nullptr, "DateEdit is a date field")) return;
    KOLT_CHECK(results, field->Text() == "11.11.1980", "the design text under Russian settings: " + field->Text());
    struct MaskCase {
        const char* keys;  // typed from the start of a cleared field
        const char* shown;
        ParsedDate::Kind kind;
    };
    const MaskCase masks[] = {
        {"31021980", "31.02.1980", ParsedDate::Kind::Invalid},
        {"11111980", "11.11.1980", ParsedDate::Kind::Valid},
        {"1a1b", "11.  .    ", ParsedDate::Kind::Invalid},
        {"1.2.1980", "1 .2 .1980", ParsedDate::Kind::Valid},
        {"", "  .  .    ", ParsedDate::Kind::Blank},
        {"123\b\b", "1 .  .    ", ParsedDate::Kind::Invalid},
    };
    for (const auto& m : masks) {
        ::SendMessageA(field->Edit(), EM_SETSEL, 0, -1);
        ::SendMessageA(field->Edit(), WM_KEYDOWN, VK_DELETE, 0);
        ::SendMessageA(field->Edit(), EM_SETSEL, 0, 0);
        TypeInto(field->Edit(), m.keys);
        const std::string shown = field->Text();
        KOLT_CHECK(results, shown == m.shown && field->Parse().kind == m.kind,
                   std::string("typed \"") + m.keys + "\" shows \"" + shown + "\"");
    }
    TypeInto(field->Edit(), "");
    ::SendMessageA(field->Edit(), EM_SETSEL, 0, -1);
    ::SendMessageA(field->Edit(), WM_KEYDOWN, VK_DELETE, 0);
    ::SendMessageA(field->Edit(), EM_SETSEL, 0, 0);
    TypeInto(field->Edit(), "31021980");
    const auto message = field->InvalidDateMessage();
    KOLT_CHECK(results, message && *message == "'31.02.1980' is not a valid date",
               "the report names the text: " + message.value_or("(none)"));
    bool raised = false;
    try {
        field->CheckOnExit();
    } catch (const InvalidDateError&) {
        raised = true;
    }
    KOLT_CHECK(results, raised, "leaving it with an invalid date raises");

    results.BeginGroup("native screens: choice boxes");
    HWND box = rig.Window("ImageB");
    struct ClickCase {
        const char* name;
        std::vector<UINT> messages;
        const char* shown;  // ImageB's picture afterwards, from an empty pair
    };
    const std::vector<ClickCase> clicks = {
        {"one click ticks", {WM_LBUTTONDOWN, WM_LBUTTONUP}, "CHECKBOX"},
        {"a double-click is one click", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, "CHECKBOX"},
        {"a triple click is two",
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
         "UNCHECKBOX"},
    };
    for (const auto& c : clicks) {
        rig.form.Flow().bbContinueClick();  // empties both boxes
        HWND focusBefore = ::GetFocus();
        for (UINT m : c.messages) ::SendMessageA(box, m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
        KOLT_CHECK(results, TextOf(box) == c.shown && ::GetFocus() == focusBefore,
                   std::string(c.name) + ": ImageB shows " + TextOf(box) + ", focus kept");
    }
}

}  // namespace kolt::test
