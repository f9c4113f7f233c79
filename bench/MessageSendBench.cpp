// What one message send costs: a cached send through the host contract, a C++
// virtual call, and libobjc's lookup plus the call, side by side (and
// interleaved, in SideBySide).
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "bench/GnuObjcRuntime.h"
#include "bench/Valued.h"
#include "common/Send.h"
#include "sim/runtime/ClassBuilder.h"

#include <vector>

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
// one's median time per call over the rounds, and the send's cost relative
// to the other two as the median of the per-round ratios: a round that the
// scheduler interrupts is an outlier there, where it would weigh on a sum.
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
    std::vector<double> sendTimes, virtualTimes, gnuTimes, perVirtual, perGnu;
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
        sendTimes.push_back(t1 - t0);
        virtualTimes.push_back(t2 - t1);
        gnuTimes.push_back(t3 - t2);
        perVirtual.push_back((t1 - t0) / (t2 - t1));
        perGnu.push_back((t1 - t0) / (t3 - t2));
    }
    benchmark::DoNotOptimize(sum);
    state.counters["send_ns"] = bench::median(sendTimes) * 1e9 / kRound;
    state.counters["virtual_ns"] = bench::median(virtualTimes) * 1e9 / kRound;
    state.counters["libobjc_ns"] = bench::median(gnuTimes) * 1e9 / kRound;
    state.counters["send_per_virtual"] = bench::median(perVirtual);
    state.counters["send_per_libobjc"] = bench::median(perGnu);
}
BENCHMARK(SideBySide);

}  // namespace
