#pragma once
// Unguessable tokens for sessions and forms: 32 random bytes from the
// system's generator, base64url without padding (43 characters), and the
// digest under which a store keeps one, so that what it holds cannot be
// replayed as a cookie.

#include <string>
#include <string_view>

namespace kolt::server::auth {

class RandomToken {
public:
    static std::string Make();
    static std::string Digest(std::string_view token);
    // Compares in time that does not depend on where the texts differ.
    static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace kolt::server::auth
