// What a picture costs `umbrane serve` after a switch, beside what a cold
// `umbrane render` of the same scene costs: the device folder opened, the
// device booted, the scene built and drawn and its PNG made. The server's
// device stays booted with the scene's window kept, so after a switch only
// the layout pass, the drawing and the PNG are left.
//
// Each iteration times, in turn, one cold render (into a file) and one
// picture the served device draws after dark mode was switched through the
// Control Center module (the switch itself is not timed), so the machine's
// drifting speed weighs on both alike. Counters, medians over the iterations:
//   cold_ms    the cold render, in milliseconds
//   served_ms  the served picture after the switch
//   ratio      served over cold, per iteration
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "cli/RenderCommand.h"
#include "cli/ServedDevice.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kScenes[] = {"home-screen", "control-center", "application"};

void BM_ServeRedrawAfterSwitch(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    fs::path root = fs::temp_directory_path() / ("umbrane-bench-serve-" + std::to_string(::getpid()));
    fs::path coldRoot = root / "cold", servedRoot = root / "served";
    cli::RenderOptions cold;
    cold.device.root = coldRoot.string();
    cold.scene = scene;
    cold.out = (root / "cold.png").string();
    std::ostringstream quiet;
    cli::runRender(cold, quiet);  // the folder made once, as a person's would be

    cli::serve::ServedDevice served(servedRoot, {}, 2);
    cli::serve::Request toggle;
    toggle.route = cli::serve::Route::Toggle;
    toggle.via = "module";
    cli::serve::Request picture;
    picture.route = cli::serve::Route::ScenePicture;
    picture.name = scene;
    if (served.answer(picture).status != 200) state.SkipWithError("the served device drew no picture");

    std::vector<double> coldMs, servedMs, ratios;
    for (auto _ : state) {
        double start = bench::seconds();
        cli::runRender(cold, quiet);
        double coldTime = bench::seconds() - start;

        state.PauseTiming();
        served.answer(toggle);
        state.ResumeTiming();
        start = bench::seconds();
        cli::serve::Response answer = served.answer(picture);
        double servedTime = bench::seconds() - start;
        benchmark::DoNotOptimize(answer.body.data());

        coldMs.push_back(coldTime * 1e3);
        servedMs.push_back(servedTime * 1e3);
        ratios.push_back(servedTime / coldTime);
    }
    state.counters["cold_ms"] = bench::median(coldMs);
    state.counters["served_ms"] = bench::median(servedMs);
    state.counters["ratio"] = bench::median(ratios);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_ServeRedrawAfterSwitch)->DenseRange(0, 2)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
