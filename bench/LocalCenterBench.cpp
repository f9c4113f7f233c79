// A local post to many observers: its cost per observer, next to one cached
// send (CachedSend in MessageSendBench.cpp), and how it grows from 10,000 to
// 100,000 observers.
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "common/Host.h"
#include "common/Send.h"
#include "sim/runtime/ClassBuilder.h"

namespace {

long calls = 0;
void changed(id, SEL, id) { ++calls; }

void LocalPost(benchmark::State& state) {
    const auto observers = state.range(0);
    bench::BenchDevice device;
    Process::Scope in(device.app());
    sim::ClassBuilder<>(device.app().runtime(), "Listener", "NSObject").method("changed:", &changed);
    Class listener = host::lookUpClass("Listener");
    static SEL changedSel = sel("changed:");
    for (long i = 0; i < observers; ++i)
        host::localObserve(send<id>(listener, sel("new")), changedSel, "com.harrowdel.umbrane.enablenotification");
    for (auto _ : state) host::localPost("com.harrowdel.umbrane.enablenotification");
    if (calls < observers) state.SkipWithError("observers were not called");
    // Time per observer, to set beside one cached send.
    state.counters["per_observer"] = benchmark::Counter(
        static_cast<double>(observers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LocalPost)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
