#include "ExaminationSteps.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "../WaitFor.h"
#include "AboutBoxLayout.h"
#include "Form1Layout.h"
#include "Resource.h"
#include "WideText.h"
#include "WindowProbe.h"

namespace kolt::test {

namespace {

// The program's own texts.
constexpr char kHintTick[] = "Для выбора утверждения поставьте \"мышью\" галочку в соответствующем квадрате.";
constexpr char kHintAfterA[] =
    "Для перехода к следующему утверждению нажмите \"мышью\" кнопку Продолжение (клавиша Enter).";
constexpr char kHintAfterB[] = "Для перехода к следующему утверждению нажмите \"мышью\" кнопку Продолжение.";
constexpr char kCodeCaption[] = "Введите код обследуемого";
constexpr char kSurnameCaption[] = "Введите Фамилию И.О. обследуемого";
constexpr char kFocusError[] = "Cannot focus a disabled or invisible window";
constexpr char kFinishText[] = "\r\n\r\nОтветы на вопросы закончены.\r\nСпасибо за работу.";
constexpr wchar_t kCode[] = L"K-017";
constexpr wchar_t kSurname[] = L"Иванов И.И.";

std::string_view DesignText(std::string_view name) {
    for (const ControlDef& control : Form1Layout::Controls())
        if (control.name == name) return control.text;
    return {};
}

std::string Joined(std::span<const std::string_view> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + std::string(lines[i]);
    return text;
}

// A memo's text without the line end a last appended line may leave.
std::string WithoutFinalLineEnd(std::string text) {
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text;
}

// Today in the regional short date the field takes, digits only: ddmmyyyy.
std::wstring TodayDigits() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t digits[16];
    std::swprintf(digits, 16, L"%02u%02u%04u", now.wDay, now.wMonth, now.wYear);
    return digits;
}

std::string DottedDate(const std::wstring& digits) {
    const std::string text = Utf8(digits);
    return text.substr(0, 2) + "." + text.substr(2, 2) + "." + text.substr(4);
}

// Replaces the date field's text: a click in it, everything selected and
// deleted, then the digits typed into the mask's places.
auto TypeDate(std::wstring digits) {
    return [digits](Examination& exam) {
        exam.ClickControl("DateEdit");
        exam.Input().Key(VK_HOME);
        exam.Input().Chord({VK_SHIFT, VK_END});
        exam.Input().Key(VK_DELETE);
        exam.Input().Type(digits);
    };
}

bool AboutCentred(Examination& exam) {
    const RECT box = ScreenRect(exam.AboutBox());
    const POINT centre = Centre(box);
    return std::abs(centre.x - ::GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
           std::abs(centre.y - ::GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
}

void StartProgram(Examination& exam) {
    std::string error;
    if (!exam.Start(error)) std::fprintf(stderr, "%s\n", error.c_str());
}

// Maximised and in the foreground: keys go to the foreground window, and
// Alt+Space must find the program there.
bool MainWindowInFront(Examination& exam) {
    HWND main = exam.MainWindow();
    return main != nullptr && ::IsWindowVisible(main) && ::IsZoomed(main) && ::GetForegroundWindow() == main;
}

bool AboutShown(Examination& exam) { return exam.AboutBox() != nullptr && ::IsWindowVisible(exam.AboutBox()); }

void CheckAboutBox(Examination& exam, StepChecks& check) {
    RECT client{};
    ::GetClientRect(exam.AboutBox(), &client);
    check.That(client.right == 298 && client.bottom == 225,
               "About box client 298 x 225 (" + std::to_string(client.right) + " x " +
                   std::to_string(client.bottom) + ")");
    check.That(AboutCentred(exam), "About box centred on the screen");
    check.Equal(WindowText(exam.AboutBox()), "About", "About box caption");
    for (const ControlDef& control : AboutBoxLayout::Controls())
        if (!control.text.empty())
            check.Equal(WindowText(exam.AboutControl(control.name)), std::string(control.text),
                        std::string(control.name) + " text");
    check.That(::IsZoomed(exam.MainWindow()), "main window still maximised behind it");
    check.That(exam.Focus() == exam.AboutControl("OKButton"), "focus on OK");
}

// The registration panel in front, as after a refused Enter.
void CheckStillRegistering(Examination& exam, StepChecks& check) {
    check.That(exam.Seen("BtnEnter") && exam.Seen("EditUser"), "registration panel still in front");
    check.That(exam.HasFocus("EditPassword"), "focus in EditPassword");
    check.That(exam.ErrorBoxes().empty(), "no error box");
}

void CheckPair(Examination& exam, StepChecks& check, int topic, int pair) {
    const auto [a, b] = Resource::Pair(topic, pair);
    check.Equal(exam.Text("MemoA"), std::string(a), "MemoA");
    check.Equal(exam.Text("MemoB"), std::string(b), "MemoB");
    check.Equal(exam.Text("laTema"), std::string(Resource::TopicLabel(topic)), "laTema");
    check.That(!exam.Enabled("bbContinue"), "bbContinue disabled");
    check.Equal(exam.Text("sbShotInstr"), kHintTick, "status text");
    check.That(!exam.TickShown("ImageA") && !exam.TickShown("ImageB"), "both boxes empty");
}

bool PairShown(Examination& exam, int topic, int pair) {
    const auto [a, b] = Resource::Pair(topic, pair);
    return exam.Text("MemoA") == a && exam.Text("MemoB") == b && !exam.TickShown("ImageA") &&
           !exam.TickShown("ImageB");
}

// The paint of a change comes after the input that made it: waits a little
// for the boxes to show side ticked and the other empty.
bool PaintedTick(Examination& exam, char side) {
    return WaitFor([&] { return exam.TickShown("ImageA") == (side == 'A') && exam.TickShown("ImageB") == (side == 'B'); },
                   500, 2);
}

// How the subject ticks a pair: the clicks, the box ticked at the end, and
// the hint of the box clicked last.
struct Tick {
    const char* how;
    std::string_view box;
    int clicks;   // separate clicks on the box
    bool doubleClick;
    char ticked;  // the side ticked afterwards
    const char* hint;
};

constexpr Tick kTicks[] = {
    {"a click on A", "ImageA", 1, false, 'A', kHintAfterA},
    {"a click on B", "ImageB", 1, false, 'B', kHintAfterB},
    {"a double-click on A", "ImageA", 1, true, 'A', kHintAfterA},
    {"a double-click on B", "ImageB", 1, true, 'B', kHintAfterB},
    {"two clicks on B (the tick moves to A)", "ImageB", 2, false, 'A', kHintAfterB},
};

void AddPairSteps(std::vector<Step>& steps, int index) {
    const int topic = index / Resource::kPairs + 1, pair = index % Resource::kPairs + 1;
    const Tick& tick = kTicks[index % std::size(kTicks)];
    const std::string name = "pair " + std::to_string(topic) + "." + std::to_string(pair);
    const bool last = index == Resource::kTopics * Resource::kPairs - 1;

    steps.push_back({name + ": " + tick.how,
                     [tick](Examination& exam) {
                         exam.NoteFocus();
                         for (int i = 0; i < tick.clicks; ++i) exam.ClickBox(tick.box, tick.doubleClick);
                     },
                     "bbContinue enabled",
                     [](Examination& exam) { return exam.InputTaken() && exam.Enabled("bbContinue"); },
                     [tick](Examination& exam, StepChecks& check) {
                         const bool painted = PaintedTick(exam, tick.ticked);
                         check.That(painted, std::string("the tick painted in ") + tick.ticked + " only (A " +
                                                 (exam.TickShown("ImageA") ? "ticked" : "empty") + ", B " +
                                                 (exam.TickShown("ImageB") ? "ticked" : "empty") + ")");
                         check.Equal(exam.Text("sbShotInstr"), tick.hint, "status text");
                         check.That(exam.Focus() == exam.NotedFocus(), "the click left the focus where it was");
                         exam.answers.push_back(painted ? tick.ticked : exam.TickShown("ImageA") ? 'A' : 'B');
                     },
                     topic == 2 && pair == 1 ? "topic2" : ""});

    const bool byClick = index % 2 == 0;
    Step next{name + ": Continue by " + (byClick ? "a click" : "Enter"),
              [byClick](Examination& exam) {
                  if (byClick)
                      exam.ClickControl("bbContinue");
                  else
                      exam.Input().Key(VK_RETURN);
              },
              "", {}, {}};
    if (last) {
        // The finish page's text is the action's last effect: waiting for less
        // would check a finish still under way.
        next.waitsFor = "the finish page: gbAnswer hidden, its text written, pointer at (0, 0)";
        next.until = [](Examination& exam) {
            return !exam.Shown("gbAnswer") && WithoutFinalLineEnd(exam.Text("mInstruction")) == kFinishText &&
                   exam.PointerAt(0, 0);
        };
        next.checks = [](Examination& exam, StepChecks& check) {
            check.That(!exam.Shown("bbContinue") && !exam.Shown("sbShotInstr"), "bbContinue and sbShotInstr hidden");
            check.That(exam.Shown("mInstruction") && exam.Seen("mInstruction"), "the instruction frame seen");
            check.Equal(WithoutFinalLineEnd(exam.Text("mInstruction")), kFinishText, "finish page text");
            check.That(exam.PointerAt(0, 0), "pointer at (0, 0)");
        };
        next.shot = "finish";
    } else {
        const int nextTopic = (index + 1) / Resource::kPairs + 1, nextPair = (index + 1) % Resource::kPairs + 1;
        next.waitsFor = "pair " + std::to_string(nextTopic) + "." + std::to_string(nextPair) + " shown, boxes empty";
        next.until = [nextTopic, nextPair](Examination& exam) { return PairShown(exam, nextTopic, nextPair); };
        next.checks = [nextTopic, nextPair, byClick](Examination& exam, StepChecks& check) {
            CheckPair(exam, check, nextTopic, nextPair);
            if (byClick) check.That(exam.Focus() == exam.MainWindow(), "disabled bbContinue left the focus with the window");
        };
    }
    steps.push_back(std::move(next));
}

}  // namespace

std::function<void(Examination&)> Keys(std::initializer_list<WORD> keys) {
    std::vector<WORD> list(keys);
    return [list](Examination& exam) {
        for (WORD key : list) exam.Input().Key(key);
    };
}

std::vector<Step> StepsToRegistration(bool withTaskbar) {
    std::vector<Step> steps = StepsToFirstPair();
    const auto registration =
        std::find_if(steps.begin(), steps.end(), [](const Step& step) { return step.name.starts_with("Enter (OK)"); });
    steps.erase(registration + 1, steps.end());
    if (!withTaskbar) steps.erase(steps.begin());
    return steps;
}

std::vector<Step> StepsToFirstPair() {
    std::vector<Step> steps;
    const std::wstring today = TodayDigits();

    steps.push_back({"before the start",
                     [](Examination& exam) {
                         ::GetDesktopWindow();  // Wine's Explorer makes its taskbar when asked for the desktop
                         exam.Input().MoveTo({300, 300});
                     },
                     "the taskbar shown",
                     [](Examination& exam) { return exam.TaskbarShown(); },
                     [](Examination& exam, StepChecks& check) { check.That(exam.PointerAt(300, 300, 0), "pointer at (300, 300)"); }});

    steps.push_back({"start",
                     StartProgram,
                     "the main window maximised and in the foreground, the pointer at (0, 0)",
                     [](Examination& exam) { return MainWindowInFront(exam) && exam.PointerAt(0, 0, 0); },
                     [](Examination& exam, StepChecks& check) {
                         HWND main = exam.MainWindow();
                         check.Equal(WindowText(main), std::string(Form1Layout::Window().caption), "caption");
                         check.That(!exam.TaskbarShown(), "taskbar hidden");
                         RECT client{};
                         ::GetClientRect(main, &client);
                         POINT corner{client.right, client.bottom};
                         ::ClientToScreen(main, &corner);
                         check.That(corner.x == ::GetSystemMetrics(SM_CXSCREEN) && corner.y == ::GetSystemMetrics(SM_CYSCREEN),
                                    "client area reaches the screen's bottom-right corner (" + std::to_string(corner.x) +
                                        ", " + std::to_string(corner.y) + ")");
                         for (auto name : {"gbForm", "GroupBoxUser", "GroupBoxPasswrd", "BtnEnter", "BtnExit"})
                             check.That(exam.Control(name) != nullptr && !exam.Shown(name), std::string(name) + " hidden");
                         check.That(exam.Seen("PaPassword") && !exam.Seen("mInstruction"), "the blank registration panel in front");
                         check.That(exam.AboutBox() != nullptr && !AboutShown(exam), "About box made, hidden");
                         check.That(exam.ErrorBoxes().empty(), "no error box");
                     },
                     "start", 20000});

    steps.push_back({"Alt+Space", [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_SPACE}); },
                     "the system menu open", [](Examination& exam) { return exam.MenuOpen(); },
                     [](Examination&, StepChecks&) {}, "system-menu"});

