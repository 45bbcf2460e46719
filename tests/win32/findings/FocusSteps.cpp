#include "FindingSteps.h"

#include "ExaminationSteps.h"
#include "WideText.h"
#include "WindowProbe.h"

namespace kolt::test {

namespace {

// The title bar's minimise button, found by asking the window what is where.
bool ClickMinimiseButton(Examination& exam) {
    HWND main = exam.MainWindow();
    const RECT frame = ScreenRect(main);
    const int caption = ::GetSystemMetrics(SM_CYCAPTION);
    for (int y = std::max<int>(frame.top, 0); y < frame.top + caption + 8; y += 2)
        for (int x = std::min<int>(frame.right, ::GetSystemMetrics(SM_CXSCREEN)) - 1; x > frame.right - 200; x -= 2)
            if (::SendMessageW(main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMINBUTTON)
                return exam.Input().Click({x, y});
    return false;
}

// What the taskbar's button does for a minimised window.
void RestoreFromTaskbar(Examination& exam) {
    ::ShowWindow(exam.MainWindow(), SW_RESTORE);
    ::SetForegroundWindow(exam.MainWindow());
}

Step TypedInto(const char* field, std::wstring text, std::string expected) {
    return {std::string("\"") + Utf8(text) + "\" typed", [text](Examination& exam) { exam.Input().Type(text); },
            std::string(field) + " shows \"" + expected + "\"",
            [field, expected](Examination& exam) { return exam.Text(field) == expected && exam.InputTaken(); },
            [field](Examination& exam, StepChecks& check) {
                check.That(exam.HasFocus(field), std::string("the focus in ") + field);
            },
            "", 3000};
}

}  // namespace

std::vector<Step> FocusSteps(bool withTaskbar) {
    std::vector<Step> steps = StepsToRegistration(withTaskbar);
    steps.push_back(TypedInto("EditUser", L"12", "12"));
    steps.push_back({"a click on the title bar's minimise button",
                     [](Examination& exam) { exam.NoteFocus(); ClickMinimiseButton(exam); }, "the window minimised",
                     [](Examination& exam) { return ::IsIconic(exam.MainWindow()) != 0; },
                     [](Examination&, StepChecks&) {}});
    steps.push_back({"restored as from the taskbar", RestoreFromTaskbar, "the window maximised in front",
                     [](Examination& exam) {
                         return !::IsIconic(exam.MainWindow()) && ::IsZoomed(exam.MainWindow()) &&
                                ::GetForegroundWindow() == exam.MainWindow() && exam.InputTaken();
                     },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.HasFocus("EditUser"), "the focus back in EditUser");
                     }});
    steps.push_back(TypedInto("EditUser", L"3", "123"));
    steps.push_back({"Tab to the surname", Keys({VK_TAB}), "the focus in EditPassword",
                     [](Examination& exam) { return exam.HasFocus("EditPassword") && exam.InputTaken(); },
                     [](Examination&, StepChecks&) {}});
    steps.push_back({"minimised and restored as the taskbar does",
                     [](Examination& exam) {
                         ::ShowWindow(exam.MainWindow(), SW_MINIMIZE);
                         RestoreFromTaskbar(exam);
                     },
                     "the window maximised in front",
                     [](Examination& exam) {
                         return ::IsZoomed(exam.MainWindow()) && ::GetForegroundWindow() == exam.MainWindow() &&
                                exam.InputTaken();
                     },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.HasFocus("EditPassword"), "the focus back in EditPassword");
                     }});
    steps.push_back(TypedInto("EditPassword", L"Ая", "Ая"));
    steps.push_back({"Alt+F4", [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_F4}); }, "the program ended",
                     [](Examination& exam) { return exam.Program().HasEnded(); }, [](Examination&, StepChecks&) {}});
    return steps;
}

}  // namespace kolt::test
