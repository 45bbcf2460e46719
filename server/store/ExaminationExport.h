#pragma once
// Writes every stored examination back out as the journal files its
// workstation wrote: STEM_beh.tsv (the header, then every stored row's exact
// line in trial order, each with its LF) and STEM_beh.json (the sidecar), in
// one folder, owner-only, so that kolt-report and the journal's R and pandas
// recipes read an export as they read a workstation's folder.

#include <string>

#include <pqxx/pqxx>

namespace kolt::server {

class ExaminationExport {
public:
    // The number of examinations written; throws std::runtime_error with the
    // reason when a file cannot be written.
    static int Write(pqxx::connection& connection, const std::string& folder);
};

}  // namespace kolt::server
