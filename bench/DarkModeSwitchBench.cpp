// What a dark-mode switch costs per listening view: SpringBoard with N views of
// one kind, every one a change listener, switched on and then off as the
// distributed switch notification does it, each switch one event (its
// autorelease pool drained inside the timing).
//
// Each iteration times, in turn, the two switches, the switch's fixed cost
// alone (its two file writes: the state recorded and published) and a
// round of cached message sends to one of the views, so the machine's drifting
// speed weighs on all three alike; the counters are medians over the
// iterations. The per-view figure is taken from the
// thread's processor time: the file writes wait for the disk, by far longer
// and less steadily than the views take, and waits would drown the difference.
// Counters:
//   sends_per_view  time per view per switch, fixed cost taken out, over the
//                   time of one cached send
//   fixed_us        the fixed cost of one switch, in microseconds (wall clock)
//   bytes_per_view  resident memory the views added when they were made, per view
//   objects_grown   live objects after the timed switches minus before (0: the
//                   switches leave nothing behind)
//   rss_grown_kb    resident memory after the timed switches minus before
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "common/SystemSettings.h"
#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/runtime/Object.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using bench::seconds;

// Processor time of the calling thread, in seconds.
double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Kind { PlainView, Label, Platter };

// Resident memory of this process, in bytes.
double residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

