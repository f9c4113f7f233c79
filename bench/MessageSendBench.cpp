// What one message send costs: a cached send through the host contract, a C++
// virtual call, and libobjc's lookup plus the call, side by side (and
// interleaved, in SideBySide).
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "bench/GnuObjcRuntime.h"
#include "bench/Valued.h"
#include "common/Send.h"
#include "sim/runtime/ClassBuilder.h"

namespace {

long counterValue(id, SEL) { return 1; }

// A counter object in the device's application, its class answering "value"
// and a few other selectors that have all been sent once, so the send cache
// holds more than the one entry.
id makeCounter(bench::BenchDevice& device) {
    sim::ClassBuilder<>(device.app().runtime(), "Counter", "NSObject").method("value", &counterValue);
    const char* others[] = {"alpha", "frame", "layer", "superview", "tag", "hidden"};
    for (const char* name : others)
        host::addMethod(host::lookUpClass("Counter"), sel(name), reinterpret_cast<IMP>(&counterValue), "q@:");
    id counter = host::make("Counter");
    for (const char* name : others) send<long>(counter, sel(name));
    return counter;
}

void CachedSend(benchmark::State& state) {
    bench::BenchDevice device;
    Process::Scope in(device.app());
    id counter = makeCounter(device);
    static SEL value = sel("value");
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

// The three above, interleaved in rounds of 1,000 calls so that the machine's
// speed, which drifts on shared hosts, weighs on each alike. Reports each
// one's time per call and the send's cost relative to the other two.
void SideBySide(benchmark::State& state) {
    bench::BenchDevice device;
    Process::Scope in(device.app());
    id counter = makeCounter(device);
    static SEL value = sel("value");
    const bench::Valued* object = &bench::valued();
    void* gnuCounter = gnuObjcMakeCounter();
    const void* gnuValue = gnuObjcValueSelector();
    if (!gnuCounter) {
        state.SkipWithError("libobjc refused to create the class");
        return;
    }
    constexpr int kRound = 1000;
    double sendTime = 0, virtualTime = 0, gnuTime = 0;
    long sum = 0;
    for (auto _ : state) {
        double t0 = bench::seconds();
        for (int i = 0; i < kRound; ++i) {
            benchmark::DoNotOptimize(counter);
            sum += send<long>(counter, value);
        }
        double t1 = bench::seconds();
        for (int i = 0; i < kRound; ++i) {
            benchmark::DoNotOptimize(object);
            sum += object->value();
        }
        double t2 = bench::seconds();
        for (int i = 0; i < kRound; ++i) {
            benchmark::DoNotOptimize(gnuCounter);
            sum += objc_msg_lookup(gnuCounter, gnuValue)(gnuCounter, gnuValue);
        }
        double t3 = bench::seconds();
        sendTime += t1 - t0;
        virtualTime += t2 - t1;
        gnuTime += t3 - t2;
    }
    benchmark::DoNotOptimize(sum);
    double calls = static_cast<double>(state.iterations()) * kRound;
    state.counters["send_ns"] = sendTime * 1e9 / calls;
    state.counters["virtual_ns"] = virtualTime * 1e9 / calls;
    state.counters["libobjc_ns"] = gnuTime * 1e9 / calls;
    state.counters["send_per_virtual"] = sendTime / virtualTime;
    state.counters["send_per_libobjc"] = sendTime / gnuTime;
}
BENCHMARK(SideBySide);

}  // namespace
