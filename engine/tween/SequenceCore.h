#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of tweens, callbacks and pauses, played as one tween. Each tween inside is placed at a start
// time; its delay, duration and loops make up its length. Moving forward, the parts are updated in the
// order they were added; moving backward (a yoyo loop), in the reverse order. A tween inside captures
// its start values when the sequence first reaches it.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double atTime, std::function<void()> callback);

    void ReleaseFunctions() override;

protected:
    void Render(int loop, double timeInLoop, bool callbacks) override;
    bool RendersEachLoop() const override { return true; }
    void OnFinished(bool abandon) override;
    void OnRewound() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
        bool fired = false; // the callback ran in the current loop
    };

    // Parts can be added only before it starts; logs why not.
    bool CanChange(std::string_view what) const;
    bool Place(double atTime, const std::shared_ptr<TweenCore>& tween, bool setsJoinPoint);
    void RenderChildren(double at, bool callbacks);
    void RenderItem(Item& item, double at, bool forward, bool callbacks);

    std::vector<Item> items;
    double joinPoint = 0.0; // where Join places its tween: the start of the last appended part
    double lastAt = 0.0;    // sequence time the parts were last brought to
    int renderedLoop = -1;
    unsigned childSerial = 0;
};

} // namespace engine::detail
