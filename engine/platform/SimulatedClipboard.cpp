/*
 * Holds the device clipboard as one string under a mutex; each call is logged before the lock is
 * taken.
 */
#include "engine/platform/SimulatedClipboard.h"

namespace engine {

void SimulatedClipboard::SetText(const std::string& value) {
    calls.Add("SetText", {{"length", value.size()}});
    std::lock_guard lock(mutex);
    text = value;
}

std::string SimulatedClipboard::GetText() const {
    calls.Add("GetText");
    std::lock_guard lock(mutex);
    return text;
}

} // namespace engine
