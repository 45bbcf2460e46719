#include "FindingSteps.h"

#include "ExaminationSteps.h"
#include <cstring>

#include "WindowProbe.h"

namespace kolt::test {

namespace {

constexpr wchar_t kPopupClass[] = L"TPopupCalendar";

bool CalendarOpen(Examination& exam) {
    for (HWND window : TopLevelWindows(exam.Program().Id(), kPopupClass))
        if (::IsWindowVisible(window)) return true;
    return false;
}

// The clipboard holds the text, as another program copied it.
void Copy(const std::wstring& text) {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
    }
    ::CloseClipboard();
}

// The field's whole text selected, then the paste keys.
Step PasteStep(const char* name, std::vector<WORD> keys, std::wstring copied, std::string shown) {
    return {name,
            [keys, copied](Examination& exam) {
                Copy(copied);
                exam.Input().Key(VK_HOME);
                exam.Input().Chord({VK_SHIFT, VK_END});
                exam.Input().Chord(keys);
            },
            "DateEdit shows " + shown,
            [shown](Examination& exam) { return exam.Text("DateEdit") == shown && exam.InputTaken(); },
            [](Examination& exam, StepChecks& check) { check.That(exam.HasFocus("DateEdit"), "the focus in DateEdit"); },
            "", 3000};
}

Step OpenCalendarStep(const char* name) {
    return {name, [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_DOWN}); }, "the calendar open",
            [](Examination& exam) { return CalendarOpen(exam) && exam.InputTaken(); },
            [](Examination&, StepChecks&) {}, "", 3000};
}

}  // namespace

std::vector<Step> DateFieldSteps(bool withTaskbar) {
    std::vector<Step> steps = StepsToRegistration(withTaskbar);
    steps.push_back({"a click in DateEdit", [](Examination& exam) { exam.ClickControl("DateEdit"); },
                     "the focus in DateEdit", [](Examination& exam) { return exam.HasFocus("DateEdit") && exam.InputTaken(); },
                     [](Examination&, StepChecks&) {}});
    steps.push_back(OpenCalendarStep("Alt+Down opens the calendar"));
    steps.push_back({"Escape closes it", Keys({VK_ESCAPE}), "the calendar closed, the focus in DateEdit",
                     [](Examination& exam) { return !CalendarOpen(exam) && exam.HasFocus("DateEdit") && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) { check.That(!exam.Program().HasEnded(), "program still running"); }});
    steps.push_back(PasteStep("Ctrl+V pastes a copied date", {VK_CONTROL, 'V'}, L"11.11.1980", "11.11.1980"));
    steps.push_back(PasteStep("Shift+Insert pastes a copied date", {VK_SHIFT, VK_INSERT}, L"02.03.1990", "02.03.1990"));
    steps.push_back(PasteStep("digits pasted fill the places", {VK_CONTROL, 'V'}, L"24121975", "24.12.1975"));
    steps.push_back(OpenCalendarStep("Alt+Down opens the calendar again"));
    steps.push_back({"a click on \"Esc - Выход\" while it is open", [](Examination& exam) { exam.ClickControl("BtnExit"); },
                     "the calendar closed", [](Examination& exam) { return !CalendarOpen(exam) && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(!exam.Program().HasEnded(), "the click only closed the calendar: program still running");
                         check.That(exam.Seen("BtnExit") && exam.Seen("DateEdit"), "registration panel still in front");
                         check.Equal(exam.Text("DateEdit"), "24.12.1975", "DateEdit unchanged");
                     }});
    steps.push_back({"then a click on \"Esc - Выход\" ends the program", [](Examination& exam) { exam.ClickControl("BtnExit"); },
                     "the program ended", [](Examination& exam) { return exam.Program().HasEnded(); },
                     [](Examination&, StepChecks&) {}});
    return steps;
}

}  // namespace kolt::test
