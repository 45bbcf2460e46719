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
#include "StepRunner.h"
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
        RunSteps(results, exam, ExaminationSteps(), "the examination, step by step", shotsDir);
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
        RunSteps(results, exam, steps, "an examination killed after pair 40");
        answered = exam.answers;
    }
    {
        Examination exam(argv[2], resumeDir);
        exam.answers = answered;
        std::vector<Step> steps = ResumeSteps(kAnsweredBefore);
        for (Step& step : PairSteps(kAnsweredBefore, 108)) steps.push_back(std::move(step));
        steps.push_back(CloseStep());
        RunSteps(results, exam, steps, "the same examination taken up again", shotsDir);
        CheckResumedFiles(results, resumeDir, "K-017", exam.answers, kAnsweredBefore);
    }
    {
        Examination exam(argv[2], resumeDir);
        RunSteps(results, exam, NothingOfferedSteps(), "nothing to take up once it is complete");
    }
    const int status = results.Finish();
    std::fclose(report);
    return status;
}
