#pragma once
// Observables: Subject<Args...> is a stream of notifications (button clicks, for one);
// ReactiveProperty<T> holds a current value and tells its observers about real changes.
//
// ReactiveProperty rules:
// 1. It holds one current value, initially T's default.
// 2. Assigning a value equal to the current one changes nothing and notifies nobody.
// 3. Assigning a different value stores it first, then calls every observer with the new
//    value, in subscription order.
// 4. Subscribing calls the observer at once with the current value, before Subscribe returns.
// 5. Skip(n).Subscribe(f) skips the first n notifications (the immediate one counts).
//
// Observers may subscribe or unsubscribe while a notification runs: removed observers are
// not called again, observers added during a notification are first called by the next one.
// Notifying allocates nothing; subscribing may (std::function beyond its small buffer).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/Subscription.h"

namespace engine {

template <class... Args>
class Subject {
public:
    using Observer = std::function<void(const Args&...)>;

    Subject() : state_(std::make_shared<State>()) {}

    Subscription Subscribe(Observer observer) {
        return Subscription(state_, state_->Add(std::move(observer), 0));
    }
    void OnNext(const Args&... args) { state_->Notify(args...); }
    std::size_t ObserverCount() const { return state_->LiveCount(); }

    // Subscribe through a filter that drops the first `count` notifications.
    class Skipper {
    public:
        Skipper(Subject& s, int count) : subject_(s), count_(count) {}
        Subscription Subscribe(Observer observer) {
            return Subscription(subject_.state_,
                                subject_.state_->Add(std::move(observer), count_));
        }

    private:
        Subject& subject_;
        int count_;
    };
    Skipper Skip(int count) { return Skipper(*this, count); }

private:
    struct Entry {
        std::uint32_t id;
        int skip;
        Observer fn;
    };
    struct State final : SubscriptionSource {
        // A deque: an observer that subscribes while being called must not move the one
        // running (adding at the end keeps every element where it is).
        std::deque<Entry> entries;
        std::uint32_t nextId = 1;
        int depth = 0;
        bool dirty = false;

        std::uint32_t Add(Observer fn, int skip) {
            entries.push_back({nextId, skip, std::move(fn)});
            return nextId++;
        }
        void Unsubscribe(std::uint32_t id) override {
            for (auto& e : entries)
                if (e.id == id) {
                    e.id = 0;
                    dirty = true;
                }
            Compact();
        }
        void Notify(const Args&... args) {
            ++depth;
            const std::size_t count = entries.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (entries[i].id == 0) continue;
                if (entries[i].skip > 0) {
                    --entries[i].skip;
                    continue;
                }
                entries[i].fn(args...);
            }
            --depth;
            Compact();
        }
        // Notifies only the newest observer: used for rule 4.
        void NotifyLast(const Args&... args) {
            Entry& e = entries.back();
            if (e.skip > 0) {
                --e.skip;
                return;
            }
            ++depth;
            e.fn(args...);
            --depth;
            Compact();
        }
        std::size_t LiveCount() const {
            std::size_t n = 0;
            for (auto& e : entries) n += e.id != 0;
            return n;
        }
        void Compact() {
            if (depth > 0 || !dirty) return;
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
            dirty = false;
        }
    };

    template <class T>
    friend class ReactiveProperty;
    std::shared_ptr<State> state_;
};

template <class T>
class ReactiveProperty {
public:
    using Observer = std::function<void(const T&)>;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }
    void SetValue(const T& v) {
        if (value_ == v) return;
        value_ = v;
        subject_.OnNext(value_);
    }

    Subscription Subscribe(Observer observer) { return SubscribeSkipping(0, std::move(observer)); }

    class Skipper {
    public:
        Skipper(ReactiveProperty& p, int count) : property_(p), count_(count) {}
        Subscription Subscribe(Observer observer) {
            return property_.SubscribeSkipping(count_, std::move(observer));
        }

    private:
        ReactiveProperty& property_;
        int count_;
    };
    Skipper Skip(int count) { return Skipper(*this, count); }

    std::size_t ObserverCount() const { return subject_.ObserverCount(); }

private:
    Subscription SubscribeSkipping(int skip, Observer observer) {
        auto& state = *subject_.state_;
        Subscription sub(subject_.state_, state.Add(std::move(observer), skip));
        state.NotifyLast(value_);
        return sub;
    }

    T value_{};
    Subject<T> subject_;
};

}  // namespace engine
