#pragma once
// Operators' passwords as slow, salted hashes (libsodium's Argon2id string
// form, which carries its own salt and cost): only the hash is stored.

#include <string>
#include <string_view>

namespace kolt::server::auth {

class PasswordHash {
public:
    // Throws std::runtime_error when libsodium cannot start or runs out of memory.
    static std::string Make(std::string_view password);
    // False for a wrong password and for a hash that is no hash at all.
    static bool Verify(const std::string& hash, std::string_view password);
    // The same work as Verify on a dummy hash: a name that does not exist
    // takes as long to refuse as a wrong password.
    static void SpendVerifyTime(std::string_view password);
};

}  // namespace kolt::server::auth
