#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One call the game made on a simulated SDK, with its arguments (secrets masked).
struct SdkCall {
    std::string name;
    nlohmann::json args;
};

// Every call made on one simulated SDK, in order, so tests assert sequences and counts. Calls that
// would leave the device also go to OutsideCalls (and so to events.jsonl) under the SDK's name.
// Safe from any thread.
class SdkCallLog {
public:
    explicit SdkCallLog(std::string sdk) : sdk(std::move(sdk)) {}

    // Kept in memory only.
    void Add(std::string name, nlohmann::json args = nlohmann::json::object());
    // Kept in memory and recorded with OutsideCalls::Record(sdk, name, args).
    void AddOutside(std::string name, nlohmann::json args = nlohmann::json::object());

    const std::string& Sdk() const { return sdk; }
    std::vector<SdkCall> All() const;
    std::vector<std::string> Names() const;
    std::vector<SdkCall> Of(std::string_view name) const;
    int Count(std::string_view name) const;
    void Clear();

private:
    std::string sdk;
    mutable std::mutex mutex;
    std::vector<SdkCall> calls;
};

} // namespace engine
