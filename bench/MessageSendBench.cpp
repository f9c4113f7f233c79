// What one message send costs: a cached send through the host contract, a C++
// virtual call, and libobjc's lookup plus the call, side by side.
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "bench/Valued.h"
#include "bench/GnuObjcRuntime.h"
#include "common/Send.h"
#include "sim/runtime/ClassBuilder.h"

namespace {

long counterValue(id, SEL) { return 1; }

void CachedSend(benchmark::State& state) {
    bench::BenchDevice device;
    Process::Scope in(device.app());
    sim::ClassBuilder<>(device.app().runtime(), "Counter", "NSObject").method("value", &counterValue);
    // A few other methods, so the cache holds more than the one entry.
    for (const char* name : {"alpha", "frame", "layer", "superview", "tag", "hidden"})
        host::addMethod(host::lookUpClass("Counter"), sel(name), reinterpret_cast<IMP>(&counterValue), "q@:");
    id counter = host::make("Counter");
    static SEL value = sel("value");
    for (const char* name : {"alpha", "frame", "layer", "superview", "tag", "hidden"}) send<long>(counter, sel(name));
    long sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(counter);
        sum += send<long>(counter, value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(CachedSend);

void VirtualCall(benchmark::State& state) {
    const bench::Valued* object = &bench::valued();
    long sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object);  // hides the type: no devirtualising
        sum += object->value();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(VirtualCall);

void GnuObjcLookupAndCall(benchmark::State& state) {
    void* counter = gnuObjcMakeCounter();
    const void* value = gnuObjcValueSelector();
    if (!counter) {
        state.SkipWithError("libobjc refused to create the class");
        return;
    }
    long sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(counter);
        sum += objc_msg_lookup(counter, value)(counter, value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(GnuObjcLookupAndCall);

}  // namespace
