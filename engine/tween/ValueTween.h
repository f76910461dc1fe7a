#pragma once

#include <functional>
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
    void Release() {
        getter = nullptr;
        setter = nullptr;
    }
    const Object* Written() const { return nullptr; }

private:
    Getter getter;
    Setter setter;
};

// A value of type T moved from its current value (read when the tween starts) to an end value, written on
// every step. Access reads and writes it: a getter and a setter, or a typed property (see TransformTweens).
// Interpolation comes from TweenTraits<T>.
template <class T, class Access = FunctionAccess<T>>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenTraits<T>;

    template <class... AccessArgs>
    ValueTween(const T& endValue, double durationOrSpeed, AccessArgs&&... accessArgs)
        : access(std::forward<AccessArgs>(accessArgs)...), argument(endValue), start(endValue), end(endValue),
          change(endValue) {
        duration = durationOrSpeed;
        access.Bind(*this);
    }

    bool SetFrom(const TweenValue* value, bool fromRelative, bool setNow) override {
        T given = argument;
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
        access.Release();
    }
    const Object* WrittenObject() const override { return access.Written(); }

protected:
    void Startup() override {
        if (!captured) {
            start = access.Get();
            end = relative ? Traits::Add(start, argument) : argument;
            captured = true;
        }
        change = Traits::Sub(end, start);
        if (speedBased) {
            const double speed = duration;
            duration = speed > 0.0 ? Traits::Magnitude(change) / speed : 0.0;
            speedBased = false;
        }
    }

    void Render(int loop, double timeInLoop, bool) override {
        const float e = EasedRatio(LoopRatio(loop, timeInLoop));
        T value = (loopType == LoopType::Incremental && loop > 0)
                      ? Traits::Repeat(start, change, static_cast<float>(loop) + e)
                      : Traits::Lerp(start, end, e);
        if (snapping) value = Traits::Snap(value);
        access.Set(value);
    }

private:
    Access access;
    T argument; // the end value as given (a change when relative)
    T start;
    T end;
    T change;
    bool captured = false;
};

// A value computed from the start value and the eased progress by a shape function: punches and shakes,
// or any path a caller describes. The shape should give the start value at 0 when the tween loops.
template <class T>
class ShapeTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Shape = std::function<T(const T& start, float progress)>;

    ShapeTween(Getter getter, Setter setter, Shape shape, double seconds)
        : getter(std::move(getter)), setter(std::move(setter)), shape(std::move(shape)) {
        duration = seconds;
    }

    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        getter = nullptr;
        setter = nullptr;
        shape = nullptr;
    }

protected:
    void Startup() override {
        start = getter();
        speedBased = false;
    }
    void Render(int loop, double timeInLoop, bool) override {
        if (!setter || !shape) return;
        T value = shape(start, EasedRatio(LoopRatio(loop, timeInLoop)));
        if constexpr (requires { TweenTraits<T>::Snap(value); })
            if (snapping) value = TweenTraits<T>::Snap(value);
        setter(value);
    }

private:
    Getter getter;
    Setter setter;
    Shape shape;
    T start{};
};

} // namespace engine::detail
