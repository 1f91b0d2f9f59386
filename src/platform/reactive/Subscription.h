#pragma once
// A subscription is a value: when it goes, the observer is removed (a closed screen cannot
// leave a listener behind). Keep it in a field, bind it to a component with AddTo, or call
// Forever() for observers that must live as long as the observed value.
#include <cstdint>
#include <memory>

namespace engine {

class Component;

// What a subscription needs from the thing it observes. The observable owns the concrete
// state; subscriptions hold it weakly, so either side may go first.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Unsubscribe(std::uint32_t observerId) = 0;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionSource> source, std::uint32_t id)
        : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            source_ = std::move(other.source_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    // Ends the subscription now; harmless when already ended or the source is gone.
    void Dispose() {
        if (id_ == 0) return;
        if (auto s = source_.lock()) s->Unsubscribe(id_);
        id_ = 0;
        source_.reset();
    }
    // Keeps the observer for the observable's whole life.
    void Forever() {
        id_ = 0;
        source_.reset();
    }
    // Ends the subscription when `owner` is destroyed.
    void AddTo(Component& owner);

    bool Active() const { return id_ != 0 && !source_.expired(); }

private:
    std::weak_ptr<SubscriptionSource> source_;
    std::uint32_t id_ = 0;
};

}  // namespace engine
