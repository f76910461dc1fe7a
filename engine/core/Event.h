#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {

// Names one listener of one event (unique within that event). The default value names none.
struct ListenerId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

namespace detail {

// Logs the exception being handled; called from inside a catch block.
void LogListenerFailure(const Object* context) noexcept;

// One distinct address per member-pointer type, so equal bytes of unrelated methods never compare equal.
template <class M>
inline constexpr char methodTag = 0;

// What makes two method handlers "the same": target address, member pointer type and value.
struct MethodKey {
    static constexpr std::size_t maxMethodSize = 4 * sizeof(void*);

    const void* object = nullptr;
    const void* type = nullptr; // null for handlers that are not methods
    std::array<unsigned char, maxMethodSize> bytes{};

    template <class M>
    static MethodKey Make(const void* object, M method) {
        static_assert(sizeof(M) <= maxMethodSize && std::is_trivially_copyable_v<M>);
        MethodKey key;
        key.object = object;
        key.type = &methodTag<M>;
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }

    template <class M>
    M Method() const {
        M method;
        std::memcpy(&method, bytes.data(), sizeof(M));
        return method;
    }

    bool operator==(const MethodKey&) const = default;
};

template <class... Args>
struct Listener {
    // Args& so that a raise copies each argument only where a handler takes it by value.
    using Call = void (*)(const Listener&, Args&...);

    Call call = nullptr;
    std::function<void(Args...)> function; // callables; empty for methods
    MethodKey key;                         // methods; key.type is null for callables
    WeakLife owner;                        // checked before every call when bound
    const Object* ownerObject = nullptr;   // log context; valid only while the owner lives
    bool bound = false;
    std::uint64_t id = 0;
    // Set by removal and by the owner's death; a raise skips flagged listeners even from its snapshot.
    std::atomic<bool> removed{false};

    bool Live() const { return !removed.load(std::memory_order_relaxed) && (!bound || IsAlive(owner)); }

    static void CallFunction(const Listener& self, Args&... args) { self.function(args...); }

    template <class C, class M>
    static void CallMethod(const Listener& self, Args&... args) {
        C* target = static_cast<C*>(const_cast<void*>(self.key.object));
        (target->*self.key.template Method<M>())(args...);
    }

    std::shared_ptr<Listener> Clone() const {
        auto copy = std::make_shared<Listener>();
        copy->call = call;
        copy->function = function;
        copy->key = key;
        copy->owner = owner;
        copy->ownerObject = ownerObject;
        copy->bound = bound;
        return copy;
    }
};

struct NoMutex {
    void lock() {}
    void unlock() {}
};

// The listener list, shared by the event and (weakly) by its subscriptions. The list itself is
// immutable while a raise holds it: a raise copies one pointer, changes build a new list. Only a
// single-threaded event edits the list in place, and only when no raise holds it.
template <bool Concurrent, class... Args>
class EventState {
public:
    using Entry = Listener<Args...>;
    using EntryPtr = std::shared_ptr<Entry>;
    using List = std::vector<EntryPtr>;

    // Without a lock, so only for the single-threaded event's fast path.
    bool MaybeListening() const { return list && !list->empty(); }

    std::shared_ptr<List> Snapshot() const {
        std::lock_guard guard(mutex);
        return list;
    }

    ListenerId Add(EntryPtr entry) {
        // Declared before the guard: released listeners are destroyed after the lock is released, and
        // after the new list is in place, since their captures may reach back into this event.
        List dropped;
        std::shared_ptr<List> previous;
        std::lock_guard guard(mutex);
        entry->id = nextId++;
        ListenerId id{entry->id};
        if (CanEditInPlace()) {
            if (!list) list = std::make_shared<List>();
            Collect(dropped, previous);
            list->push_back(std::move(entry));
        } else {
            auto fresh = LiveCopy(1);
            fresh->push_back(std::move(entry));
            previous = std::exchange(list, std::move(fresh));
        }
        return id;
    }

    // Removes the most recently added live listener that matches.
    template <class Match>
    bool RemoveLast(const Match& match) {
        List dropped;
        std::shared_ptr<List> previous;
        std::lock_guard guard(mutex);
        if (!list) return false;
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            Entry& e = **it;
            if (!e.Live() || !match(e)) continue;
            e.removed.store(true, std::memory_order_relaxed);
            Collect(dropped, previous);
            return true;
        }
        return false;
    }

    bool Remove(ListenerId id) {
        return id && RemoveLast([id](const Entry& e) { return e.id == id.value; });
    }

    void Clear() {
        std::shared_ptr<List> previous;
        std::lock_guard guard(mutex);
        if (!list) return;
        for (auto& e : *list)
            e->removed.store(true, std::memory_order_relaxed);
        previous = std::move(list);
    }

    // Drops removed listeners and those whose owner has died.
    void Prune() {
        List dropped;
        std::shared_ptr<List> previous;
        std::lock_guard guard(mutex);
        Collect(dropped, previous);
    }

    int Count() const {
        std::lock_guard guard(mutex);
        int n = 0;
        if (list)
            for (auto& e : *list)
                if (e->Live()) ++n;
        return n;
    }

