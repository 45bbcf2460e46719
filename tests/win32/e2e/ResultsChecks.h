#pragma once
// The record of the examination as the program wrote it with --results DIR:
// one tab-separated file of one row per pair, checked against the sides the
// steps ticked. A program that writes no results is noted, not failed.

#include <string>
#include <vector>

#include "../CheckResults.h"

namespace kolt::test {

void CheckResultsFiles(CheckResults& results, const std::wstring& dir, const std::string& code,
                       const std::vector<char>& answers);
// An examination interrupted after `answeredBefore` pairs and taken up
// again: one table of every pair, complete, its sidecar telling of the resumption.
void CheckResumedFiles(CheckResults& results, const std::wstring& dir, const std::string& code,
                       const std::vector<char>& answers, int answeredBefore);

// An examination left part way (the kiosk ended by the operator): one table
// of exactly the pairs answered, and its sidecar, which does not say complete.
void CheckPartialFiles(CheckResults& results, const std::wstring& dir, const std::string& code,
                       const std::vector<char>& answers);

}  // namespace kolt::test
