#include "BatchRequest.h"

#include <nlohmann/json.hpp>

#include "SidecarKeys.h"
#include "UploadCheck.h"

namespace kolt::server {

namespace {

using Json = nlohmann::ordered_json;

struct Refusal {
    std::string message;
};

const Json& Field(const Json& object, const char* key, Json::value_t type, const std::string& where) {
    const auto found = object.find(key);
    const bool numeric = type == Json::value_t::number_integer;
    if (found == object.end() || (numeric ? !found->is_number_integer() : found->type() != type))
        throw Refusal{where + "\"" + key + "\" missing or of the wrong type"};
    return *found;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    return Field(object, key, Json::value_t::string, where).get<std::string>();
}

WorkstationReport ReadReport(const Json& body) {
    WorkstationReport report;
    report.programVersion = Text(body, "program_version", "");
    report.platform = Text(body, "platform", "");
    report.backlogRows = Field(body, "backlog_rows", Json::value_t::number_integer, "").get<long long>();
    if (const auto current = body.find("current"); current != body.end() && current->is_object())
        report.currentJson = current->dump();
    return report;
}

// The fields the store keeps from the sidecar; a fault here refuses this
// examination only.
std::optional<std::string> ReadSidecar(const Json& sidecar, UploadedExamination& examination) {
    const auto text = [&](const Json& object, std::string_view key) -> std::optional<std::string> {
        const auto found = object.find(std::string(key));
        if (found == object.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    const auto id = text(sidecar, SidecarKeys::kExaminationId);
    const auto started = text(sidecar, SidecarKeys::kStarted);
    const auto status = text(sidecar, SidecarKeys::kStatus);
    const auto registration = sidecar.find(std::string(SidecarKeys::kRegistration));
    if (!id || !started || !status || registration == sidecar.end() || !registration->is_object())
        return "the sidecar lacks examination_id, started, status or registration";
    const auto code = text(*registration, SidecarKeys::kCode);
    if (!code) return "the sidecar's registration lacks its code";
    examination.examinationId = *id;
    examination.started = *started;
    examination.status = *status;
    examination.participant = *code;
    examination.finished = text(sidecar, SidecarKeys::kFinished);
    examination.sidecarJson = sidecar.dump(2) + "\n";
    return std::nullopt;
}

void ReadExamination(const Json& item, size_t number, BatchUpload& upload) {
    const std::string where = "examinations[" + std::to_string(number) + "]: ";
    if (!item.is_object()) throw Refusal{where + "not an object"};
    UploadedExamination examination;
    examination.stem = Text(item, "stem", where);
    examination.header = Text(item, "header", where);
    const Json& sidecar = Field(item, "sidecar", Json::value_t::object, where);
    const Json& rows = Field(item, "rows", Json::value_t::array, where);
    examination.rows.reserve(rows.size());
    for (const Json& row : rows) {
        if (!row.is_object()) throw Refusal{where + "a row that is not an object"};
        const Json& index = Field(row, "trial_index", Json::value_t::number_integer, where + "row: ");
        if (!index.is_number_integer() || index.get<long long>() < 0 || index.get<long long>() > 1'000'000)
            throw Refusal{where + "a trial_index out of range"};
        examination.rows.push_back({index.get<int>(), Text(row, "line", where + "row: ")});
    }
    std::optional<std::string> fault = ReadSidecar(sidecar, examination);
    if (!fault) fault = UploadCheck::Check(examination);
    if (fault)
        upload.refused.push_back({examination.stem, *fault});
    else
        upload.examinations.push_back(std::move(examination));
}

template <typename Result, typename Read>
std::variant<Result, std::string> ParseWith(const std::string& body, Read read) {
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) return std::string("the body is not JSON in UTF-8");
    if (!json.is_object()) return std::string("the body is not a JSON object");
    try {
        return read(json);
    } catch (const Refusal& refusal) {
        return refusal.message;
    }
}

}  // namespace

std::variant<BatchUpload, std::string> BatchRequest::ParseBatch(const std::string& body) {
    return ParseWith<BatchUpload>(body, [](const Json& json) {
        BatchUpload upload;
        upload.workstation = ReadReport(json);
        const Json& examinations = Field(json, "examinations", Json::value_t::array, "");
        for (size_t i = 0; i < examinations.size(); ++i) ReadExamination(examinations[i], i, upload);
        return upload;
    });
}

std::variant<WorkstationReport, std::string> BatchRequest::ParseHello(const std::string& body) {
    return ParseWith<WorkstationReport>(body, [](const Json& json) { return ReadReport(json); });
}

}  // namespace kolt::server
