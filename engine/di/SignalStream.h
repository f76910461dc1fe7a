#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {

namespace detail {
template <class T>
struct SignalDeclaration {
    Event<const T&> event;
};
} // namespace detail

// The signals of one type on a bus, optionally filtered. A cheap value: Where gives a new stream and
// leaves this one as it was. A stream of a signal that was not declared (or of a bus that is gone)
// delivers nothing and its subscriptions are empty.
template <class T>
class SignalStream {
public:
    using Filter = std::function<bool(const T&)>;
    using Handler = std::function<void(const T&)>;

    SignalStream() = default;
    SignalStream(std::weak_ptr<detail::SignalDeclaration<T>> declaration, Filter filter = {})
        : declaration(std::move(declaration)), filter(std::move(filter)) {}

    // Only the signals for which the predicate holds (and which passed this stream's filters).
    SignalStream Where(Filter predicate) const {
        if (!filter) return SignalStream(declaration, std::move(predicate));
        return SignalStream(declaration, [first = filter, second = std::move(predicate)](const T& signal) {
            return first(signal) && second(signal);
        });
    }

    // Lasts as long as the returned subscription (or the bus, if shorter).
    [[nodiscard]] Subscription Subscribe(Handler handler) const {
        auto target = declaration.lock();
        if (!target || !handler) return {};
        return target->event.Subscribe(Wrap(std::move(handler)));
    }
    // Also ends when the owner is destroyed.
    [[nodiscard]] Subscription Subscribe(const Object& owner, Handler handler) const {
        auto target = declaration.lock();
        if (!target || !handler) return {};
        return target->event.Subscribe(owner, Wrap(std::move(handler)));
    }

    bool IsValid() const { return !declaration.expired(); }

private:
    Handler Wrap(Handler handler) const {
        if (!filter) return handler;
        return [f = filter, h = std::move(handler)](const T& signal) {
            if (f(signal)) h(signal);
        };
    }

    std::weak_ptr<detail::SignalDeclaration<T>> declaration;
    Filter filter;
};

} // namespace engine
