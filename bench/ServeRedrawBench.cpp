// What a picture costs `umbrane serve` after a switch, beside what a cold
// `umbrane render` of the same scene costs: the device folder opened, the
// device booted, the scene built and drawn and its PNG made. The server's
// device stays booted with the scene's window kept, so after a switch the
// layout pass is left, and the drawing and the PNG when the screen is not one
// the server drew before.
//
// Each iteration times, in turn, one cold render (into a file) and one
// picture the served device draws after dark mode was switched through the
// Control Center module (the switch itself is not timed), so the machine's
// drifting speed weighs on both alike. Two kinds:
//   BM_ServeRedrawAfterSwitch  one served device throughout: from the second
//                              switch on, its modes' screens were drawn before
//   BM_ServeFirstDrawAfterSwitch  a served device booted for each iteration
//                              (not timed): the screen after the switch is
//                              always drawn and encoded anew
// Counters, medians over the iterations:
//   cold_ms    the cold render, in milliseconds
//   served_ms  the served picture after the switch
//   ratio      served over cold, per iteration
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "cli/RenderCommand.h"
#include "cli/ServedDevice.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kScenes[] = {"home-screen", "control-center", "application"};

void servedAfterSwitch(benchmark::State& state, bool bootEachTime) {
    const std::string scene = kScenes[state.range(0)];
    fs::path root = fs::temp_directory_path() / ("umbrane-bench-serve-" + std::to_string(::getpid()));
    fs::path coldRoot = root / "cold", servedRoot = root / "served";
    cli::RenderOptions cold;
    cold.device.root = coldRoot.string();
    cold.scene = scene;
    cold.out = (root / "cold.png").string();
    std::ostringstream quiet;
    cli::runRender(cold, quiet);  // the folder made once, as a person's would be

    cli::serve::Request toggle;
    toggle.route = cli::serve::Route::Toggle;
    toggle.via = "module";
    cli::serve::Request picture;
    picture.route = cli::serve::Route::ScenePicture;
    picture.name = scene;
    // Booted, with the scene drawn as the page first shows it.
    auto booted = [&] {
        auto served = std::make_unique<cli::serve::ServedDevice>(servedRoot, cli::DeviceSettings{}, 2);
        if (served->answer(picture).status != 200) state.SkipWithError("the served device drew no picture");
        return served;
    };
    std::unique_ptr<cli::serve::ServedDevice> served = booted();

    std::vector<double> coldMs, servedMs, ratios;
    for (auto _ : state) {
        double start = bench::seconds();
        cli::runRender(cold, quiet);
        double coldTime = bench::seconds() - start;

        state.PauseTiming();
        if (bootEachTime) {
            served.reset();
            served = booted();
        }
        served->answer(toggle);
        state.ResumeTiming();
        start = bench::seconds();
        cli::serve::Response answer = served->answer(picture);
        double servedTime = bench::seconds() - start;
        benchmark::DoNotOptimize(answer.body.data());

        coldMs.push_back(coldTime * 1e3);
        servedMs.push_back(servedTime * 1e3);
        ratios.push_back(servedTime / coldTime);
    }
    served.reset();
    state.counters["cold_ms"] = bench::median(coldMs);
    state.counters["served_ms"] = bench::median(servedMs);
    state.counters["ratio"] = bench::median(ratios);
    std::error_code ec;
    fs::remove_all(root, ec);
}

void BM_ServeRedrawAfterSwitch(benchmark::State& state) { servedAfterSwitch(state, false); }
void BM_ServeFirstDrawAfterSwitch(benchmark::State& state) { servedAfterSwitch(state, true); }

}  // namespace

BENCHMARK(BM_ServeRedrawAfterSwitch)->DenseRange(0, 2)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServeFirstDrawAfterSwitch)->DenseRange(0, 2)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
