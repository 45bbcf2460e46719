#pragma once
// The report of a chosen set, made by the same library as kolt-report: the
// chosen examinations are written as journal files into a private temporary
// folder (owner-only), the report run on it into a second one, the files
// read back, and both folders removed.

#include <map>
#include <string>

#include "OperatorStore.h"

namespace kolt::server::pages {

struct ReportFiles {
    bool made = false;
    std::string console;  // what kolt-report would have said
    std::map<std::string, std::string> files;  // report.html, scores.tsv, summary.tsv, group.tsv, problems.tsv
    int examinations = 0;
};

class ReportMaker {
public:
    static bool IsReportFile(const std::string& name);
    static ReportFiles Make(OperatorStore& store, const ExaminationFilter& filter, const std::string& shownAs);
    // Removes this user's private folders that a killed server left behind
    // (they hold names and birth dates) once they are older than an hour;
    // how many were removed.
    static int SweepLeftovers();
};

}  // namespace kolt::server::pages
