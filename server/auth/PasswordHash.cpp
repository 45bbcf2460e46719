#include "PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace kolt::server::auth {

namespace {

void StartSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

// Interactive cost: about a tenth of a second and 64 MiB on a small server,
// so that a login stays quick while a guessed password costs as much.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

std::string PasswordHash::Make(std::string_view password) {
    StartSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), kOps, kMemory) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return out;
}

bool PasswordHash::Verify(const std::string& hash, std::string_view password) {
    StartSodium();
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHash::SpendVerifyTime(std::string_view password) {
    StartSodium();
    // A hash of a password nobody has; made once per call, at the same cost.
    unsigned char salt[crypto_pwhash_SALTBYTES] = {};
    unsigned char key[32];
    if (crypto_pwhash(key, sizeof key, password.data(), password.size(), salt, kOps, kMemory,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        sodium_memzero(key, sizeof key);  // out of memory: the refusal is the same either way
}

}  // namespace kolt::server::auth
