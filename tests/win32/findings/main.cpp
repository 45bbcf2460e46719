// Runs the findings' tables, each on a fresh kolt.exe on the same desktop:
//   kolt_win32_findings.exe REPORT KOLT_EXE [SMALL_DISK]
// REPORT receives every check (Wine's desktop does not hand the console on).
// SMALL_DISK: a folder on a disk of its own, small enough to fill (run-findings
// mounts one); without it the full-disk run is left out.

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
    std::wstring resultsDir;  // none: no results
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kolt_win32_findings REPORT KOLT_EXE\n");
        return 2;
    }
    std::FILE* report = ::_wfopen(argv[1], L"w");
    if (report == nullptr) return 2;
    CheckResults results({stdout, report});
    std::vector<Run> runs{
        {"minimise and restore keep the focus", FocusSteps, {}},
        {"the date field's keys and its pop-up", DateFieldSteps, {}},
    };
    if (argc > 3)
        runs.push_back({"the results disk filling mid-examination", FailingFolderSteps,
                        std::wstring(argv[3]) + L"\\results"});
    else
        results.Note("no small disk given: the full-disk run is left out");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Examination exam(argv[2], runs[i].resultsDir);
        // Only the first run finds the taskbar shown: a run cut short leaves it hidden.
        RunSteps(results, exam, runs[i].steps(i == 0), runs[i].name);
    }
    const int status = results.Finish();
    std::fclose(report);
    return status;
}
