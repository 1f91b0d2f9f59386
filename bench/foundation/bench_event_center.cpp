// Broadcast cost on the event bus, and proof that a broadcast allocates nothing: heap
// allocations are reported per broadcast as "allocs/broadcast".
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/CountingAllocator.h"
#include "foundation/events/EventCenter.h"

namespace {

// Each benchmark builds a Listeners, which registers its receivers on the bus under one name, and
// hands a broadcasting lambda to RunCountingAllocations, which times it and divides the
// allocations made by the iterations. The bus is static state shared by the whole program, so
// Listeners clears it on entry and on exit; otherwise receivers of one benchmark would still be
// registered in the next. The handlers only add to a sum, so the time is mostly that of the
// broadcast itself.
struct Character {
    int id = 0;
};

class Listener {
public:
    void OnEvent() { ++calls_; }
    void OnAmount(int amount) { calls_ += amount; }
    void OnCaught(Character* killer, Character* victim) { calls_ += killer->id + victim->id; }
    long long Calls() const { return calls_; }

private:
    long long calls_ = 0;
};

// Registers `count` listeners under `name` for the life of one benchmark.
class Listeners {
public:
    // Args is deduced from the method pointer, so one constructor serves all three handlers:
    // OnAmount gives int, OnCaught gives two Character pointers.
    template <class... Args>
    Listeners(const char* name, int count, void (Listener::*method)(Args...)) : receivers_(count) {
        EventCenter::Clear();
        // The bus is given the address of each element; the vector gets its full size in the
        // initializer list and must not grow afterwards, or those addresses would dangle.
        for (Listener& receiver : receivers_) EventCenter::AddListener(name, &receiver, method);
    }
    // The body runs before receivers_ is destroyed, so the bus lets go of the listeners while they
    // still exist.
    ~Listeners() { EventCenter::Clear(); }
    // A copy's destructor would clear the bus under the original, so copying is forbidden.
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    const Listener& First() const { return receivers_.front(); }

private:
    std::vector<Listener> receivers_;
};

template <class Body>
void RunCountingAllocations(benchmark::State& state, Body body) {
    const long long before = bench::heapAllocations.load();
    for (auto _ : state) body();
    const long long allocations = bench::heapAllocations.load() - before;
    state.counters["allocs/broadcast"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_BroadcastNoArgument(benchmark::State& state) {
    Listeners listeners("GameOver", static_cast<int>(state.range(0)), &Listener::OnEvent);
    RunCountingAllocations(state, [] { EventCenter::Broadcast("GameOver"); });
    // Reading the sum here keeps the compiler from discarding the handlers' work.
    benchmark::DoNotOptimize(listeners.First().Calls());
}

void BM_BroadcastOneArgument(benchmark::State& state) {
    Listeners listeners("AddMoney", static_cast<int>(state.range(0)), &Listener::OnAmount);
    int amount = 5;
    RunCountingAllocations(state, [&] {
        // Makes the compiler treat amount as unknown on each pass, so the 5 can't be folded into
        // the call.
        benchmark::DoNotOptimize(amount);
        EventCenter::Broadcast("AddMoney", amount);
    });
    benchmark::DoNotOptimize(listeners.First().Calls());
}

void BM_BroadcastTwoArguments(benchmark::State& state) {
    Listeners listeners("PlayerDead", static_cast<int>(state.range(0)), &Listener::OnCaught);
    // With ids 1 and 2, one broadcast adds 3 to each listener's sum.
    Character killer{1};
    Character victim{2};
    Character* killerPointer = &killer;
    Character* victimPointer = &victim;
    RunCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(killerPointer);
        EventCenter::Broadcast("PlayerDead", killerPointer, victimPointer);
    });
    benchmark::DoNotOptimize(listeners.First().Calls());
}

// The cheap ways out: a name nobody listens to, and a payload of the wrong types.
void BM_BroadcastUnknownName(benchmark::State& state) {
    Listeners listeners("PlayerDead", 10, &Listener::OnCaught);
    RunCountingAllocations(state, [] { EventCenter::Broadcast("FuckingABTest"); });
}

void BM_BroadcastMismatchedSignature(benchmark::State& state) {
    Listeners listeners("PlayerDead", 10, &Listener::OnCaught);
    RunCountingAllocations(state, [] { EventCenter::Broadcast("PlayerDead", 1); });
}

// A broadcast whose name is built at run time: looked up as text, never copied into a key.
void BM_BroadcastRuntimeName(benchmark::State& state) {
    Listeners listeners("AddMoney", 1, &Listener::OnAmount);
    // Built before the count is first read, so the string's own construction is neither timed nor
    // counted.
    const std::string name = std::string("Add") + "Money";
    RunCountingAllocations(state, [&] { EventCenter::Broadcast(name, 1); });
    benchmark::DoNotOptimize(listeners.First().Calls());
}

}  // namespace

// The argument is the number of listeners; comparing 1 with 10 separates the fixed cost of a
// broadcast from the cost per listener.
BENCHMARK(BM_BroadcastNoArgument)->Arg(1)->Arg(10);
BENCHMARK(BM_BroadcastOneArgument)->Arg(1)->Arg(10);
BENCHMARK(BM_BroadcastTwoArguments)->Arg(1)->Arg(10);
BENCHMARK(BM_BroadcastUnknownName);
BENCHMARK(BM_BroadcastMismatchedSignature);
BENCHMARK(BM_BroadcastRuntimeName);

BENCHMARK_MAIN();
