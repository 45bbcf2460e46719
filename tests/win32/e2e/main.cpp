// Drives a whole examination on the Win32 program kolt.exe, started here on
// the same desktop, with real input, and reads it from outside.
//   kolt_win32_e2e.exe REPORT KOLT_EXE [--shots DIR] [--results DIR] [--program-arg ARG]...
// REPORT receives every check (Wine's desktop does not hand the console on);
// with --shots the screens named in the table are saved as DIR\win32-*.png;
// --results gives the program that folder (else a new temporary one) and each
// --program-arg one more argument (--send URL, --token-file FILE).
// KOLT_E2E_TRACE=1 in the environment adds each step's input, wait and check
// times to the report.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../CheckResults.h"
#include "../WaitFor.h"
#include "ExaminationSteps.h"
#include "ResultsChecks.h"
#include "ScreenShot.h"
#include "WideText.h"

namespace {

using namespace kolt::test;

std::wstring MakeResultsDir(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"kolt-e2e-" + name + L"-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

// Runs the table in order. A condition that does not come is a failure and
// the run goes on from whatever the screen shows; it stops when three in a
// row do not come, when the program is gone, or when the run takes too long.
void RunSteps(CheckResults& results, Examination& exam, const std::wstring& shotsDir, const std::vector<Step>& steps,
              const std::string& group) {
    constexpr ULONGLONG kRunLimitMs = 100000;
    results.BeginGroup(group.c_str());
    const ULONGLONG begun = ::GetTickCount64();
    int missedInARow = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        StepChecks check(results, step.name, static_cast<int>(i) + 1);
        const bool trace = ::GetEnvironmentVariableW(L"KOLT_E2E_TRACE", nullptr, 0) > 0;
        const ULONGLONG stepBegun = ::GetTickCount64();
        step.input(exam);
        const ULONGLONG inputDone = ::GetTickCount64();
        const bool came = WaitFor([&] { return step.until(exam); }, step.timeoutMs, 2);
        const ULONGLONG waitDone = ::GetTickCount64();
        check.That(came, "waited for " + step.waitsFor);
        if (!came) results.Note(exam.Describe());
        step.checks(exam, check);
        if (trace)
            results.Note(step.name + ": input " + std::to_string(inputDone - stepBegun) + " ms, wait " +
                         std::to_string(waitDone - inputDone) + " ms, checks " +
                         std::to_string(::GetTickCount64() - waitDone) + " ms");
        if (!shotsDir.empty() && !step.shot.empty()) {
            const std::wstring path = shotsDir + L"\\win32-" + Wide(step.shot) + L".png";
            check.That(SaveScreenShot(path), "screenshot " + Utf8(path));
        }
        missedInARow = came ? 0 : missedInARow + 1;
        const bool last = i + 1 == steps.size();
        const char* stop = missedInARow == 3                                ? "three conditions in a row did not come"
                           : !last && exam.Program().HasEnded()             ? "the program has ended"
                           : ::GetTickCount64() - begun > kRunLimitMs        ? "the run took too long"
                                                                              : nullptr;
        if (stop != nullptr) {
            check.That(false, std::string("stopped at step ") + std::to_string(i + 1) + " of " +
                                  std::to_string(steps.size()) + ": " + stop);
            return;
        }
    }
    const ULONGLONG tenths = (::GetTickCount64() - begun) / 100;
    results.Note(std::to_string(steps.size()) + " steps in " + std::to_string(tenths / 10) + "." +
                 std::to_string(tenths % 10) + " s");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kolt_win32_e2e REPORT KOLT_EXE [--shots DIR]\n");
        return 2;
    }
    std::FILE* report = ::_wfopen(argv[1], L"w");
    if (report == nullptr) return 2;
    std::wstring shotsDir, resultsDir, programArguments;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--shots") shotsDir = argv[i + 1];
        if (option == L"--results") resultsDir = argv[i + 1];
        if (option == L"--program-arg")
            programArguments += (programArguments.empty() ? L"\"" : L" \"") + std::wstring(argv[i + 1]) + L"\"";
    }

    CheckResults results({stdout, report});
    if (resultsDir.empty()) resultsDir = MakeResultsDir(L"whole");
    {
        Examination exam(argv[2], resultsDir);
        exam.PassArguments(programArguments);
        RunSteps(results, exam, shotsDir, ExaminationSteps(), "the examination, step by step");
        CheckResultsFiles(results, resultsDir, "K-017", exam.answers);
    }
    // Killed after pair 40, then taken up again from the system menu.
    constexpr int kAnsweredBefore = 40;
    const std::wstring resumeDir = MakeResultsDir(L"resumed");
    std::vector<char> answered;
    {
        Examination exam(argv[2], resumeDir);
        std::vector<Step> steps = StepsToFirstPair();
        for (Step& step : PairSteps(0, kAnsweredBefore)) steps.push_back(std::move(step));
        steps.push_back(KillStep());
        RunSteps(results, exam, {}, steps, "an examination killed after pair 40");
        answered = exam.answers;
    }
    {
        Examination exam(argv[2], resumeDir);
        exam.answers = answered;
        std::vector<Step> steps = ResumeSteps(kAnsweredBefore);
        for (Step& step : PairSteps(kAnsweredBefore, 108)) steps.push_back(std::move(step));
        steps.push_back(CloseStep());
        RunSteps(results, exam, shotsDir, steps, "the same examination taken up again");
        CheckResumedFiles(results, resumeDir, "K-017", exam.answers, kAnsweredBefore);
    }
    {
        Examination exam(argv[2], resumeDir);
        RunSteps(results, exam, {}, NothingOfferedSteps(), "nothing to take up once it is complete");
    }
    const int status = results.Finish();
    std::fclose(report);
    return status;
}
