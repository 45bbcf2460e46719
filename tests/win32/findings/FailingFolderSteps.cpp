#include "FindingSteps.h"

#include <cstdio>

#include "../WaitFor.h"
#include "ExaminationSteps.h"
#include "WideText.h"
#include "WindowProbe.h"

namespace kolt::test {

namespace {

// The one line the subject is shown when the results fail.
constexpr char kSubjectNotice[] = "Продолжайте работу, а когда закончите, сообщите оператору о сбое записи.";

std::string Unwrapped(std::string text) {
    std::string joined;
    for (char c : text)
        if (c != '\n' && c != '\r') joined += c;
    return joined;
}

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The box and its OK button on the screen, the text in lines that fit it.
void CheckBoxFits(HWND box, StepChecks& check) {
    const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const RECT place = ScreenRect(box);
    check.That(Within(place, screen), "the box within the screen: " + Describe(place));
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const RECT part = ScreenRect(child);
        const std::string what = ClassOf(child) == L"Button" ? "the OK button" : "the text";
        check.That(Within(part, place) && Within(part, screen), what + " within the box and the screen: " + Describe(part));
    }
}

// A tick on A, then Continue: true once the next pair is up or a box is.
bool Answer(Examination& exam) {
    exam.ClickBox("ImageA", false);
    if (!WaitFor([&] { return exam.Enabled("bbContinue") || !exam.ErrorBoxes().empty(); }, 3000)) return false;
    if (!exam.ErrorBoxes().empty()) return true;
    exam.ClickControl("bbContinue");
    return WaitFor([&] { return (!exam.Enabled("bbContinue") && exam.InputTaken()) || !exam.ErrorBoxes().empty(); },
                   5000);
}

// The filler beside the results folder, on the same small disk.
std::wstring FillerPath(Examination& exam) { return exam.ResultsDir() + L"-filler"; }

// Writes the filler until the disk takes no more.
bool FillDisk(Examination& exam) {
    HANDLE file = ::CreateFileW(FillerPath(exam).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    static const std::string block(4096, 'x');
    DWORD written = 0;
    int blocks = 0;
    while (::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) &&
           written == block.size() && ++blocks < 100000) {
    }
    // The last bytes too: a partial block fills what is left.
    while (::WriteFile(file, block.data(), 1, &written, nullptr) && written == 1) {
    }
    ::CloseHandle(file);
    return true;
}

long long FreeBytes(Examination& exam) {
    ULARGE_INTEGER available{};
    const std::wstring folder = exam.ResultsDir().substr(0, exam.ResultsDir().find_last_of(L'\\') + 1);
    return ::GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)
               ? static_cast<long long>(available.QuadPart)
               : -1;
}

bool DiskFull(Examination& exam) {
    const long long free = FreeBytes(exam);
    return free >= 0 && free < 4096;
}

}  // namespace

std::vector<Step> FailingFolderSteps(bool withTaskbar) {
    std::vector<Step> steps = StepsToFirstPair();
    if (!withTaskbar) steps.erase(steps.begin());
    steps.push_back({"the results disk filled by another program", FillDisk, "the disk full", DiskFull,
                     [](Examination& exam, StepChecks& check) {
                         check.That(true, "free bytes left: " + std::to_string(FreeBytes(exam)));
                     }});
    steps.push_back({"answered until the subject is told",
                     [](Examination& exam) {
                         // The table's last page takes a few rows more before the disk says it is full.
                         for (int i = 0; i < 80 && exam.ErrorBoxes().empty(); ++i) Answer(exam);
                     },
                     "a box", [](Examination& exam) { return !exam.ErrorBoxes().empty(); },
                     [](Examination& exam, StepChecks& check) {
                         const auto boxes = exam.ErrorBoxes();
                         check.That(boxes.size() == 1, "one box (" + std::to_string(boxes.size()) + ")");
                         if (boxes.empty()) return;
                         check.Equal(Unwrapped(exam.ErrorText(boxes.front())), kSubjectNotice,
                                     "one short Russian line for the subject");
                         CheckBoxFits(boxes.front(), check);
                     },
                     "", 120000});
    steps.push_back({"Enter on the box", Keys({VK_RETURN}), "the box gone",
                     [](Examination& exam) { return exam.ErrorBoxes().empty() && exam.InputTaken(); },
                     [](Examination&, StepChecks&) {}});
    steps.push_back({"three more answers while the folder fails",
                     [](Examination& exam) {
                         for (int i = 0; i < 3; ++i) Answer(exam);
                     },
                     "the program took them", [](Examination& exam) { return exam.InputTaken(); },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.ErrorBoxes().empty(), "no second box for the subject");
                     },
                     "", 30000});
    steps.push_back({"room on the disk again, one more answer",
                     [](Examination& exam) {
                         ::DeleteFileW(FillerPath(exam).c_str());
                         Answer(exam);
                     },
                     "kolt.log beside the results tells the operator",
                     [](Examination& exam) {
                         std::string log;
                         if (std::FILE* file = ::_wfopen((exam.ResultsDir() + L"\\kolt.log").c_str(), L"rb")) {
                             char buffer[4096];
                             std::size_t read = 0;
                             while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) log.append(buffer, read);
                             std::fclose(file);
                         }
                         return log.find("could not be written to") != std::string::npos &&
                                log.find("again") != std::string::npos;
                     },
                     [](Examination& exam, StepChecks& check) {
                         check.That(exam.ErrorBoxes().empty(), "no box for the subject when it works again");
                     },
                     "", 15000});
    steps.push_back({"Alt+F4: the closing box for the operator",
                     [](Examination& exam) { exam.Input().Chord({VK_MENU, VK_F4}); }, "a box",
                     [](Examination& exam) { return !exam.ErrorBoxes().empty(); },
                     [](Examination& exam, StepChecks& check) {
                         const auto boxes = exam.ErrorBoxes();
                         if (boxes.empty()) return;
                         const std::string text = Unwrapped(exam.ErrorText(boxes.front()));
                         check.That(text.find("could not be written to " + Utf8(exam.ResultsDir())) != std::string::npos,
                                    "the technical text with the folder: " + text);
                         check.That(text.find("kolt.log") != std::string::npos, "names the log");
                         CheckBoxFits(boxes.front(), check);
                     },
                     "", 15000});
    steps.push_back({"Enter on the closing box", Keys({VK_RETURN}), "the program ended",
                     [](Examination& exam) { return exam.Program().HasEnded(); }, [](Examination&, StepChecks&) {}});
    return steps;
}

}  // namespace kolt::test
