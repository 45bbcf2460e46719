// kolt-kiosk.exe checked on the Wine desktop by a second program with real
// input (SendInput):
//   kolt_win32_kiosk_checks.exe REPORT KIOSK_EXE KOLT_EXE
// the escape chords reach a window without the kiosk and are swallowed with
// it; the kiosk starts kolt.exe again after Alt+F4, TerminateProcess and a
// crash; a quick end waits before the next start; Ctrl+Alt+Shift+End ends
// the kiosk and the program with it.
// With --installed it checks an installed kiosk (tests/win32/msi): the
// start of an examination run in the kolt.exe it started, Alt+Tab swallowed
// on the way, and its record in the configured results folder.
// Started with --quick-exit the program is the kiosk's stand-in for a
// kolt.exe that cannot start: it ends at once.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CheckResults.h"
#include "Examination.h"
#include "ExaminationSteps.h"
#include "KeyProbe.h"
#include "KioskRun.h"
#include "ResultsChecks.h"
#include "StepRunner.h"
#include "SyntheticInput.h"
#include "WaitFor.h"
#include "WideText.h"

namespace {

using namespace kolt::test;

struct Chord {
    const char* name;
    std::vector<WORD> keys;
    WORD key;  // the key the lock keeps from every window
};

const std::vector<Chord>& EscapeChords() {
    static const std::vector<Chord> chords{
        {"left Windows key", {VK_LWIN}, VK_LWIN},
        {"right Windows key", {VK_RWIN}, VK_RWIN},
        {"Alt+Tab", {VK_MENU, VK_TAB}, VK_TAB},
        {"Alt+Esc", {VK_MENU, VK_ESCAPE}, VK_ESCAPE},
        {"Ctrl+Esc", {VK_CONTROL, VK_ESCAPE}, VK_ESCAPE},
        {"Ctrl+Shift+Esc", {VK_CONTROL, VK_SHIFT, VK_ESCAPE}, VK_ESCAPE},
    };
    return chords;
}

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name + std::to_wstring(::GetCurrentProcessId());
}

// Sends the chord to the probe in front, then the marker; true once the
// marker has come, so every key before it has been handed out.
bool SendToProbe(SyntheticInput& input, KeyProbe& probe, const Chord& chord) {
    probe.Clear();
    input.Chord(chord.keys);
    input.MarkerKey(VK_F24, false);
    input.MarkerKey(VK_F24, true);
    return WaitFor([&] { return probe.Saw(VK_F24); }, 3000);
}

void CheckChords(CheckResults& results, SyntheticInput& input, KeyProbe& probe, bool locked) {
    for (const Chord& chord : EscapeChords()) {
        const std::string name = chord.name;
        KOLT_CHECK(results, probe.BringToFront(), name + ": the probe window is in front");
        KOLT_CHECK(results, SendToProbe(input, probe, chord), name + ": the marker behind it arrived");
        if (locked) {
            KOLT_CHECK(results, !probe.Saw(chord.key), name + ": swallowed, no window got it");
            KOLT_CHECK(results, ::GetForegroundWindow() == probe.Handle(), name + ": no other window came to the front");
        } else {
            KOLT_CHECK(results, probe.Saw(chord.key), name + ": without the kiosk it reaches the window");
        }
    }
}

// Waits for a kolt.exe window of another process than `before`'s.
HWND NextProgram(DWORD before) {
    HWND found = nullptr;
    WaitFor([&] { return (found = KioskRun::ProgramWindow(before)) != nullptr; }, 20000, 20);
    return found;
}

bool Ended(DWORD process, DWORD timeoutMs) {
    HANDLE handle = ::OpenProcess(SYNCHRONIZE, FALSE, process);
    if (handle == nullptr) return true;
    const bool ended = WaitFor([&] { return ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }, timeoutMs);
    ::CloseHandle(handle);
    return ended;
}

// Wine's debugger would put its crash dialog on the desktop; without it a
// crash just ends the process, as it does on a kiosk without error reporting.
void NoCrashDialog() {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineDbg", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    const DWORD off = 0;
    ::RegSetValueExW(key, L"ShowCrashDialog", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
    ::RegCloseKey(key);
}

// An access violation in the program: a thread of its own started at address 0.
bool Crash(DWORD process) {
    HANDLE handle = ::OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                      PROCESS_VM_WRITE | PROCESS_VM_READ,
                                  FALSE, process);
    if (handle == nullptr) return false;
    HANDLE thread = ::CreateRemoteThread(handle, nullptr, 0, nullptr, nullptr, 0, nullptr);
    if (thread != nullptr) ::CloseHandle(thread);
    ::CloseHandle(handle);
    return thread != nullptr;
}

struct Ending {
    const char* name;
    bool (*end)(SyntheticInput&, HWND);
};

