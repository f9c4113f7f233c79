// What the application library costs an application's ordinary work: the
// demo's journal screen (its window, bars, list, controls and text: about 50
// views and their layers) laid out afresh and given its colours again, as an
// application does when it shows a screen, in an admitted application with the
// library loaded and in the same application on a device without the library,
// in one run.
//
// Each iteration makes one pass in each application, in turn (the order
// alternating), every pass one event: every view marked as needing layout and
// the window laid out, then every view given the background it was built with
// and every text view its text colour. The library's device starts in light or
// in dark mode (BM_AppLayout/light, BM_AppLayout/dark); the other device has no
// library, so it has no mode. Times are the thread's processor time, so that
// waits for the machine weigh on neither side.
// Counters, medians over the iterations:
//   ratio_to_unhooked  a pass with the library over the pass without it,
//                      paired within the iteration
//   hooked_us          one pass with the library, in microseconds
//   unhooked_us        one pass without it
//   objects            the screen's views and layers
#include <benchmark/benchmark.h>

#include "applications/UmbraneApplications.h"
#include "bench/BenchDevice.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/device/Frameworks.h"
#include "sim/device/Identities.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/runtime/Object.h"
#include "sim/scenes/Scenes.h"
#include "sim/uikit/View.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr const char* kJournal = "com.example.journal";

double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A colour as the application gave it, to be given again in another process:
// the shared white and black by identity (the library's rules tell the shared
// white apart), any other by its components.
struct ColourSpec {
    enum Kind { None, White, Black, Components } kind = None;
    double r = 0, g = 0, b = 0, a = 0;

    static ColourSpec of(id colour) {
        ColourSpec spec;
        if (!colour) return spec;
        if (colour == color::whiteColor()) return {White};
        if (colour == color::black()) return {Black};
        spec.kind = Components;
        send<bool>(colour, sel("getRed:green:blue:alpha:"), &spec.r, &spec.g, &spec.b, &spec.a);
        return spec;
    }
    id make() const {
        switch (kind) {
        case None: return nullptr;
        case White: return color::whiteColor();
        case Black: return color::black();
        case Components: return color::rgba(r, g, b, a);
        }
        return nullptr;
    }
};

// The views of a window, depth first.
void collect(id view, std::vector<id>& out) {
    out.push_back(view);
    for (const auto& sub : sim::viewObject(view)->subviews) collect(sub.get(), out);
}

