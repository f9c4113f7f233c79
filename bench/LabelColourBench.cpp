// A laid-out label in an admitted application given black text in dark mode:
// the text-colour rule asks the shared listener for the profile's text colour
// once per call. Measured side by side with cached message sends to the same
// label, in alternating rounds; counter "sends" is the cost of one call in
// cached sends, the median over the pairs of rounds.
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/runtime/Object.h"

#include <vector>

namespace {

using bench::seconds;

// Owns a device in a temporary folder where Notes is in both enabled lists and the settings turn
// the feature on, plus a laid-out label and a black colour kept alive across repetitions.
struct AdmittedApplication {
    std::filesystem::path root;
    std::unique_ptr<sim::Device> device;
    Process* app = nullptr;
    sim::Strong label, black;

    // Writes a property list whose enabled-apps key holds only this one bundle identifier, at the
    // device's host path for file.
    static void writeList(sim::Device& device, const char* file, const char* bundleIdentifier) {
        plist::Dict dict;
        dict.set(prefs::key::kEnabledApps, plist::Array{plist::Value(bundleIdentifier)});
        sim::writePropertyListFile(plist::Value(dict), device.hostPath(file));
    }

    AdmittedApplication() {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbrane-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        device = loader::makeDevice({.root = root});
        constexpr const char* kNotes = "com.apple.mobilenotes";
        // Both lists and the settings file are written before the application is launched.
        writeList(*device, prefs::kEnabledAppsFile, kNotes);
        writeList(*device, prefs::kAppListFile, kNotes);
        plist::Dict settings;
        settings.set(prefs::key::kEnabled, true);
        sim::writePropertyListFile(plist::Value(settings), device->hostPath(prefs::kSettingsFile));
        app = &device->launch(sim::identities::stockApplication(kNotes, "MobileNotes", "Notes"));
        // The label and colour are made inside the application's scope, and the pool is drained
        // afterwards so construction temporaries are not carried into the timed loop.
        Process::Scope in(*app);
        label = sim::Strong::adopt(send<id>(send<id>(host::lookUpClass("UILabel"), sel("alloc")), sel("initWithFrame:"),
                                            CGRectMake(0, 0, 200, 20)));
        send<void>(label.get(), sel("setText:"), ns::string("Today"));
        send<void>(label.get(), sel("layoutSubviews"));
        black = color::black();
        app->drainPool();
    }
    ~AdmittedApplication() {
        {
            Process::Scope in(*app);
            label = sim::Strong();
            black = sim::Strong();
        }
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

AdmittedApplication& application() {
    // Built once on first use, shared by every repetition, destroyed at program exit.
    static AdmittedApplication a;
    return a;
}

void BM_LabelTextColourInDarkMode(benchmark::State& state) {
    constexpr int kRound = 256, kSendRound = 16 * kRound;
    static SEL alpha = sel("alpha"), setTextColor = sel("setTextColor:");
    AdmittedApplication& a = application();
    Process::Scope in(*a.app);
    id label = a.label, black = a.black;
    std::vector<double> sends;
    for (auto _ : state) {
        double t0 = seconds();
        for (int i = 0; i < kRound; ++i) send<void>(label, setTextColor, black);
        double t1 = seconds();
        for (int i = 0; i < kSendRound; ++i) benchmark::DoNotOptimize(send<double>(label, alpha));
        double t2 = seconds();
        // Drained after both timestamps, so the release falls outside both timed rounds.
        a.app->drainPool();
        state.SetIterationTime(t1 - t0);
        // For example, 256 calls in 512 µs (2 µs each) against 4,096 sends in 409.6 µs (0.1 µs
        // each) give 20 sends per call.
        sends.push_back((t1 - t0) / kRound / ((t2 - t1) / kSendRound));
    }
    state.counters["sends"] = bench::median(sends);
}
BENCHMARK(BM_LabelTextColourInDarkMode)->UseManualTime();

}  // namespace
