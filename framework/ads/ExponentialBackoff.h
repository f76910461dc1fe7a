#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace framework {

// Hosts the waits of every retry back-off. The last one created is the one the back-offs use.
class ExponentialBackoff : public engine::Behaviour {
public:
    static constexpr const char* TAG = "ExponentialBackoff";

    // Retries a callback after growing waits on the game clock: 0, 1, 2, 4, 8, 16, then 16 s each.
    class ExpBackoff {
    public:
        static constexpr std::array<float, 6> Delays{0.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};

        ExpBackoff(std::function<void()> callback, std::string name);
        ~ExpBackoff();
        ExpBackoff(const ExpBackoff&) = delete;
        ExpBackoff& operator=(const ExpBackoff&) = delete;

        // Schedules the next try unless one is pending; a zero delay calls back inside Start.
        void Start();
        // Back to the first delay, and no pending try.
        void Reset();
        void Stop();

        bool IsPending() const;
        const std::string& Name() const { return name; }

    private:
        friend class ExponentialBackoff;
        engine::Routine Wait(float delay);

        std::function<void()> callback;
        std::string name;
        engine::RoutineHandle pendingWait;
        engine::Ref<ExponentialBackoff> host; // where the pending wait runs
        int currentDelayIndex = 0;
    };

    static std::unique_ptr<ExpBackoff> CreateExpBackoff(std::function<void()> callback, std::string name);
    // The host of this engine; null when none exists.
    static ExponentialBackoff* Instance();

    void Awake() override;
};

using ExpBackoff = ExponentialBackoff::ExpBackoff;

} // namespace framework
