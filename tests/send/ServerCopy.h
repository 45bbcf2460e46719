#pragma once
// What a server's export of its store says against a workstation's results
// folder: every examination of the folder there, once, with exactly the
// table's complete lines (byte for byte) and an equal sidecar, status and
// all. The export is `kolt-server export`'s folder.

#include <string>
#include <vector>

namespace kolt::send::testing {

// The differences, one a line, worded for a failing test; none: equal.
// Examinations in `exportFolder` that are not in `localFolder` count only
// when `onlyThese` is false (several workstations send to one server).
std::vector<std::string> CompareWithExport(const std::string& localFolder, const std::string& exportFolder,
                                           bool onlyThese = true);

}  // namespace kolt::send::testing
