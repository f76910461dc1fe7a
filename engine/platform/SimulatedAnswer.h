#pragma once

#include <deque>
#include <string>
#include <utility>

namespace engine {

// How a simulated outside service answers one request. Delays are seconds of unscaled engine time (an
// outside service does not slow down with the game's time scale); a delay below 0 means the service's
// usual latency from its settings (SdkSettings or AnalyticsSdkSettings). Every answer comes on a later
// frame, never inside the request (CallLaterWhileAlive).
struct SimulatedAnswer {
    enum class Kind { Succeed, Fail, Cancel, Never };

    Kind kind = Kind::Succeed;
    double delay = -1.0;
    int errorCode = 0;
    std::string error;

    static SimulatedAnswer Succeed(double seconds = -1.0) { return {Kind::Succeed, seconds, 0, {}}; }
    static SimulatedAnswer Fail(std::string error, double seconds = -1.0, int code = -1) {
        return {Kind::Fail, seconds, code, std::move(error)};
    }
    // Only services whose requests can be cancelled tell this apart from a failure.
    static SimulatedAnswer Cancel(double seconds = -1.0) { return {Kind::Cancel, seconds, -1, "cancelled"}; }
    static SimulatedAnswer Never() { return {Kind::Never, -1.0, 0, {}}; }

    double DelayOr(double usual) const { return delay < 0 ? usual : delay; }
};

// The answers scripted for one kind of request: queued ones are used first, one per request, in order;
// then the standing answer (by default: succeed with the usual latency).
class ScriptedAnswers {
public:
    void Push(SimulatedAnswer answer) { queued.push_back(std::move(answer)); }
    void SetStanding(SimulatedAnswer answer) { standing = std::move(answer); }
    void Reset() {
        queued.clear();
        standing = SimulatedAnswer::Succeed();
    }
    SimulatedAnswer Next() {
        if (queued.empty()) return standing;
        SimulatedAnswer next = std::move(queued.front());
        queued.pop_front();
        return next;
    }
    bool HasQueued() const { return !queued.empty(); }

private:
    std::deque<SimulatedAnswer> queued;
    SimulatedAnswer standing = SimulatedAnswer::Succeed();
};

} // namespace engine
