#pragma once
// A callable kept in a buffer of its own, for what runs during play (delayed calls, a
// routine's "then"): like a move-only std::function, but it never allocates. A callable
// larger than `Capacity` bytes does not compile: capture handles, pointers and small values,
// and keep anything bigger in the component.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F, class Stored = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Stored, InlineFunction> && std::is_invocable_r_v<R, Stored&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: converts like std::function does
        static_assert(sizeof(Stored) <= Capacity, "the callable's captures do not fit: capture less (handles, not objects)");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        static_assert(std::is_nothrow_move_constructible_v<Stored>);
        if constexpr (std::is_constructible_v<bool, const Stored&> && !std::is_class_v<Stored>) {
            if (!static_cast<bool>(f)) return;  // a null function pointer is an empty callable
        } else if constexpr (requires(const Stored& s) { s == nullptr; }) {
            if (f == nullptr) return;  // so is an empty std::function
        }
        ::new (static_cast<void*>(buffer_)) Stored(std::forward<F>(f));
        ops_ = &kOps<Stored>;
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->call(const_cast<std::byte*>(buffer_), std::forward<Args>(args)...); }

    void Reset() {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*moveTo)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <class F>
    static constexpr Ops kOps{
        [](void* f, Args&&... args) -> R { return (*static_cast<F*>(f))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* f) noexcept { static_cast<F*>(f)->~F(); },
    };

    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->moveTo(other.buffer_, buffer_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    alignas(std::max_align_t) std::byte buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
