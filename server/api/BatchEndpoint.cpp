#include "BatchEndpoint.h"

#include <nlohmann/json.hpp>

#include "BatchRequest.h"
#include "ExaminationStore.h"

namespace kolt::server {

void BatchEndpoint::Register(httplib::Server& server) {
    server.Post("/api/v1/batch", [this](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& reader) { Handle(request, response, reader); });
}

void BatchEndpoint::LogRefusals(int workstationId, const BatchUpload& upload,
                                const std::vector<ExaminationOutcome>& outcomes) {
    const std::string from = " from workstation " + std::to_string(workstationId);
    for (const auto& refused : upload.refused)
        log_.Line("refused examination " + refused.stem + from + ": " + refused.message);
    for (const auto& outcome : outcomes) {
        if (outcome.result == "ok") continue;
        std::string line = outcome.result + " " + outcome.stem + from + ": " + outcome.message;
        if (!outcome.conflicts.empty()) {
            line += "; trial_index";
            for (int index : outcome.conflicts) line += " " + std::to_string(index);
        }
        log_.Line(line);
    }
}

void BatchEndpoint::Handle(const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& reader) {
    const std::optional<ReceivedRequest> received = guard_.Receive(request, response, reader);
    if (!received) return;
    const Sender* workstation = &received->sender;
    auto parsed = BatchRequest::ParseBatch(received->body);
    if (auto* fault = std::get_if<std::string>(&parsed)) {
        ApiGuard::Refuse(response, 400, *fault);
        return;
    }
    const BatchUpload& upload = std::get<BatchUpload>(parsed);
    std::optional<std::vector<ExaminationOutcome>> stored;
    if (!guard_.WithDatabase(response, [&](pqxx::connection& connection) {
            stored = ExaminationStore::Store(connection, *workstation, upload);
        }))
        return;
    if (!stored) {
        guard_.RefuseRevoked(*workstation, response);
        return;
    }
    std::vector<ExaminationOutcome>& outcomes = *stored;
    LogRefusals(workstation->id, upload, outcomes);
    for (const auto& refused : upload.refused) outcomes.push_back({refused.stem, "invalid", {}, {}, refused.message});
    nlohmann::json answer = {{"examinations", nlohmann::json::array()}};
    for (const ExaminationOutcome& outcome : outcomes)
        answer["examinations"].push_back({{"stem", outcome.stem},
                                          {"result", outcome.result},
                                          {"acknowledged", outcome.acknowledged},
                                          {"conflicts", outcome.conflicts},
                                          {"message", outcome.message}});
    response.status = 200;
    response.set_content(answer.dump(), "application/json");
}

}  // namespace kolt::server
