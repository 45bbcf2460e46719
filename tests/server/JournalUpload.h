#pragma once
// An examination as a workstation's journal holds it (the sample writer's
// sidecar and table, the same format the program writes), and the bodies a
// workstation sends for it, whole or in slices.

#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "SampleExaminations.h"

namespace kolt::server::testing {

struct JournalExamination {
    std::string stem;
    std::string examinationId;
    std::string sidecar;             // the file's text
    std::string header;              // no line end
    std::vector<std::string> lines;  // the rows, no line ends; trial index = position

    static JournalExamination FromSample(const report::SampleExamination& sample);
    // Sample number index, its id unique to the index.
    static JournalExamination Numbered(int index, const std::string& status = "complete", int rows = 108);
    // The same as tables were written before rows had a row_check.
    JournalExamination Unchecked() const;
    // The same with row n's response time changed (and its check made
    // again): a well-formed row of this examination that says otherwise.
    JournalExamination WithRowChanged(size_t n) const;
    // The examinations[] item with rows [first, last).
    nlohmann::json Item(size_t first, size_t last) const;
    nlohmann::json Item() const { return Item(0, lines.size()); }
};

// {"program_version": ..., "examinations": items}
std::string BatchBody(const std::vector<nlohmann::json>& items, long long backlog = 0);

// POST /api/v1/batch with a token over plain HTTP on loopback.
httplib::Result PostBatch(int port, const std::string& token, const std::string& body,
                          const std::string& type = "application/json");

// The rows stored for an examination, in trial order.
std::vector<std::string> StoredLines(class ServerUnderTest& server, const std::string& examinationId);

}  // namespace kolt::server::testing
