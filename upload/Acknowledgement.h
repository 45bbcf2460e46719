#pragma once
// What the server has acknowledged of one examination, kept in a small file
// beside its table (STEM_beh.sent), replaced atomically after every answer:
// the trial indexes it stored and a digest of the sidecar it took. The
// journal's own files are never touched.
//
//   kolt-sent 1
//   sidecar 9f86d081884c7d65
//   acknowledged 0-35 37 40-41

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kolt::upload {

struct Acknowledgement {
    std::set<int64_t> rows;  // trial indexes
    std::string sidecarDigest;

    static constexpr std::string_view kSuffix = "_beh.sent";

    std::string Text() const;
    // Nothing for a text that is not such a record (then nothing counts as sent).
    static std::optional<Acknowledgement> Parse(std::string_view text);
    // FNV-1a, 64 bits, in hex: the same sidecar bytes, the same digest.
    static std::string Digest(std::string_view bytes);
};

}  // namespace kolt::upload
