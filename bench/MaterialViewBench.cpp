// A platter's body overlay (a material view) asked for a background colour in
// dark mode: the colour comes from the selected blur profile, read on every
// call. Measured with the profile read through the cache, and with the
// uncached parse such a call would otherwise make, side by side; each result
// also gives its cost in cached message sends (counter "sends").
#include "common/Color.h"
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"
#include "sim/runtime/Object.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Platter {
    std::filesystem::path root;
    std::unique_ptr<sim::Device> device;
    Process* springBoard = nullptr;
    sim::Strong overlay, colour;

    Platter() {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbrane-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        device = loader::makeDevice({.root = root});
        springBoard = &device->launch(sim::identities::springBoard());
        Process::Scope in(*springBoard);
        overlay = send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), 4UL);
        send<void>(overlay.get(), sel("setIsWidgetOverlay:"), true);
        send<void>(overlay.get(), sel("setDarkModeEnabled:"), true);
        colour = color::rgba(0.2, 0.4, 0.6, 1);
        springBoard->drainPool();
    }
    ~Platter() {
        {
            Process::Scope in(*springBoard);
            overlay = sim::Strong();
            colour = sim::Strong();
        }
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Platter& platter() {
    static Platter p;
    return p;
}

// CPU seconds of one cached message send to a view.
double secondsPerSend() {
    static SEL alpha = sel("alpha");
    id view = platter().overlay;
    constexpr int kSends = 2'000'000;
    double start = threadSeconds();
    for (int i = 0; i < kSends; ++i) benchmark::DoNotOptimize(send<double>(view, alpha));
    return (threadSeconds() - start) / kSends;
}

// Runs `work` per iteration inside SpringBoard, draining its autorelease pool
// now and then as the host's event loop would, and reports the cost per
// iteration in cached message sends.
template <class F>
void measure(benchmark::State& state, F work) {
    Process& sb = *platter().springBoard;
    Process::Scope in(sb);
    double perSend = secondsPerSend();
    double start = threadSeconds();
    std::int64_t n = 0;
    for (auto _ : state) {
        work();
        if ((++n & 63) == 0) sb.drainPool();
    }
    double elapsed = threadSeconds() - start;
    sb.drainPool();
    state.counters["sends"] = elapsed / static_cast<double>(n) / perSend;
}

void BM_CachedMessageSend(benchmark::State& state) {
    static SEL alpha = sel("alpha");
    measure(state, [] { benchmark::DoNotOptimize(send<double>(platter().overlay.get(), alpha)); });
}
BENCHMARK(BM_CachedMessageSend);

void BM_OverlaySetBackgroundColorInDarkMode(benchmark::State& state) {
    static SEL setBackground = sel("setBackgroundColor:");
    measure(state, [] { send<void>(platter().overlay.get(), setBackground, platter().colour.get()); });
}
BENCHMARK(BM_OverlaySetBackgroundColorInDarkMode);

void BM_OverlaySetBackgroundColorInDarkModeWithUncachedParse(benchmark::State& state) {
    static SEL setBackground = sel("setBackgroundColor:");
    static const std::string path = std::string(prefs::kBlurProfilesDirectory) + prefs::kOriginalProfile + ".plist";
    measure(state, [] {
        benchmark::DoNotOptimize(profiles::blurProfile(host::readPropertyList(path).value_or(plist::Dict{})));
        send<void>(platter().overlay.get(), setBackground, platter().colour.get());
    });
}
BENCHMARK(BM_OverlaySetBackgroundColorInDarkModeWithUncachedParse);

}  // namespace
