#include "BatchReply.h"

#include "JsonValue.h"

namespace kolt::upload {

namespace {
std::vector<int64_t> Indexes(const JsonValue* array) {
    std::vector<int64_t> indexes;
    if (array == nullptr || !array->IsArray()) return indexes;
    for (const JsonValue& item : array->Items())
        if (const auto number = item.AsNumber(); number && *number >= 0 && *number < 1e15)
            indexes.push_back(static_cast<int64_t>(*number));
    return indexes;
}
}  // namespace

std::optional<BatchReply> BatchReply::Parse(std::string_view json, std::string& error) {
    const auto document = ParseJson(json, &error);
    if (!document) return std::nullopt;
    const JsonValue* examinations = document->Find("examinations");
    if (examinations == nullptr || !examinations->IsArray()) {
        error = "the answer has no \"examinations\"";
        return std::nullopt;
    }
    BatchReply reply;
    for (const JsonValue& item : examinations->Items()) {
        ExaminationResult result;
        result.stem = item.StringAt("stem").value_or("");
        result.result = item.StringAt("result").value_or("");
        result.message = item.StringAt("message").value_or("");
        result.acknowledged = Indexes(item.Find("acknowledged"));
        result.conflicts = Indexes(item.Find("conflicts"));
        reply.examinations.push_back(std::move(result));
    }
    return reply;
}

const ExaminationResult* BatchReply::Find(const std::string& stem) const {
    for (const ExaminationResult& result : examinations)
        if (result.stem == stem) return &result;
    return nullptr;
}

std::string BatchReply::ErrorOf(std::string_view body) {
    std::string error;
    if (const auto document = ParseJson(body, &error))
        if (const auto text = document->StringAt("error")) return *text;
    return std::string(body.substr(0, 200));
}

}  // namespace kolt::upload
