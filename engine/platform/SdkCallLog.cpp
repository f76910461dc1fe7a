/*
 * Keeps one SDK's calls in order behind a mutex, masking the arguments before they are stored.
 * AddOutside also sends the call to the shared OutsideCalls record, and the query methods return
 * results copied or counted under the lock.
 */
#include "engine/platform/SdkCallLog.h"

#include "engine/platform/OutsideCalls.h"

namespace engine {

void SdkCallLog::Add(std::string name, nlohmann::json args) {
    SdkCall call{std::move(name), OutsideCalls::Masked(args)};
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void SdkCallLog::AddOutside(std::string name, nlohmann::json args) {
    // Runs before name and args are moved away, and outside this log's mutex, so the two logs'
    // locks are not held together.
    OutsideCalls::Record(sdk, name, args);
    Add(std::move(name), std::move(args));
}

std::vector<SdkCall> SdkCallLog::All() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::vector<std::string> SdkCallLog::Names() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    names.reserve(calls.size());
    for (auto& c : calls)
        names.push_back(c.name);
    return names;
}

std::vector<SdkCall> SdkCallLog::Of(std::string_view name) const {
    std::lock_guard lock(mutex);
    std::vector<SdkCall> out;
    for (auto& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

int SdkCallLog::Count(std::string_view name) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& c : calls)
        if (c.name == name) ++n;
    return n;
}

void SdkCallLog::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
}

} // namespace engine