    bool HasListeners() const {
        std::lock_guard guard(mutex);
        if (list)
            for (auto& e : *list)
                if (e->Live()) return true;
        return false;
    }

    // The caller keeps this state alive for the whole raise: a handler may destroy the event.
    void Raise(Args&... args) {
        std::shared_ptr<List> snapshot = Snapshot();
        if (!snapshot) return;
        bool ownerDied = false;
        for (const EntryPtr& e : *snapshot) {
            if (e->removed.load(std::memory_order_relaxed)) continue;
            if (e->bound && !IsAlive(e->owner)) {
                e->removed.store(true, std::memory_order_relaxed);
                ownerDied = true;
                continue;
            }
            try {
                e->call(*e, args...);
            } catch (...) {
                LogListenerFailure(e->bound && IsAlive(e->owner) ? e->ownerObject : nullptr);
            }
        }
        // Let go of the snapshot first so that a single-threaded event can prune in place.
        snapshot.reset();
        if (ownerDied) Prune();
    }

private:
    bool CanEditInPlace() const { return !Concurrent && (!list || list.use_count() == 1); }

    // Called under the lock. Moves listeners that are gone out of the list, into `dropped` when editing
    // in place, or by publishing a fresh list and handing the old one to `previous`.
    void Collect(List& dropped, std::shared_ptr<List>& previous) {
        if (!list) return;
        bool anyGone = false;
        for (auto& e : *list)
            if (!e->Live()) {
                anyGone = true;
                break;
            }
        if (!anyGone) return;
        if (CanEditInPlace()) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < list->size(); ++i) {
                EntryPtr& e = (*list)[i];
                if (!e->Live()) {
                    dropped.push_back(std::move(e));
                } else {
                    if (kept != i) (*list)[kept] = std::move(e);
                    ++kept;
                }
            }
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(kept), list->end());
        } else {
            previous = std::exchange(list, LiveCopy(0));
        }
    }

    // Called under the lock: a new list of the live listeners, with room for `extra` more.
    std::shared_ptr<List> LiveCopy(std::size_t extra) const {
        auto fresh = std::make_shared<List>();
        if (!list) return fresh;
        fresh->reserve(list->size() + extra);
        for (auto& e : *list)
            if (e->Live()) fresh->push_back(e);
        return fresh;
    }

    using Mutex = std::conditional_t<Concurrent, std::mutex, NoMutex>;
    mutable Mutex mutex;
    std::shared_ptr<List> list; // null or empty: no listeners
    std::uint64_t nextId = 1;
};

// The shared implementation of Event and ConcurrentEvent; use those.
template <bool Concurrent, class... Args>
class BasicEvent {
    using State = EventState<Concurrent, Args...>;
    using Entry = typename State::Entry;

public:
    using Handler = std::function<void(Args...)>;

    // Calls the listeners present when the raise begins, in the order they were added. A listener
    // removed meanwhile (by an earlier one, or a nested raise) is skipped; one added meanwhile waits for
    // the next raise. A throwing listener is logged and the rest still run.
    void Invoke(Args... args) { Raise(args...); }
    void operator()(Args... args) { Raise(args...); }

    bool HasListeners() const { return state && state->HasListeners(); }
    // Listeners that a raise would call now (owners that died are not counted).
    int Count() const { return state ? state->Count() : 0; }
    void Clear() {
        if (state) state->Clear();
    }

    // An empty handler adds nothing and returns an empty id.
    ListenerId Add(Handler handler) { return AddFunction(nullptr, std::move(handler)); }
    // Bound to the owner's lifetime: never called once the owner is destroyed, then dropped.
    ListenerId Add(const Object& owner, Handler handler) { return AddFunction(&owner, std::move(handler)); }

    // A method handler is identified by (object, method) for Remove. When T is an Object the handler is
    // bound to the object's lifetime. A null object adds nothing.
    template <class C, std::derived_from<C> T>
    ListenerId Add(T* object, void (C::*method)(Args...)) {
        static_assert(!std::is_const_v<T>, "a non-const method needs a non-const object");
        return AddMethod<C>(object, method);
    }
    template <class C, std::derived_from<C> T>
    ListenerId Add(T* object, void (C::*method)(Args...) const) {
        return AddMethod<const C>(object, method);
    }

    bool Remove(ListenerId id) { return state && state->Remove(id); }
    // Removes the most recently added listener with this (object, method); false when there is none.
    template <class C, std::derived_from<C> T>
    bool Remove(T* object, void (C::*method)(Args...)) {
        return RemoveMethod(MethodKey::Make(static_cast<const C*>(object), method));
    }
    template <class C, std::derived_from<C> T>
    bool Remove(T* object, void (C::*method)(Args...) const) {
        return RemoveMethod(MethodKey::Make(static_cast<const C*>(object), method));
    }

