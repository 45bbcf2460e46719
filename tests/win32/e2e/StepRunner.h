#pragma once
// Runs a table of steps on the program under test: each step's input, the
// wait for its condition, its checks, and its screenshot when asked for.

#include <string>
#include <vector>

#include "../CheckResults.h"
#include "Examination.h"
#include "Step.h"

namespace kolt::test {

// A condition that does not come is a failure and the run goes on from
// whatever the screen shows; it stops when three in a row do not come, when
// the program is gone before the last step, or when the run takes too long.
// shotsDir: where the steps' screenshots go (none when empty).
void RunSteps(CheckResults& results, Examination& exam, const std::vector<Step>& steps, const char* group,
              const std::wstring& shotsDir = {});

}  // namespace kolt::test
