#pragma once
// The whole examination on the Win32 program, as one table of steps from
// the blank start to the closed window.

#include <functional>
#include <initializer_list>
#include <vector>

#include <windows.h>

#include "Step.h"

namespace kolt::test {

std::vector<Step> ExaminationSteps();
// Its first part: from the start to pair 1 of topic 1 on the screen.
std::vector<Step> StepsToFirstPair();
// Its opening: from the start to the registration fields, the focus in
// EditUser. Without the taskbar's step when the taskbar is not shown (a
// program before this one ended without giving it back).
std::vector<Step> StepsToRegistration(bool withTaskbar = true);
// The keys pressed one after another.
std::function<void(Examination&)> Keys(std::initializer_list<WORD> keys);
// The pairs from..to-1 (0-based trial indices) ticked and left, each checked.
std::vector<Step> PairSteps(int from, int to);
// The program killed where it stands.
Step KillStep();
// The program started again on the same results folder, the operator's
// item chosen from the system menu and its question confirmed by Enter:
// the first pair not answered (after `answered`) on the screen.
std::vector<Step> ResumeSteps(int answered);
// Started again on a folder whose examination is complete: the system
// menu's last item is still "О программе" (nothing to take up); then killed.
std::vector<Step> NothingOfferedSteps();
// The window closed by Alt+F4: the program ended with status 0, the taskbar shown again.
Step CloseStep();

}  // namespace kolt::test
