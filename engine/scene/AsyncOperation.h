#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Progress of an asynchronous load or unload. Shared: the engine advances it, callers read it.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // Called once, when the operation reads done (at once if it already does).
    void OnCompleted(std::function<void()> fn) {
        if (done)
            fn();
        else
            completed.push_back(std::move(fn));
    }

    // Engine side.
    void SetProgress(float value) { progress = value; }
    void Finish() {
        progress = 1.0f;
        done = true;
        auto callbacks = std::move(completed);
        completed.clear();
        for (auto& fn : callbacks)
            fn();
    }

private:
    float progress = 0.0f;
    bool done = false;
    std::vector<std::function<void()>> completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
