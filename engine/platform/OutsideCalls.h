#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One call that would leave the device.
struct OutsideCall {
    double t;
    std::string sdk;
    std::string call;
    nlohmann::json args;
};

// Every call the simulated SDKs would send off the device: kept in memory for tests and appended as one
// JSON line to events.jsonl in the data folder, so a person can read what the game sent. Secrets (see
// engine::Secrets; the simulations tell it each key and token they take from their settings) are
// masked before they are kept or written anywhere.
class OutsideCalls {
public:
    static void Record(const std::string& sdk, const std::string& call,
                       nlohmann::json args = nlohmann::json::object());
    static std::vector<OutsideCall> All();
    static std::vector<OutsideCall> Of(const std::string& sdk);
    static std::vector<OutsideCall> Of(const std::string& sdk, const std::string& call);
    static void Clear();
    // Writing to events.jsonl can be turned off (tests that do not look at the file).
    static void SetFileEnabled(bool enabled);

    // Keys whose values are never written in the clear: Secrets::IsSecretKey.
    static void AddSecretKey(const std::string& key);
    static bool IsSecretKey(const std::string& key);
    // The value with secret-looking keys' values, and every secret value inside any text, masked.
    static nlohmann::json Masked(const nlohmann::json& value);
};

} // namespace engine
