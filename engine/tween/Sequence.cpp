/*
 * Forwards the building calls to the timeline core behind the handle and returns the handle so
 * that calls chain. On an empty handle, or one holding a plain tween, they do nothing.
 */
#include "engine/tween/Sequence.h"

namespace engine {

detail::SequenceCore* Sequence::Timeline() const {
    // The flag is set by SequenceCore's constructor and is what makes the cast below valid.
    if (!core || !core->isSequence) return nullptr;
    return static_cast<detail::SequenceCore*>(core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* timeline = Timeline()) timeline->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* timeline = Timeline()) timeline->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto* timeline = Timeline()) timeline->Insert(atTime, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* timeline = Timeline()) timeline->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* timeline = Timeline()) timeline->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The current duration is the end of the timeline, so a later Append starts at the same moment
    // as this callback.
    if (auto* timeline = Timeline()) timeline->InsertCallback(timeline->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto* timeline = Timeline()) timeline->InsertCallback(atTime, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    // Sits at time 0 without shifting the other parts, unlike PrependInterval.
    if (auto* timeline = Timeline()) timeline->InsertCallback(0.0, std::move(callback));
    return *this;
}

} // namespace engine
