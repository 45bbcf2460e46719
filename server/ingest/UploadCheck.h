#pragma once
// Whether an examination as sent can be stored: its stem names its id, its
// header is the journal's, and every row is a whole row of this examination
// (its trial index, topic and pair agree, its subject is the sidecar's, its
// numbers are numbers). Rows sent twice in one batch with the same line count
// once. The first fault found is the message; nothing of such an examination
// is stored.

#include <optional>
#include <string>

#include "Upload.h"

namespace kolt::server {

class UploadCheck {
public:
    // None when it can be stored; else why not. Removes repeated rows.
    static std::optional<std::string> Check(UploadedExamination& examination);

private:
    static std::optional<std::string> CheckRow(const UploadedExamination& examination, const UploadedRow& row);
};

}  // namespace kolt::server
