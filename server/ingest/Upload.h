#pragma once
// What a workstation sends, in the server's own terms: the HTTP side turns a
// request's JSON into these once, the store works on them alone.

#include <optional>
#include <string>
#include <vector>

namespace kolt::server {

struct UploadedRow {
    int trialIndex = 0;
    std::string line;  // exactly as in the workstation's table, no line end
};

struct UploadedExamination {
    std::string stem;           // STEM_beh.tsv / STEM_beh.json on the workstation
    std::string examinationId;  // the sidecar's examination_id, the ses- label of the stem
    std::string participant;    // the registration's code
    std::string started;
    std::optional<std::string> finished;
    std::string status;
    std::string sidecarJson;  // the sidecar object, keys in their order
    std::string header;       // the table's header line, no line end
    std::vector<UploadedRow> rows;
};

// The workstation a request comes from: its id and the hash of the token it
// showed, checked again in the transaction that stores its request.
struct Sender {
    int id = 0;
    std::string tokenHash;
};

// Where the workstation stands, sent with every request.
struct WorkstationReport {
    std::string programVersion;
    std::string platform;
    long long backlogRows = 0;
    std::optional<std::string> currentJson;  // the examination on screen, if any
};

struct BatchUpload {
    WorkstationReport workstation;
    std::vector<UploadedExamination> examinations;
    // Examinations refused before the store saw them, with the reason: the
    // answer lists them as "invalid" and nothing of them is stored.
    struct Refused {
        std::string stem;
        std::string message;
    };
    std::vector<Refused> refused;
};

// The answer for one examination.
struct ExaminationOutcome {
    std::string stem;
    std::string result;  // ok, conflict, forbidden, invalid
    std::vector<int> acknowledged;
    std::vector<int> conflicts;
    std::string message;
};

}  // namespace kolt::server
