#pragma once
// A workstation's secret: 32 random bytes in base64url without padding (43
// characters), printed once at enrolment. The store keeps only its hash
// (BLAKE2b-256, hex), so a copy of the database enrols nobody.

#include <string>
#include <string_view>

namespace kolt::server {

class WorkstationToken {
public:
    static std::string Generate();
    static std::string Hash(std::string_view token);
    // The token's shape, checked before any hashing or lookup.
    static bool LooksLikeToken(std::string_view token);
    static constexpr size_t kLength = 43;
};

}  // namespace kolt::server
