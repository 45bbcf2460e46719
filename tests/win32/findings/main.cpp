// Runs the findings' tables, each on a fresh kolt.exe on the same desktop:
//   kolt_win32_findings.exe REPORT KOLT_EXE
// REPORT receives every check (Wine's desktop does not hand the console on).

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CheckResults.h"
#include "Examination.h"
#include "FindingSteps.h"
#include "StepRunner.h"

namespace {

using namespace kolt::test;

struct Run {
    const char* name;
    std::function<std::vector<Step>(bool)> steps;
    bool withResults;
};

std::wstring ResultsDir(int run) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"kolt-findings-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(run);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kolt_win32_findings REPORT KOLT_EXE\n");
        return 2;
    }
    std::FILE* report = ::_wfopen(argv[1], L"w");
    if (report == nullptr) return 2;
    CheckResults results({stdout, report});
    const std::vector<Run> runs{
        {"minimise and restore keep the focus", FocusSteps, false},
        {"the date field's keys and its pop-up", DateFieldSteps, false},
        {"a results folder that fails mid-examination", FailingFolderSteps, true},
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Examination exam(argv[2], runs[i].withResults ? ResultsDir(static_cast<int>(i)) : std::wstring());
        // Only the first run finds the taskbar shown: a run cut short leaves it hidden.
        RunSteps(results, exam, runs[i].steps(i == 0), runs[i].name);
    }
    const int status = results.Finish();
    std::fclose(report);
    return status;
}