const std::vector<Ending>& Endings() {
    static const std::vector<Ending> endings{
        {"Alt+F4",
         [](SyntheticInput& input, HWND window) {
             ::SetForegroundWindow(window);
             if (!WaitFor([&] { return ::GetForegroundWindow() == window; }, 3000)) return false;
             input.Chord({VK_MENU, VK_F4});
             return true;
         }},
        {"TerminateProcess",
         [](SyntheticInput&, HWND window) {
             HANDLE handle = ::OpenProcess(PROCESS_TERMINATE, FALSE, KioskRun::ProcessOf(window));
             const bool done = handle != nullptr && ::TerminateProcess(handle, 7);
             if (handle != nullptr) ::CloseHandle(handle);
             return done;
         }},
        {"a crash", [](SyntheticInput&, HWND window) { return Crash(KioskRun::ProcessOf(window)); }},
    };
    return endings;
}

void CheckKiosk(CheckResults& results, SyntheticInput& input, KeyProbe& probe, const std::wstring& kioskExe,
                const std::wstring& koltExe) {
    const std::wstring folder = TempFolder(L"kolt-kiosk-");
    KioskRun run(kioskExe, folder, "# the kiosk's test configuration\r\nresults = " +
                                       Utf8(folder) + "\\results\r\n");
    std::string error;
    results.BeginGroup("kolt-kiosk.exe starts kolt.exe with the configuration's options");
    if (!KOLT_CHECK(results, run.Start(L"--program \"" + koltExe + L"\"", error), "kolt-kiosk.exe started " + error))
        return;
    HWND program = NextProgram(0);
    if (!KOLT_CHECK(results, program != nullptr, "kolt.exe's window is shown")) {
        results.Note(run.Log());
        return;
    }
    KOLT_CHECK(results, run.Log().find("--results") != std::string::npos, "the log shows --results handed on");
    // Its start ends with the window taking the front: only then is the probe put there.
    KOLT_CHECK(results, WaitFor([&] { return ::GetForegroundWindow() == program; }, 10000),
               "kolt.exe's window in front");

    results.BeginGroup("under the kiosk the escape chords are swallowed");
    CheckChords(results, input, probe, true);

    results.BeginGroup("kolt.exe is started again whenever it ends");
    NoCrashDialog();
    for (const Ending& ending : Endings()) {
        const std::string name = ending.name;
        const DWORD before = KioskRun::ProcessOf(program);
        KOLT_CHECK(results, ending.end(input, program), name + ": done");
        KOLT_CHECK(results, Ended(before, 15000), name + ": the program ended");
        program = NextProgram(before);
        KOLT_CHECK(results, program != nullptr, name + ": a new kolt.exe shows its window");
        if (program == nullptr) {
            results.Note(run.Log());
            return;
        }
    }

    results.BeginGroup("the operator's Ctrl+Alt+Shift+End ends the kiosk");
    const DWORD last = KioskRun::ProcessOf(program);
    input.Chord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_END});
    KOLT_CHECK(results, WaitFor([&] { return run.Kiosk().HasEnded(); }, 10000), "kolt-kiosk.exe ended");
    KOLT_CHECK(results, run.Kiosk().ExitStatus() == 0u, "with status 0");
    KOLT_CHECK(results, Ended(last, 1000), "kolt.exe ended with it");
    KOLT_CHECK(results, KioskRun::ProgramWindow(0) == nullptr, "no kolt.exe window is left");
}

void CheckQuickEnds(CheckResults& results, SyntheticInput& input, const std::wstring& kioskExe,
                    const std::wstring& self) {
    results.BeginGroup("a program that ends at once is started again only after a pause");
    KioskRun kiosk(kioskExe, TempFolder(L"kolt-kiosk-quick-"), "options = --quick-exit\n");
    std::string error;
    if (!KOLT_CHECK(results, kiosk.Start(L"--program \"" + self + L"\"", error), "kolt-kiosk.exe started " + error))
        return;
    KOLT_CHECK(results, WaitFor([&] { return kiosk.Starts().size() >= 3; }, 15000), "three starts logged");
    const auto starts = kiosk.Starts();
    for (std::size_t i = 1; i < starts.size(); ++i)
        KOLT_CHECK(results, starts[i] - starts[i - 1] >= 2000,
                   "start " + std::to_string(i + 1) + " came " + std::to_string(starts[i] - starts[i - 1]) +
                       " ms after the one before (at least 2000)");
    input.Chord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_END});
    KOLT_CHECK(results, WaitFor([&] { return kiosk.Kiosk().HasEnded(); }, 10000),
               "the operator's keys end it during the pause");
}

std::wstring ImageOf(DWORD process) {
    HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool got = ::QueryFullProcessImageNameW(handle, 0, path, &size);
    ::CloseHandle(handle);
    return got ? std::wstring(path, size) : std::wstring();
}

bool SameFile(const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) == 0; }

