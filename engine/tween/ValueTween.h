#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Reads and writes a tween's value through a getter and a setter.
template <class T>
class FunctionAccess {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    FunctionAccess(Getter getter, Setter setter) : getter(std::move(getter)), setter(std::move(setter)) {}

    void Bind(TweenCore&) {}
    T Get() const { return getter(); }
    void Set(const T& value) {
        if (setter) setter(value);
    }
    void Release(TweenCore&) {
        getter = nullptr;
        setter = nullptr;
    }
    void Gone() {}
    const Object* Written() const { return nullptr; }

private:
    Getter getter;
    Setter setter;
};

// The plain step of a kind whose Draw(loop, timeInLoop) writes its value: the timeline part, then the
// value, with no virtual call.
template <class Kind>
bool TypedPlainStep(TweenCore& core, double deltaSeconds) {
    double inLoop = 0.0;
    if (!core.EnterPlainStep(deltaSeconds, inLoop)) return false;
    static_cast<Kind&>(core).Draw(core.completedLoops, inLoop);
    return true;
}

// A value of type T moved from its current value (read when the tween starts) to an end value, written on
// every step. Access reads and writes it: a getter and a setter, or a typed property (see
// TransformAccess). Interpolation comes from TweenTraits<T>.
template <class T, class Access = FunctionAccess<T>>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenTraits<T>;

    template <class... AccessArgs>
    ValueTween(const T& endValue, double durationOrSpeed, AccessArgs&&... accessArgs)
        : access(std::forward<AccessArgs>(accessArgs)...), start(endValue), end(endValue) {
        duration = durationOrSpeed;
        plainStep = &TypedPlainStep<ValueTween>;
        access.Bind(*this);
    }
    ~ValueTween() override { access.Release(*this); }

    bool SetFrom(const TweenValue* value, bool fromRelative, bool setNow) override {
        // Until the values are captured, `end` holds the end value as given (a change when relative).
        T given = end;
        if (value && !ConvertTweenValue(*value, given)) return false;
        const T current = access.Get();
        start = (fromRelative || relative) ? Traits::Add(current, given) : given;
        end = current;
        captured = true;
        if (setNow) access.Set(snapping ? Traits::Snap(start) : start);
        return true;
    }

    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        access.Release(*this);
    }
    const Object* WrittenObject() const override { return access.Written(); }

    void Draw(int loop, double timeInLoop) {
        const float e = EasedRatio(LoopRatio(loop, timeInLoop));
        T value = (loopType == LoopType::Incremental && loop > 0)
                      ? Traits::Repeat(start, Traits::Sub(end, start), static_cast<float>(loop) + e)
                      : Traits::Lerp(start, end, e);
        if (snapping) value = Traits::Snap(value);
        access.Set(value);
    }

protected:
    void Startup() override {
        if (!captured) {
            start = access.Get();
            end = relative ? Traits::Add(start, end) : end;
            captured = true;
        }
        if (speedBased) {
            const double speed = duration;
            duration = speed > 0.0 ? Traits::Magnitude(Traits::Sub(end, start)) / speed : 0.0;
            speedBased = false;
        }
    }
    void Render(int loop, double timeInLoop, bool) override { Draw(loop, timeInLoop); }
    void OnTransformGone() override { access.Gone(); }

private:
    Access access;
    T start;
    T end; // the end value as given until the values are captured
};

// A value computed from the start value and the eased progress by a shape: punches and shakes, or any
// path a caller describes. The shape should give the start value at 0 when the tween loops.
template <class T, class Access = FunctionAccess<T>,
          class Shape = std::function<T(const T& start, float progress)>>
class ShapeTween final : public TweenCore {
public:
    template <class... AccessArgs>
    ShapeTween(Shape shape, double seconds, AccessArgs&&... accessArgs)
        : access(std::forward<AccessArgs>(accessArgs)...), shape(std::move(shape)) {
        duration = seconds;
        plainStep = &TypedPlainStep<ShapeTween>;
        access.Bind(*this);
    }
    ~ShapeTween() override { access.Release(*this); }

    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        access.Release(*this);
        if constexpr (std::is_constructible_v<bool, const Shape&>) shape = nullptr;
    }
    const Object* WrittenObject() const override { return access.Written(); }

    void Draw(int loop, double timeInLoop) {
        if constexpr (std::is_constructible_v<bool, const Shape&>)
            if (!shape) return;
        T value = shape(start, EasedRatio(LoopRatio(loop, timeInLoop)));
        if constexpr (requires { TweenTraits<T>::Snap(value); })
            if (snapping) value = TweenTraits<T>::Snap(value);
        access.Set(value);
    }

protected:
    void Startup() override {
        start = access.Get();
        speedBased = false;
    }
    void Render(int loop, double timeInLoop, bool) override { Draw(loop, timeInLoop); }
    void OnTransformGone() override { access.Gone(); }

private:
    Access access;
    Shape shape;
    T start{};
};

} // namespace engine::detail