    steps.push_back({"\"О программе\" (Up to the last item, Enter)", Keys({VK_UP, VK_RETURN}),
                     "the About box shown, centred",
                     [](Examination& exam) { return AboutShown(exam) && AboutCentred(exam) && !exam.MenuOpen(); },
                     CheckAboutBox, "about"});

    steps.push_back({"Escape in the About box", Keys({VK_ESCAPE}), "the program took the input",
                     [](Examination& exam) { return exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(AboutShown(exam), "About box still open");
                         check.That(!exam.Shown("GroupBoxUser"), "registration not begun");
                     }});

    steps.push_back({"Enter (OK) in the About box", Keys({VK_RETURN}), "the About box hidden, the registration fields shown",
                     [](Examination& exam) { return !AboutShown(exam) && exam.Shown("GroupBoxUser") && exam.HasFocus("EditUser"); },
                     [](Examination& exam, StepChecks& check) {
                         for (auto name : {"gbForm", "GroupBoxUser", "GroupBoxPasswrd", "BtnEnter", "BtnExit"})
                             check.That(exam.Seen(name), std::string(name) + " seen");
                         check.Equal(exam.Text("GroupBoxUser"), kCodeCaption, "GroupBoxUser caption");
                         check.Equal(exam.Text("GroupBoxPasswrd"), kSurnameCaption, "GroupBoxPasswrd caption");
                         check.Equal(exam.Text("gbForm"), std::string(DesignText("gbForm")), "gbForm caption");
                         check.Equal(exam.Text("EditUser"), "", "EditUser empty");
                         check.Equal(exam.Text("EditPassword"), "", "EditPassword empty");
                         check.Equal(exam.Text("DateEdit"), std::string(DesignText("DateEdit")), "DateEdit text");
                         check.Equal(exam.Text("BtnEnter"), std::string(DesignText("BtnEnter")), "BtnEnter caption");
                         check.Equal(exam.Text("BtnExit"), std::string(DesignText("BtnExit")), "BtnExit caption");
                     }});

