#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What a simulated SDK keeps of a key it was given: a salted digest, so a test can check which key
// arrived while the text itself is never kept, printed or written. The salt is drawn once per process
// (not from the game's random generator, whose draws tests rely on). Making one tells Secrets the text,
// so it is masked wherever it would be written.
class SecretDigest {
public:
    SecretDigest() = default;
    static SecretDigest Of(std::string_view secret);

    // True when a non-empty key was given.
    bool IsSet() const { return set; }
    bool Matches(std::string_view secret) const;
    bool operator==(const SecretDigest&) const = default;

private:
    std::uint64_t digest = 0;
    bool set = false;
};

} // namespace engine
