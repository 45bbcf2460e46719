#pragma once
// The JSON of POST /api/v1/batch and /api/v1/hello read into the server's
// own types. A body that is not JSON, not UTF-8, or lacks a field the
// protocol requires is refused as a whole (the message says what); an
// examination whose own sidecar lacks what the store needs is refused alone.

#include <string>
#include <variant>

#include "Upload.h"

namespace kolt::server {

class BatchRequest {
public:
    // The upload, or why the whole request is refused.
    static std::variant<BatchUpload, std::string> ParseBatch(const std::string& body);
    static std::variant<WorkstationReport, std::string> ParseHello(const std::string& body);
};

}  // namespace kolt::server