    steps.push_back({"Enter with code and surname empty", Keys({VK_RETURN}), "refused: the focus in EditPassword",
                     [](Examination& exam) { return exam.HasFocus("EditPassword") && exam.InputTaken(); }, CheckStillRegistering});

    steps.push_back({"the surname typed", [](Examination& exam) { exam.Input().Type(kSurname); }, "EditPassword holds it",
                     [](Examination& exam) { return exam.Text("EditPassword") == Utf8(kSurname); },
                     [](Examination&, StepChecks&) {}});

    steps.push_back({"Enter with the code empty", Keys({VK_RETURN}), "the program took the input",
                     [](Examination& exam) { return exam.InputTaken(); }, CheckStillRegistering});

    steps.push_back({"the code typed into EditUser",
                     [](Examination& exam) {
                         exam.ClickControl("EditUser");
                         exam.Input().Type(kCode);
                     },
                     "EditUser holds it", [](Examination& exam) { return exam.Text("EditUser") == Utf8(kCode); },
                     [](Examination& exam, StepChecks& check) { check.That(exam.HasFocus("EditUser"), "focus in EditUser"); }});

    steps.push_back({"31.02.1980 typed into DateEdit", TypeDate(L"31021980"), "DateEdit shows 31.02.1980",
                     [](Examination& exam) { return exam.Text("DateEdit") == "31.02.1980"; },
                     [](Examination& exam, StepChecks& check) { check.That(exam.HasFocus("DateEdit"), "focus in DateEdit"); }});