// One journal screen in one process, with the colours its views are given
// again at every pass.
class Screen {
public:
    Screen(sim::Device& device) : device_(device) {
        process_ = &device.launch(sim::identities::application(kJournal, "Journal"));
        const scenes::Scene* scene = scenes::find("application");
        process_->run([&] {
            window_ = host::retain(scene->build(device_.screenSize()));
            collect(window_, views_);
        });
    }
    ~Screen() {
        Process::Scope in(*process_);
        backgrounds_.clear();
        texts_.clear();
        host::release(window_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Process& process() { return *process_; }
    const std::vector<id>& views() const { return views_; }

    // The colours of `source`'s views (the same screen where nothing changes
    // them), made in this process.
    void takeColours(const std::vector<ColourSpec>& backgrounds, const std::vector<ColourSpec>& texts) {
        Process::Scope in(*process_);
        for (std::size_t i = 0; i < views_.size(); ++i) {
            backgrounds_.emplace_back(backgrounds[i].make());
            texts_.emplace_back(texts[i].make());
        }
    }

    // The application's colours, read where no library changes them.
    void readColours(std::vector<ColourSpec>& backgrounds, std::vector<ColourSpec>& texts) {
        Process::Scope in(*process_);
        for (id v : views_) {
            backgrounds.push_back(ColourSpec::of(send<id>(v, sel("backgroundColor"))));
            texts.push_back(host::respondsTo(v, sel("textColor")) ? ColourSpec::of(send<id>(v, sel("textColor")))
                                                                  : ColourSpec{});
        }
    }

    // The screen shown again: laid out afresh and given its colours.
    void pass() {
        static SEL setNeedsLayout = sel("setNeedsLayout"), layoutIfNeeded = sel("layoutIfNeeded"),
                   setBackgroundColor = sel("setBackgroundColor:"), setTextColor = sel("setTextColor:");
        process_->run([&] {
            for (id v : views_) send<void>(v, setNeedsLayout);
            send<void>(window_, layoutIfNeeded);
            for (std::size_t i = 0; i < views_.size(); ++i) {
                if (id colour = backgrounds_[i]) send<void>(views_[i], setBackgroundColor, colour);
                if (id colour = texts_[i]) send<void>(views_[i], setTextColor, colour);
            }
        });
    }

    // Views plus their layers.
    std::size_t objects() const { return views_.size() * 2; }

private:
    sim::Device& device_;
    Process* process_ = nullptr;
    id window_ = nullptr;
    std::vector<id> views_;
    std::vector<sim::Strong> backgrounds_, texts_;
};

// A device in a temporary folder.
class TemporaryDevice {
public:
    explicit TemporaryDevice(bool withLibrary) {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbrane-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        if (withLibrary) {
            device_ = loader::makeDevice({.root = root_});
            return;
        }
        device_ = std::make_unique<sim::Device>(sim::DeviceOptions{.root = root_});
        sim::addHostFrameworks(*device_);
    }
    ~TemporaryDevice() {
        device_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    sim::Device& device() { return *device_; }

    // The user's list names the journal, as on the demo device, and the
    // library starts in the given mode.
    void admitJournal(bool dark) {
        plist::Dict list;
        list.set(prefs::key::kEnabledApps, plist::Array{plist::Value(kJournal)});
        sim::writePropertyListFile(plist::Value(list), device_->files(), prefs::kAppListFile);
        plist::Dict settings;
        settings.set(prefs::key::kEnabled, dark);
        sim::writePropertyListFile(plist::Value(settings), device_->files(), prefs::kSettingsFile);
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<sim::Device> device_;
};

// The two screens of one mode, made once and kept for every repetition.
struct Pair {
    TemporaryDevice hookedDevice{true}, plainDevice{false};
    std::unique_ptr<Screen> hooked, plain;
    bool admitted = false;

    explicit Pair(bool dark) {
        hookedDevice.admitJournal(dark);
        hooked = std::make_unique<Screen>(hookedDevice.device());
        plain = std::make_unique<Screen>(plainDevice.device());
        hooked->process().run([&] { admitted = umbraneapps::installedGroup() == umbraneapps::InstalledGroup::Main; });
        std::vector<ColourSpec> backgrounds, texts;
        plain->readColours(backgrounds, texts);
        plain->takeColours(backgrounds, texts);
        hooked->takeColours(backgrounds, texts);
    }
    ~Pair() {
        hooked.reset();
        plain.reset();
    }
};

Pair& pair(bool dark) {
    static Pair light(false), darkPair(true);
    return dark ? darkPair : light;
}

void BM_AppLayout(benchmark::State& state, bool dark) {
    Pair& p = pair(dark);
    if (!p.admitted) {
        state.SkipWithError("the journal was not admitted");
        return;
    }
    if (p.hooked->views().size() != p.plain->views().size()) {
        state.SkipWithError("the two screens differ");
        return;
    }
    // One pass each first, so that caches are warm on both sides.
    p.hooked->pass();
    p.plain->pass();
    std::vector<double> ratios, hooked, plain;
    bool hookedFirst = true;
    for (auto _ : state) {
        double h = 0, u = 0;
        for (int side = 0; side < 2; ++side) {
            bool hookedSide = (side == 0) == hookedFirst;
            double t0 = threadSeconds();
            (hookedSide ? p.hooked : p.plain)->pass();
            double t = threadSeconds() - t0;
            (hookedSide ? h : u) = t;
        }
        hookedFirst = !hookedFirst;
        state.SetIterationTime(h);
        ratios.push_back(h / u);
        hooked.push_back(h);
        plain.push_back(u);
    }
    state.counters["ratio_to_unhooked"] = bench::median(ratios);
    state.counters["hooked_us"] = bench::median(hooked) * 1e6;
    state.counters["unhooked_us"] = bench::median(plain) * 1e6;
    state.counters["objects"] = static_cast<double>(p.hooked->objects());
}

// One side alone, a fixed number of passes: what scripts/applayout-instructions.sh
// counts under callgrind, where the two sides' passes must be told apart
// (one warm pass first, then one pass an iteration).
constexpr int kSidePasses = 100;
void BM_AppLayoutSide(benchmark::State& state, bool dark, bool hooked) {
    Pair& p = pair(dark);
    Screen& screen = hooked ? *p.hooked : *p.plain;
    screen.pass();
    for (auto _ : state) screen.pass();
}
BENCHMARK_CAPTURE(BM_AppLayoutSide, light_hooked, false, true)->Iterations(kSidePasses);
BENCHMARK_CAPTURE(BM_AppLayoutSide, light_unhooked, false, false)->Iterations(kSidePasses);
BENCHMARK_CAPTURE(BM_AppLayoutSide, dark_hooked, true, true)->Iterations(kSidePasses);
BENCHMARK_CAPTURE(BM_AppLayoutSide, dark_unhooked, true, false)->Iterations(kSidePasses);

BENCHMARK_CAPTURE(BM_AppLayout, light, false)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_AppLayout, dark, true)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
