#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/RemoteConfigValue.h"

namespace engine {

enum class DependencyStatus { Available, Unavailable };

struct RemoteFetchResult {
    bool success = false;
    bool fromCache = false; // answered from values fetched less than the cache lifetime ago
    std::string error;
};

// The remote configuration service. Reads answer from the activated values, then the defaults. Every
// callback runs on a later frame of the main thread.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // The start-up check that the service can run on this device.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    // A JSON object {key: value}; texts stay texts, other values become their JSON text.
    virtual void SetDefaults(const nlohmann::json& defaults, std::function<void()> onDone = {}) = 0;
    // Fetches unless values fetched less than cacheExpirationSeconds ago are at hand. Fetched values are
    // not read until Activate.
    virtual void Fetch(double cacheExpirationSeconds,
                       std::function<void(const RemoteFetchResult&)> onDone) = 0;
    // Makes the last fetched values the ones read, at once; onDone gets whether there were any to activate.
    virtual void Activate(std::function<void(bool activated)> onDone = {}) = 0;

    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Every key with a default or an activated value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::map<std::string, RemoteConfigValue> AllValues() const = 0;
};

} // namespace engine