    steps.push_back({"Tab out of the invalid date", Keys({VK_TAB}), "an error box",
                     [](Examination& exam) { return !exam.ErrorBoxes().empty() && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         const auto boxes = exam.ErrorBoxes();
                         check.That(boxes.size() == 1, "one error box (" + std::to_string(boxes.size()) + ")");
                         if (!boxes.empty())
                             check.Equal(exam.ErrorText(boxes.front()), "'31.02.1980' is not a valid date", "error text");
                     },
                     "invalid-date"});

    steps.push_back({"Enter on the error box", Keys({VK_RETURN}), "the box gone, the focus back in DateEdit",
                     [](Examination& exam) { return exam.ErrorBoxes().empty() && exam.HasFocus("DateEdit") && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.ErrorBoxes().empty(), "reported once: no second error box");
                         check.Equal(exam.Text("DateEdit"), "31.02.1980", "DateEdit keeps the text");
                     }});

    steps.push_back({"today's date typed into DateEdit", TypeDate(today), "DateEdit shows today",
                     [today](Examination& exam) { return exam.Text("DateEdit") == DottedDate(today); },
                     [](Examination& exam, StepChecks& check) { check.That(exam.ErrorBoxes().empty(), "no error box"); }});

    steps.push_back({"Enter with the birth date today", Keys({VK_RETURN}), "refused: the focus in EditPassword",
                     [](Examination& exam) { return exam.HasFocus("EditPassword") && exam.InputTaken(); }, CheckStillRegistering});

    steps.push_back({"11.11.1980 typed into DateEdit", TypeDate(L"11111980"), "DateEdit shows 11.11.1980",
                     [](Examination& exam) { return exam.Text("DateEdit") == "11.11.1980" && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) { check.That(exam.ErrorBoxes().empty(), "no error box"); },
                     "registration"});

    steps.push_back({"Enter: registration accepted", Keys({VK_RETURN}),
                     "the questionnaire panel in front, the pointer at (510, 660)",
                     [](Examination& exam) { return exam.Seen("mInstruction") && exam.PointerAt(510, 660) && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.PointerAt(510, 660, 1), "pointer at (510, 660) within a pixel");
                         check.Equal(exam.Text("laTema"), std::string(Resource::TopicLabel(1)), "laTema");
                         check.Equal(exam.Text("MemoA"), "Определение А", "MemoA try-out text");
                         check.Equal(exam.Text("MemoB"), "Определение Б", "MemoB try-out text");
                         check.Equal(exam.Text("mInstruction"), Joined(Form1Layout::InstructionLines()), "instruction text");
                         check.That(!exam.Enabled("bbContinue"), "bbContinue disabled");
                         check.Equal(exam.Text("sbShotInstr"), std::string(DesignText("sbShotInstr")), "status text");
                         check.That(!exam.TickShown("ImageA") && !exam.TickShown("ImageB"), "both boxes empty");
                         check.That(exam.HasFocus("gbAnswer"), "focus on gbAnswer");
                         check.That(exam.ErrorBoxes().empty(), "no error box");
                     }});

    steps.push_back({"Enter and Escape before a tick", Keys({VK_RETURN, VK_ESCAPE}), "the program took the input",
                     [](Examination& exam) { return exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(!exam.Program().HasEnded(), "program still running");
                         check.Equal(exam.Text("MemoA"), "Определение А", "still the try-out pair");
                         check.That(!exam.Enabled("bbContinue"), "bbContinue still disabled");
                     }});

    steps.push_back({"try-out: a click on A",
                     [](Examination& exam) {
                         exam.NoteFocus();
                         exam.ClickBox("ImageA", false);
                     },
                     "bbContinue enabled",
                     [](Examination& exam) { return exam.InputTaken() && exam.Enabled("bbContinue"); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(PaintedTick(exam, 'A'), "the tick painted in A only");
                         check.Equal(exam.Text("sbShotInstr"), std::string(DesignText("sbShotInstr")), "status text unchanged");
                         check.That(exam.Focus() == exam.NotedFocus(), "the click left the focus where it was");
                     },
                     "instruction"});

    steps.push_back({"try-out: Continue by a click", [](Examination& exam) { exam.ClickControl("bbContinue"); },
                     "pair 1.1 shown, boxes empty", [](Examination& exam) { return PairShown(exam, 1, 1); },
                     [](Examination& exam, StepChecks& check) { CheckPair(exam, check, 1, 1); }});
    return steps;
}

