#pragma once
// The server's answer to a batch: per examination, what it stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolt::upload {

struct ExaminationResult {
    std::string stem;
    std::string result;  // "ok", "conflict", "forbidden", "invalid"
    std::vector<int64_t> acknowledged, conflicts;
    std::string message;
};

struct BatchReply {
    std::vector<ExaminationResult> examinations;

    // Nothing for a body that is not such an answer; error then says why.
    static std::optional<BatchReply> Parse(std::string_view json, std::string& error);
    const ExaminationResult* Find(const std::string& stem) const;
    // The "error" of a whole-request refusal, or the body itself.
    static std::string ErrorOf(std::string_view body);
};

}  // namespace kolt::upload