class SwitchingSpringBoard {
public:
    SwitchingSpringBoard() {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbrane-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        device_ = loader::makeDevice({.root = root_});
        springBoard_ = &device_->launch(sim::identities::springBoard());
    }
    ~SwitchingSpringBoard() {
        {
            Process::Scope in(*springBoard_);
            views_.clear();
        }
        device_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    SwitchingSpringBoard(const SwitchingSpringBoard&) = delete;
    SwitchingSpringBoard& operator=(const SwitchingSpringBoard&) = delete;

    Process& springBoard() { return *springBoard_; }
    id view(std::size_t i) const { return views_[i]; }

    // Makes `n` listening views of `kind`, dark mode off.
    void populate(Kind kind, std::size_t n) {
        views_.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            springBoard_->run([&] { views_.emplace_back(make(kind)); });
    }

    // One switch, as the distributed notification delivers it: one event.
    void flip(bool on) {
        springBoard_->run([on] {
            host::distributedPost(on ? "com.harrowdel.umbrane.darkModeTurnedOn" : "com.harrowdel.umbrane.darkModeTurnedOff");
        });
    }

    // The switch's fixed cost: its two file writes, the new state recorded in
    // the system settings file and published as a preference.
    void writeState(bool on) {
        springBoard_->run([on] {
            prefs::setValueInFile(prefs::kSystemSettingsFile, prefs::key::kEnabled, on);
            prefs::publishDarkModeState(on);
        });
    }

    // Whether the first view shows the dark look.
    bool looksDark(Kind kind) {
        Process::Scope in(*springBoard_);
        id v = views_.front();
        switch (kind) {
        case Kind::PlainView:
            return color::equal(send<id>(v, sel("backgroundColor")), color::black());
        case Kind::Label:
            return color::equal(send<id>(v, sel("textColor")), color::whiteColor());
        case Kind::Platter: {
            id title = host::ivar(host::ivar(v, "_headerContentView"), "_titleLabel");
            std::vector<id> filters = ns::items(send<id>(send<id>(title, sel("layer")), sel("filters")));
            return filters.size() == 1 && ns::utf8(send<id>(filters.front(), sel("name"))) == "vibrantDark";
        }
        }
        return false;
    }

private:
    static id make(Kind kind) {
        switch (kind) {
        case Kind::PlainView: {
            id v = host::make("UIView");
            send<void>(v, sel("setSubstitutedBackgroundColor:"), color::black());
            send<void>(v, sel("setBackgroundColor:"), color::whiteColor());
            send<void>(v, sel("setDarkModeEnabled:"), false);
            return v;
        }
        case Kind::Label: {
            id v = host::make("UILabel");
            send<void>(v, sel("setSubstitutedTextColor:"), color::whiteColor());
            send<void>(v, sel("setTextColor:"), color::black());
            send<void>(v, sel("setDarkModeEnabled:"), false);
            return v;
        }
        case Kind::Platter: {
            // A short look with its header: title label and utility button
            // with a title view, laid out once (its header view then listens).
            id platter = host::make("NCNotificationShortLookView");
            id header = host::make("MTPlatterHeaderContentView");
            id button = host::make("UIButton");
            host::setIvar(header, "_titleLabel", host::make("UILabel"));
            host::setIvar(button, "_titleView", host::make("UILabel"));
            host::setIvar(header, "_utilityButton", button);
            host::setIvar(platter, "_headerContentView", header);
            send<void>(platter, sel("setFrame:"), CGRect{{8, 100}, {359, 120}});
            send<void>(platter, sel("layoutSubviews"));
            return platter;
        }
        }
        return nullptr;
    }

    std::filesystem::path root_;
    std::unique_ptr<sim::Device> device_;
    Process* springBoard_ = nullptr;
    std::vector<sim::Strong> views_;
};

// The views of the last benchmark, kept across its repetitions (making 100,000
// platters takes longer than switching them) and replaced for the next one.
struct Population {
    Kind kind;
    std::size_t n;
    double bytesPerView;
    std::unique_ptr<SwitchingSpringBoard> sb;
};

Population& population(Kind kind, std::size_t n) {
    static Population current{};
    if (!current.sb || current.kind != kind || current.n != n) {
        current.sb.reset();
        ::malloc_trim(0);  // so the next population's growth shows in the resident size
        current = {kind, n, 0, std::make_unique<SwitchingSpringBoard>()};
        double before = residentBytes();
        current.sb->populate(kind, n);
        current.bytesPerView = (residentBytes() - before) / static_cast<double>(n);
    }
    return current;
}

void BM_DarkModeSwitch(benchmark::State& state, Kind kind) {
    const auto n = static_cast<std::size_t>(state.range(0));
    constexpr int kSendRound = 16 * 1024;
    static SEL alpha = sel("alpha");
    Population& p = population(kind, n);
    SwitchingSpringBoard& sb = *p.sb;
    sb.flip(true);
    if (!sb.looksDark(kind)) {
        state.SkipWithError("the views did not follow the switch");
        return;
    }
    sb.flip(false);
    std::size_t objectsBefore = sb.springBoard().liveObjects();
    double rssBefore = residentBytes();

    id probe = sb.view(0);
    std::vector<double> perView, fixedSeconds;
    for (auto _ : state) {
        double t0 = seconds(), c0 = threadSeconds();
        sb.flip(true);
        sb.flip(false);
        double t1 = seconds(), c1 = threadSeconds();
        sb.writeState(true);
        sb.writeState(false);
        double t2 = seconds(), c2 = threadSeconds();
        {
            Process::Scope in(sb.springBoard());
            for (int i = 0; i < kSendRound; ++i) benchmark::DoNotOptimize(send<double>(probe, alpha));
        }
        double c3 = threadSeconds();
        state.SetIterationTime(t1 - t0);
        double perSend = (c3 - c2) / kSendRound;
        perView.push_back(((c1 - c0) - (c2 - c1)) / 2 / static_cast<double>(n) / perSend);
        fixedSeconds.push_back((t2 - t1) / 2);
    }
    state.counters["sends_per_view"] = bench::median(perView);
    state.counters["fixed_us"] = bench::median(fixedSeconds) * 1e6;
    state.counters["bytes_per_view"] = p.bytesPerView;
    state.counters["objects_grown"] =
        static_cast<double>(sb.springBoard().liveObjects()) - static_cast<double>(objectsBefore);
    state.counters["rss_grown_kb"] = (residentBytes() - rssBefore) / 1024;
}

// Fewer iterations as N grows: one iteration of the largest is seconds.
void registerAll() {
    struct Named {
        const char* name;
        Kind kind;
    };
    for (Named k : {Named{"plain_view", Kind::PlainView}, Named{"label", Kind::Label}, Named{"platter", Kind::Platter}})
        for (long n : {1000L, 10000L, 100000L})
            benchmark::RegisterBenchmark((std::string("BM_DarkModeSwitch/") + k.name).c_str(), BM_DarkModeSwitch, k.kind)
                ->Arg(n)
                ->Iterations(n >= 100000 ? 3 : n >= 10000 ? 10 : 40)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}
const bool registered = (registerAll(), true);

}  // namespace
