#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, callbacks and pauses that plays as one tween: it has its own delay, ease (over the
// whole timeline, pauses included; linear unless set), loops and callbacks. Build it before its first step;
// once it has started (or sits inside another sequence) nothing more can be added.
//
//   Append(t)        t starts when everything added so far has ended
//   Join(t)          t starts together with the part appended or inserted last; when that part has a
//                    delay, t starts with it after its delay
//   Insert(at, t)    t starts at `at` seconds from the sequence's start
//   AppendInterval   a pause at the end; PrependInterval a pause before everything
//   AppendCallback / InsertCallback / PrependCallback: a function called when the timeline passes there
//
// A tween's own delay counts inside the sequence (it starts that much after its place). Tweens added must
// not have started; a tween that loops forever plays once. The sequence takes the tween over: its
// target's death kills the whole sequence silently, and Kill/Pause act on the sequence only.
//
// Each step the parts are updated in the order they were added; a tween inside captures its start value
// when the timeline first reaches it. A Restart loop puts every part back to its start values; a Yoyo
// loop plays the timeline backwards, updating the parts in reverse order, and runs the callbacks again as
// it passes them. Kill(true) and Complete() play to the end, so every callback not yet passed runs.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenHandle(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

    // The sequence as a plain tween handle (to nest it, store it or compare it).
    operator Tween() const { return Tween(core); }

private:
    detail::SequenceCore* Timeline() const;
};

extern template class TweenHandle<Sequence>;

} // namespace engine
