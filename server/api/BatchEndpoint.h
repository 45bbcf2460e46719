#pragma once
// POST /api/v1/batch: a workstation's rows and sidecars, stored in one
// transaction and answered, per examination, with what is now safely stored
// ("acknowledged") and what was refused (conflicts, another workstation's
// examination, an examination that does not parse).

#include <httplib.h>

#include "ApiGuard.h"
#include "Upload.h"

namespace kolt::server {

class BatchEndpoint {
public:
    BatchEndpoint(ApiGuard& guard, ServerLog& log) : guard_(guard), log_(log) {}
    void Register(httplib::Server& server);

private:
    void Handle(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);
    void LogRefusals(int workstationId, const BatchUpload& upload, const std::vector<ExaminationOutcome>& outcomes);

    ApiGuard& guard_;
    ServerLog& log_;
};

}  // namespace kolt::server
