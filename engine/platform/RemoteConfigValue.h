#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// Where a remote configuration value came from.
enum class RemoteValueSource { Static, Default, Remote };

// One value of the remote configuration service. Values travel as text; the typed views convert it.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteValueSource source) : text(std::move(text)), source(source) {}

    const std::string& StringValue() const { return text; }
    // True for "1", "true", "t", "yes", "y", "on" in any case; anything else is false.
    bool BooleanValue() const;
    // A whole number, or a decimal one cut toward zero; 0 when the text is no number.
    int64_t LongValue() const;
    // 0 when the text is no number.
    double DoubleValue() const;
    RemoteValueSource Source() const { return source; }

private:
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;
};

} // namespace engine