std::vector<Step> PairSteps(int from, int to) {
    std::vector<Step> steps;
    for (int index = from; index < to; ++index) AddPairSteps(steps, index);
    return steps;
}

Step KillStep() {
    return {"the program killed", [](Examination& exam) { exam.Program().Kill(); }, "the program ended",
            [](Examination& exam) { return exam.Program().HasEnded(); }, [](Examination&, StepChecks&) {}};
}

std::vector<Step> ResumeSteps(int answered) {
    std::vector<Step> steps;
    const int topic = answered / Resource::kPairs + 1, pair = answered % Resource::kPairs + 1;
    steps.push_back({"started again on the same folder",
                     StartProgram,
                     "the main window maximised and in the foreground",
                     MainWindowInFront,
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.Seen("PaPassword") && !exam.Seen("mInstruction"), "the blank start screen");
                     },
                     "", 20000});
    steps.push_back({"Alt+Space", [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_SPACE}); },
                     "the system menu open", [](Examination& exam) { return exam.MenuOpen(); },
                     [](Examination&, StepChecks&) {}, "system-menu-resume"});
    steps.push_back({"\"Продолжить прерванное обследование…\" (Up to the last item, Enter)", Keys({VK_UP, VK_RETURN}),
                     "the question in the program's box",
                     [](Examination& exam) { return !exam.ErrorBoxes().empty() && !exam.MenuOpen(); },
                     [answered](Examination& exam, StepChecks& check) {
                         const auto boxes = exam.ErrorBoxes();
                         const std::string text = boxes.empty() ? std::string() : exam.ErrorText(boxes.front());
                         check.That(text.find("Код: K-017") != std::string::npos, "the question names the code: " + text);
                         check.That(text.find(std::to_string(answered) + " из 108") != std::string::npos,
                                    "the question tells the answers given: " + text);
                         check.That(!AboutShown(exam), "not the About box");
                     },
                     "resume-question"});
    steps.push_back({"Enter: confirmed", Keys({VK_RETURN}),
                     "pair " + std::to_string(topic) + "." + std::to_string(pair) + " shown, boxes empty",
                     [topic, pair](Examination& exam) {
                         return exam.ErrorBoxes().empty() && exam.Seen("MemoA") && PairShown(exam, topic, pair) &&
                                exam.PointerAt(510, 660);
                     },
                     [topic, pair](Examination& exam, StepChecks& check) {
                         CheckPair(exam, check, topic, pair);
                         check.That(!exam.Seen("BtnEnter"), "the registration not shown again");
                     }});
    steps.push_back({"Enter before a tick", Keys({VK_RETURN}), "the program took the input",
                     [](Examination& exam) { return exam.InputTaken(); },
                     [topic, pair](Examination& exam, StepChecks& check) {
                         check.That(PairShown(exam, topic, pair), "still the same pair: Continue disabled until a tick");
                     }});
    return steps;
}

