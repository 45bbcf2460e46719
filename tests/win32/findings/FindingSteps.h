#pragma once
// The runs of the findings driver: each a table of steps from the start of
// a fresh kolt.exe (StepsToRegistration first), ending with the program
// closed.

#include <vector>

#include "Step.h"

namespace kolt::test {

// Minimise and restore keep the keyboard focus where it was.
std::vector<Step> FocusSteps(bool withTaskbar);
// The date field: Alt+Down, Ctrl+V and Shift+Insert, a click outside the
// open calendar consumed.
std::vector<Step> DateFieldSteps(bool withTaskbar);
// The results folder fails mid-examination: one short Russian line for the
// subject, the technical text in the closing box, which fits the screen.
std::vector<Step> FailingFolderSteps(bool withTaskbar);

}  // namespace kolt::test