    // As Add, but the listener lasts as long as the returned subscription (or the event, if shorter).
    Subscription Subscribe(Handler handler) { return Track(Add(std::move(handler))); }
    Subscription Subscribe(const Object& owner, Handler handler) {
        return Track(Add(owner, std::move(handler)));
    }
    template <class C, std::derived_from<C> T>
    Subscription Subscribe(T* object, void (C::*method)(Args...)) {
        return Track(Add(object, method));
    }
    template <class C, std::derived_from<C> T>
    Subscription Subscribe(T* object, void (C::*method)(Args...) const) {
        return Track(Add(object, method));
    }

    // Clears, then adds: the listener becomes the event's only one.
    ListenerId ReplaceAll(Handler handler) {
        Clear();
        return Add(std::move(handler));
    }
    ListenerId ReplaceAll(const Object& owner, Handler handler) {
        Clear();
        return Add(owner, std::move(handler));
    }
    template <class C, std::derived_from<C> T>
    ListenerId ReplaceAll(T* object, void (C::*method)(Args...)) {
        Clear();
        return Add(object, method);
    }
    template <class C, std::derived_from<C> T>
    ListenerId ReplaceAll(T* object, void (C::*method)(Args...) const) {
        Clear();
        return Add(object, method);
    }

    // Appends this event's current listeners to the other one, in order, keeping their owner binding
    // and method identity. The copies are the other event's own: removing one side leaves the other,
    // and subscriptions of this event do not end the copies.
    template <bool OtherConcurrent>
    void CopyTo(BasicEvent<OtherConcurrent, Args...>& other) const {
        if (!state) return;
        auto snapshot = state->Snapshot();
        if (!snapshot) return;
        for (auto& e : *snapshot)
            if (e->Live()) other.EnsureState().Add(e->Clone());
    }
    template <bool OtherConcurrent>
    void CopyFrom(const BasicEvent<OtherConcurrent, Args...>& other) {
        other.CopyTo(*this);
    }

protected:
    // A concurrent event makes its state up front: creating it lazily would race.
    BasicEvent() {
        if constexpr (Concurrent) state = std::make_shared<State>();
    }
    // A copy is a new event without listeners: listeners and subscriptions belong to the original.
    BasicEvent(const BasicEvent&) : BasicEvent() {}
    BasicEvent& operator=(const BasicEvent&) { return *this; }
    // Moving carries the listeners, and the subscriptions follow them.
    BasicEvent(BasicEvent&& other) noexcept : state(std::move(other.state)) {}
    BasicEvent& operator=(BasicEvent&& other) noexcept {
        if (this != &other) state = std::move(other.state);
        return *this;
    }
    ~BasicEvent() = default;

private:
    template <bool, class...>
    friend class BasicEvent;

    State& EnsureState() {
        if (!state) state = std::make_shared<State>();
        return *state;
    }

    void Raise(Args&... args) {
        if constexpr (!Concurrent) {
            if (!state || !state->MaybeListening()) return;
        } else {
            if (!state) return;
        }
        std::shared_ptr<State> keep = state;
        keep->Raise(args...);
    }

    ListenerId AddFunction(const Object* owner, Handler handler) {
        if (!handler) return {};
        auto entry = std::make_shared<Entry>();
        entry->call = &Entry::CallFunction;
        entry->function = std::move(handler);
        if (owner && !Bind(*entry, *owner)) return {};
        return EnsureState().Add(std::move(entry));
    }

    template <class C, class T, class M>
    ListenerId AddMethod(T* object, M method) {
        if (!object || !method) return {};
        auto entry = std::make_shared<Entry>();
        entry->call = &Entry::template CallMethod<C, M>;
        entry->key = MethodKey::Make(static_cast<const C*>(object), method);
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
            if (!Bind(*entry, *object)) return {};
        }
        return EnsureState().Add(std::move(entry));
    }

    // False when the owner is already dead: such a listener would never run.
    static bool Bind(Entry& entry, const Object& owner) {
        entry.owner = owner.Lifetime();
        entry.ownerObject = &owner;
        entry.bound = true;
        return IsAlive(entry.owner);
    }

    bool RemoveMethod(const MethodKey& key) {
        return state && state->RemoveLast([&key](const Entry& e) { return e.key.type && e.key == key; });
    }

    Subscription Track(ListenerId id) {
        if (!id) return {};
        return Subscription([weak = std::weak_ptr<State>(state), id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    std::shared_ptr<State> state; // null until the first listener (single-threaded) or after a move
};

} // namespace detail

// A multicast event for the main thread. Listeners are lambdas (removed by id or by subscription) or
// methods (removed by object and method, the most recent match first), and may be bound to an Object's
// lifetime. A raise costs no allocation. Safe to destroy while subscriptions to it remain, or from one of its
// own listeners (that raise still finishes). Copying gives an empty event (like a copied Object, a copy is
// new); moving carries the listeners.
template <class... Args>
class Event : public detail::BasicEvent<false, Args...> {
public:
    Event() = default;
};

// The same API, safe to add, remove and raise from several threads. Listeners run outside the lock, on
// the snapshot taken when the raise began: a listener removed on one thread may still be called by a
// raise already running on another.
template <class... Args>
class ConcurrentEvent : public detail::BasicEvent<true, Args...> {
public:
    ConcurrentEvent() = default;
};

} // namespace engine
