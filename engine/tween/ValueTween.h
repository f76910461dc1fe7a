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

// The plain step of a kind whose Draw(loop, eased) writes its value: the timeline part, then the value,
// with no virtual call. The flags were checked by the caller.
template <class Kind>
bool TypedPlainStep(TweenCore& core, double deltaSeconds) {
    double inLoop = 0.0;
    if (!core.EnterPlainStep(deltaSeconds, inLoop)) return false;
    const int loop = core.completedLoops;
    static_cast<Kind&>(core).Draw(loop, core.EasedRatio(core.InnerLoopRatio(loop, inLoop)));
    return true;
}

// What the kinds that write through an Access share: the access bound to the tween (a transform it
// watches) and let go at its end, and the typed plain step. Kind draws its value with Draw.
template <class Kind, class Access>
class AccessTween : public TweenCore {
public:
    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        access.Release(*this);
    }
    const Object* WrittenObject() const override { return access.Written(); }

protected:
    template <class... AccessArgs>
    AccessTween(double durationOrSpeed, AccessArgs&&... accessArgs)
        : access(std::forward<AccessArgs>(accessArgs)...) {
        SetDuration(durationOrSpeed);
        plainStep = &TypedPlainStep<Kind>;
        access.Bind(*this);
    }
    ~AccessTween() override { access.Release(*this); }

    void Render(int loop, double timeInLoop, bool) override {
        static_cast<Kind&>(*this).Draw(loop, this->EasedRatio(this->LoopRatio(loop, timeInLoop)));
    }
    void OnTransformGone() override { access.Gone(); }

    Access access;
};

// A value of type T moved from its current value (read when the tween starts) to an end value, written on
// every step. Access reads and writes it: a getter and a setter, or a typed property (see
// TransformAccess). Interpolation comes from TweenTraits<T>.
template <class T, class Access = FunctionAccess<T>>
class ValueTween final : public AccessTween<ValueTween<T, Access>, Access> {
    using Base = AccessTween<ValueTween<T, Access>, Access>;
    using Base::access;

public:
    using Traits = TweenTraits<T>;

    template <class... AccessArgs>
    ValueTween(const T& endValue, double durationOrSpeed, AccessArgs&&... accessArgs)
        : Base(durationOrSpeed, std::forward<AccessArgs>(accessArgs)...), start(endValue), end(endValue) {}

    bool SetFrom(const TweenValue* value, bool fromRelative, bool setNow) override {
        // Until the values are captured, `end` holds the end value as given (a change when relative).
        T given = end;
        if (value && !ConvertTweenValue(*value, given)) return false;
        const T current = access.Get();
        start = (fromRelative || this->relative) ? Traits::Add(current, given) : given;
        end = current;
        this->captured = true;
        if (setNow) access.Set(this->snapping ? Traits::Snap(start) : start);
        return true;
    }

    // Writes the value at the eased progress e through loop `loop`.
    void Draw(int loop, float e) {
        T value = (this->loopType == LoopType::Incremental && loop > 0)
                      ? Traits::Repeat(start, Traits::Sub(end, start), static_cast<float>(loop) + e)
                      : Traits::Lerp(start, end, e);
        if (this->snapping) value = Traits::Snap(value);
        access.Set(value);
    }

protected:
    void Startup() override {
        if (!this->captured) {
            start = access.Get();
            end = this->relative ? Traits::Add(start, end) : end;
            this->captured = true;
        }
        if (this->speedBased) {
            const double speed = this->duration;
            this->SetDuration(speed > 0.0 ? Traits::Magnitude(Traits::Sub(end, start)) / speed : 0.0);
            this->speedBased = false;
        }
    }

private:
    T start;
    T end; // the end value as given until the values are captured
};

// A value computed from the start value and the eased progress by a shape: punches and shakes, or any
// path a caller describes. The shape should give the start value at 0 when the tween loops.
template <class T, class Access = FunctionAccess<T>,
          class Shape = std::function<T(const T& start, float progress)>>
class ShapeTween final : public AccessTween<ShapeTween<T, Access, Shape>, Access> {
    using Base = AccessTween<ShapeTween<T, Access, Shape>, Access>;
    using Base::access;

public:
    template <class... AccessArgs>
    ShapeTween(Shape shape, double seconds, AccessArgs&&... accessArgs)
        : Base(seconds, std::forward<AccessArgs>(accessArgs)...), shape(std::move(shape)) {}

    void ReleaseFunctions() override {
        Base::ReleaseFunctions();
        if constexpr (std::is_constructible_v<bool, const Shape&>) shape = nullptr;
    }

    void Draw(int, float eased) {
        if constexpr (std::is_constructible_v<bool, const Shape&>)
            if (!shape) return;
        T value = shape(start, eased);
        if constexpr (requires { TweenTraits<T>::Snap(value); })
            if (this->snapping) value = TweenTraits<T>::Snap(value);
        access.Set(value);
    }

protected:
    void Startup() override {
        start = access.Get();
        this->speedBased = false;
    }

private:
    Shape shape;
    T start{};
};

} // namespace engine::detail