std::vector<Step> NothingOfferedSteps() {
    std::vector<Step> steps;
    steps.push_back({"started on the folder of a complete examination", StartProgram,
                     "the main window maximised and in the foreground", MainWindowInFront,
                     [](Examination&, StepChecks&) {}, "", 20000});
    steps.push_back({"Alt+Space", [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_SPACE}); },
                     "the system menu open", [](Examination& exam) { return exam.MenuOpen(); },
                     [](Examination&, StepChecks&) {}});
    steps.push_back({"the last item (Up, Enter)", Keys({VK_UP, VK_RETURN}), "the About box shown, centred",
                     [](Examination& exam) { return AboutShown(exam) && AboutCentred(exam) && !exam.MenuOpen(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.ErrorBoxes().empty(), "no question: nothing to take up");
                     }});
    steps.push_back(KillStep());
    return steps;
}

Step CloseStep() {
    return {"Alt+F4", [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_F4}); }, "the program ended",
            [](Examination& exam) { return exam.Program().HasEnded(); },
            [](Examination& exam, StepChecks& check) {
                const auto status = exam.Program().ExitStatus();
                check.That(status && *status == 0, "exit status 0 (" + (status ? std::to_string(*status) : "none") + ")");
                check.That(WaitFor([&] { return exam.TaskbarShown(); }), "taskbar shown again");
            }};
}

