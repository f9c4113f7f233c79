// Reading one large property list, the same 200,000-name array in its binary
// and its XML form, interleaved in one loop: `binary_to_xml` is the median of
// the per-round ratios of the two parse times, so the machine's drift weighs
// on both alike. Linear readers keep it near 1; a reader that walks an array
// from its start for each item makes it grow with the array.
#include "sim/foundation/PropertyListFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

struct Forms {
    std::string binary, xml;
    Forms() {
        plist::Array names;
        names.reserve(200'000);
        for (int i = 0; i < 200'000; ++i) names.emplace_back("com.example.application" + std::to_string(i));
        plist::Dict file;
        file.set("Enabled Apps", std::move(names));
        binary = sim::toBinary(plist::Value(file));
        xml = sim::toXml(plist::Value(file));
    }
};

double secondsToParse(const std::string& bytes) {
    auto start = std::chrono::steady_clock::now();
    auto value = sim::parsePropertyList(bytes.data(), bytes.size());
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!value) throw std::runtime_error("the benchmark's list did not parse");
    benchmark::DoNotOptimize(value);
    return elapsed;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_PropertyListArrayRead(benchmark::State& state) {
    static const Forms forms;
    std::vector<double> binary, xml, ratio;
    for (auto _ : state) {
        double b = secondsToParse(forms.binary);
        double x = secondsToParse(forms.xml);
        binary.push_back(b);
        xml.push_back(x);
        ratio.push_back(b / x);
    }
    state.counters["binary_ms"] = median(binary) * 1e3;
    state.counters["xml_ms"] = median(xml) * 1e3;
    state.counters["binary_to_xml"] = median(ratio);
}
BENCHMARK(BM_PropertyListArrayRead)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
