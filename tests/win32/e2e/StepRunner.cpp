#include "StepRunner.h"

#include "../WaitFor.h"
#include "ScreenShot.h"
#include "WideText.h"

namespace kolt::test {

void RunSteps(CheckResults& results, Examination& exam, const std::vector<Step>& steps, const char* group,
              const std::wstring& shotsDir) {
    constexpr ULONGLONG kRunLimitMs = 100000;
    results.BeginGroup(group);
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

}  // namespace kolt::test