std::vector<Step> ExaminationSteps() {
    std::vector<Step> steps = StepsToFirstPair();
    for (int index = 0; index < Resource::kTopics * Resource::kPairs; ++index) AddPairSteps(steps, index);

    steps.push_back({"Enter and Escape on the finish page", Keys({VK_RETURN, VK_ESCAPE}), "the program took the input",
                     [](Examination& exam) { return exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(!exam.Program().HasEnded(), "program still running");
                         check.Equal(WithoutFinalLineEnd(exam.Text("mInstruction")), kFinishText, "finish page stays");
                     }});

    steps.push_back({"Alt+Space on the finish page", [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_SPACE}); },
                     "the system menu open", [](Examination& exam) { return exam.MenuOpen(); },
                     [](Examination&, StepChecks&) {}});

    steps.push_back({"\"О программе\" on the finish page", Keys({VK_UP, VK_RETURN}), "the About box shown, centred",
                     [](Examination& exam) { return AboutShown(exam) && AboutCentred(exam) && !exam.MenuOpen(); },
                     CheckAboutBox});

    steps.push_back({"OK by a click on the finish page", [](Examination& exam) {
                         HWND ok = exam.AboutControl("OKButton");
                         exam.Input().Click(Centre(ScreenRect(ok)));
                     },
                     "an error box", [](Examination& exam) { return !exam.ErrorBoxes().empty() && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         const auto boxes = exam.ErrorBoxes();
                         check.That(boxes.size() == 1, "one error box (" + std::to_string(boxes.size()) + ")");
                         if (!boxes.empty()) check.Equal(exam.ErrorText(boxes.front()), kFocusError, "error text");
                         check.That(!AboutShown(exam), "About box hidden");
                         check.Equal(WithoutFinalLineEnd(exam.Text("mInstruction")), kFinishText, "finish page stays");
                         check.That(!exam.Shown("gbAnswer"), "gbAnswer still hidden");
                     },
                     "finish-error"});

    steps.push_back({"Enter on the error box", Keys({VK_RETURN}), "the box gone",
                     [](Examination& exam) { return exam.ErrorBoxes().empty() && exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(!exam.Program().HasEnded(), "program still running");
                     }});

    steps.push_back(CloseStep());
    return steps;
}

}  // namespace kolt::test
