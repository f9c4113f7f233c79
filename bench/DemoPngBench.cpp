// What a demo picture's PNG costs: cairo's own writer beside standardPng,
// which writes the same bytes. The picture is a scene as `umbrane render`
// draws it, read back into a 32-bit surface and set twice side by side, the
// size of a demo picture (light | dark).
//
// Each iteration times, in turn, one encoding by each, so the machine's
// drifting speed weighs on both alike. Counters, medians over the iterations:
//   cairo_ms     cairo_surface_write_to_png_stream
//   standard_ms  cli::standardPng
//   ratio        standard over cairo, per iteration
// A run where the two differ in a single byte is reported as an error.
#include <benchmark/benchmark.h>

#include "bench/BenchDevice.h"
#include "cli/RenderCommand.h"
#include "cli/StandardPng.h"

#include <cairo.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kScenes[] = {"home-screen", "settings"};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void BM_DemoPicturePng(benchmark::State& state) {
    fs::path root = fs::temp_directory_path() / ("umbrane-bench-png-" + std::to_string(::getpid()));
    cli::RenderOptions render;
    render.device.root = (root / "device").string();
    render.scene = kScenes[state.range(0)];
    render.web = "placeholder";
    render.out = (root / "scene.png").string();
    std::ostringstream quiet;
    cli::runRender(render, quiet);
    cairo_surface_t* scene = cairo_image_surface_create_from_png(render.out.c_str());
    const int width = cairo_image_surface_get_width(scene), height = cairo_image_surface_get_height(scene);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * width, height);
    cairo_t* cr = cairo_create(picture);
    for (int x : {0, width}) {
        cairo_set_source_surface(cr, scene, x, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scene);

    std::vector<double> cairoMs, standardMs, ratios;
    for (auto _ : state) {
        std::string byCairo, byStandard;
        double start = bench::seconds();
        cairo_surface_write_to_png_stream(picture, &append, &byCairo);
        double cairoTime = bench::seconds() - start;
        start = bench::seconds();
        cli::standardPng(picture, byStandard);
        double standardTime = bench::seconds() - start;
        if (byCairo != byStandard) state.SkipWithError("the two encodings differ");
        cairoMs.push_back(cairoTime * 1e3);
        standardMs.push_back(standardTime * 1e3);
        ratios.push_back(standardTime / cairoTime);
    }
    state.counters["cairo_ms"] = bench::median(cairoMs);
    state.counters["standard_ms"] = bench::median(standardMs);
    state.counters["ratio"] = bench::median(ratios);
    cairo_surface_destroy(picture);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_DemoPicturePng)->DenseRange(0, 1)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();
