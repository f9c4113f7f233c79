// A platter's body overlay (a material view) asked for a background colour in
// dark mode: the colour comes from the selected blur profile, read on every
// call. Measured with the profile read through the cache, and with the
// uncached parse such a call would otherwise make, side by side; each result
// also gives its cost in cached message sends (counter "sends").
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "common/Color.h"
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"
#include "sim/runtime/Object.h"

#include <vector>

namespace {

using bench::seconds;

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

// Runs `work` inside SpringBoard in rounds of 256 calls, each followed by a
// round of 4,096 cached message sends to the same view (long enough that the
// first few, slowed by what the calls pushed out of the caches, hardly count),
// and reports the cost of one call in cached sends (counter "sends", the
// median over the pairs of rounds): the rounds alternate, so the speed of the
// machine, which drifts on shared hosts, weighs on both alike, and a round
// the scheduler interrupts stays an outlier.
// The autorelease pool is drained between rounds, untimed, as the host's
// event loop would. The benchmark's time is that of one round of calls.
template <class F>
void measure(benchmark::State& state, F work) {
    constexpr int kRound = 256, kSendRound = 16 * kRound;
    static SEL alpha = sel("alpha");
    Process& sb = *platter().springBoard;
    Process::Scope in(sb);
    id view = platter().overlay;
    std::vector<double> sends, perCall;
    for (auto _ : state) {
        double t0 = seconds();
        for (int i = 0; i < kRound; ++i) work();
        double t1 = seconds();
        for (int i = 0; i < kSendRound; ++i) benchmark::DoNotOptimize(send<double>(view, alpha));
        double t2 = seconds();
        sb.drainPool();
        state.SetIterationTime(t1 - t0);
        sends.push_back((t1 - t0) / kRound / ((t2 - t1) / kSendRound));
        perCall.push_back((t1 - t0) / kRound);
    }
    state.counters["sends"] = bench::median(sends);
    state.counters["ns_per_call"] = bench::median(perCall) * 1e9;
}

void BM_CachedMessageSend(benchmark::State& state) {
    static SEL alpha = sel("alpha");
    id overlay = platter().overlay;
    measure(state, [overlay] { benchmark::DoNotOptimize(send<double>(overlay, alpha)); });
}
BENCHMARK(BM_CachedMessageSend)->UseManualTime();

void BM_OverlaySetBackgroundColorInDarkMode(benchmark::State& state) {
    static SEL setBackground = sel("setBackgroundColor:");
    id overlay = platter().overlay, colour = platter().colour;
    measure(state, [overlay, colour] { send<void>(overlay, setBackground, colour); });
}
BENCHMARK(BM_OverlaySetBackgroundColorInDarkMode)->UseManualTime();

void BM_OverlaySetBackgroundColorInDarkModeWithUncachedParse(benchmark::State& state) {
    static SEL setBackground = sel("setBackgroundColor:");
    static const std::string path = std::string(prefs::kBlurProfilesDirectory) + prefs::kOriginalProfile + ".plist";
    id overlay = platter().overlay, colour = platter().colour;
    measure(state, [overlay, colour] {
        benchmark::DoNotOptimize(profiles::blurProfile(host::readPropertyList(path).value_or(plist::Dict{})));
        send<void>(overlay, setBackground, colour);
    });
}
BENCHMARK(BM_OverlaySetBackgroundColorInDarkModeWithUncachedParse)->UseManualTime();

}  // namespace