// Alt+Tab held while a pair is up: the program has taken the Alt but never
// the Tab (the lock swallowed it), and stays in front with the same pair.
Step SwallowedChordStep() {
    auto taken = std::make_shared<std::vector<bool>>();
    return {"Alt+Tab during the examination",
            [taken](Examination& exam) {
                exam.NoteFocus();
                *taken = exam.KeysTakenWhileHeld({VK_MENU, VK_TAB});
            },
            "the program took the chord held", [taken](Examination&) { return taken->size() == 2; },
            [taken](Examination& exam, StepChecks& check) {
                check.That(taken->size() == 2 && (*taken)[0], "the program has the Alt held");
                check.That(taken->size() == 2 && !(*taken)[1], "the program never got the Tab");
                check.That(::GetForegroundWindow() == exam.MainWindow(), "kolt.exe's window still in front");
                check.That(exam.Seen("MemoA") && !exam.Enabled("bbContinue"), "the pair still seen, nothing ticked");
                check.That(exam.Focus() == exam.NotedFocus(), "the focus stayed where it was");
            }};
}

// The installed kiosk as the operator guide starts it: no options, its
// configuration from ProgramData, kolt.exe from beside it; an examination
// run in that kolt.exe by real input lands in the configuration's results.
void CheckInstalled(CheckResults& results, const std::wstring& kioskExe, const std::wstring& resultsDir) {
    constexpr int kPairsBefore = 3, kPairsAfter = 2;
    results.BeginGroup("the installed kolt-kiosk.exe runs the installed kolt.exe with the configuration's results");
    ProgramProcess kiosk;
    std::string error;
    if (!KOLT_CHECK(results, kiosk.Start(kioskExe, L"", error), "kolt-kiosk.exe started " + error)) return;
    HWND program = NextProgram(0);
    if (!KOLT_CHECK(results, program != nullptr, "kolt.exe's window is shown")) return;
    const std::wstring folder = kioskExe.substr(0, kioskExe.find_last_of(L'\\'));
    const DWORD programProcess = KioskRun::ProcessOf(program);
    const std::wstring image = ImageOf(programProcess);
    KOLT_CHECK(results, SameFile(image, folder + L"\\kolt.exe"), "kolt.exe runs from " + Utf8(image));
    KOLT_CHECK(results, ::GetFileAttributesW(resultsDir.c_str()) != INVALID_FILE_ATTRIBUTES,
               "the results folder " + Utf8(resultsDir) + " was made");

    Examination exam(image, resultsDir);
    exam.AttachTo(programProcess);
    std::vector<Step> steps = StepsToFirstPair();
    steps.erase(steps.begin());  // the taskbar is already the kiosk's program's to hide
    for (Step& step : PairSteps(0, kPairsBefore)) steps.push_back(std::move(step));
    steps.push_back(SwallowedChordStep());
    for (Step& step : PairSteps(kPairsBefore, kPairsBefore + kPairsAfter)) steps.push_back(std::move(step));
    RunSteps(results, exam, steps, "an examination in the kiosk's kolt.exe, step by step");

    results.BeginGroup("the operator's Ctrl+Alt+Shift+End ends the installed kiosk");
    exam.Input().Chord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_END});
    KOLT_CHECK(results, WaitFor([&] { return kiosk.HasEnded(); }, 10000), "kolt-kiosk.exe ended");
    KOLT_CHECK(results, Ended(programProcess, 5000), "kolt.exe ended with it");
    KOLT_CHECK(results, KioskRun::ProgramWindow(0) == nullptr, "no kolt.exe window is left");
    CheckPartialFiles(results, resultsDir, "K-017", exam.answers);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && std::wstring(argv[1]) == L"--quick-exit") return 3;
    if (argc < 4) {
        std::fprintf(stderr, "usage: kolt_win32_kiosk_checks REPORT KIOSK_EXE KOLT_EXE\n"
                             "       kolt_win32_kiosk_checks REPORT --installed KIOSK_EXE RESULTS_DIR\n");
        return 2;
    }
    std::FILE* report = ::_wfopen(argv[1], L"w");
    if (report == nullptr) return 2;
    CheckResults results({stdout, report});
    SyntheticInput input;
    if (std::wstring(argv[2]) == L"--installed" && argc >= 5) {
        CheckInstalled(results, argv[3], argv[4]);
        const int status = results.Finish();
        std::fclose(report);
        return status;
    }
    KeyProbe probe;

    results.BeginGroup("without the kiosk the escape chords reach the window in front");
    CheckChords(results, input, probe, false);
    CheckKiosk(results, input, probe, argv[2], argv[3]);
    results.BeginGroup("the kiosk gone, the keys are free again");
    CheckChords(results, input, probe, false);

    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    CheckQuickEnds(results, input, argv[2], self);

    const int status = results.Finish();
    std::fclose(report);
    return status;
}
