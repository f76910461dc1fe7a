/*
 * Reduces a key to a salted 64-bit hash that can be compared without keeping the text. Of
 * registers the text with Secrets first, then hashes it; Matches hashes a candidate the same way,
 * so digests compare only within one process.
 */
#include "engine/platform/SecretDigest.h"

#include <random>

#include "engine/core/Secrets.h"

namespace engine {

namespace {

std::uint64_t Salt() {
    static const std::uint64_t salt = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return salt;
}

// FNV-1a over the salt's bytes, then the text's.
std::uint64_t Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    std::uint64_t salt = Salt();
    for (int i = 0; i < 8; ++i)
        mix(static_cast<unsigned char>(salt >> (8 * i)));
    for (char c : text)
        mix(static_cast<unsigned char>(c));
    return hash;
}

} // namespace

SecretDigest SecretDigest::Of(std::string_view secret) {
    Secrets::AddValue(secret);
    SecretDigest out;
    out.set = !secret.empty();
    // An empty secret gets digest 0, so it equals a default-constructed SecretDigest.
    out.digest = out.set ? Digest(secret) : 0;
    return out;
}

bool SecretDigest::Matches(std::string_view secret) const {
    // An unset digest matches only an empty secret.
    return set ? !secret.empty() && Digest(secret) == digest : secret.empty();
}

} // namespace engine
