#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Timers.h"

#include "framework/startup/ZuvoLog.h"

namespace framework {

// "<tag> - Mediation: <mediation> - AdUnit: <unit> - <message>", a debug line under the wrapper's tag.
inline void AdUnitLog(const std::string& tag, const std::string& mediation, const std::string& adUnit,
                      const std::string& message) {
    ZuvoLog::Log(tag, tag + " - Mediation: " + mediation + " - AdUnit: " + adUnit + " - " + message);
}

inline const std::string AutoFetchDisabledText =
    "AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE";

// Runs fn after the delay on the game clock while the owner lives.
inline engine::TimerId CallWhileAlive(const engine::LifeOwner& owner, double seconds,
                                      std::function<void()> fn) {
    return engine::Timers::CallLater(seconds, [weak = owner.Weak(), fn] {
        if (engine::IsAlive(weak)) fn();
    });
}

inline void CancelTimer(engine::TimerId& id) {
    if (id != 0) engine::Timers::Cancel(id);
    id = 0;
}

} // namespace framework
