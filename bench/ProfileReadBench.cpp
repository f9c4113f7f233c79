// Reading the selected blur profile, as a material view does on every colour
// set and layout pass: through the stamp-keyed cache, and parsed afresh.
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"
#include "sim/foundation/FileOperations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string kOriginal = std::string(prefs::kBlurProfilesDirectory) + "Original.plist";

// One device for the whole run, with a process to read in.
struct Bench {
    std::filesystem::path root;
    std::unique_ptr<sim::Device> device;
    Process* process = nullptr;

    Bench() {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbrane-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        device = loader::makeDevice({.root = root});
        process = &device->launch(sim::identities::settingsApp());
        // Freshly installed files are not trusted by the cache until their
        // stamps settle; wait once so the cached path is what gets measured.
        std::this_thread::sleep_for(std::chrono::duration<double>(sim::kStampSettleSeconds + 0.2));
    }
    ~Bench() {
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_BlurProfileCached(benchmark::State& state) {
    Process::Scope in(bench().process);
    for (auto _ : state) benchmark::DoNotOptimize(profiles::readBlurProfile(prefs::kOriginalProfile));
}
BENCHMARK(BM_BlurProfileCached);

void BM_BlurProfileParsed(benchmark::State& state) {
    Process::Scope in(bench().process);
    for (auto _ : state)
        benchmark::DoNotOptimize(profiles::blurProfile(host::readPropertyList(kOriginal).value_or(plist::Dict{})));
}
BENCHMARK(BM_BlurProfileParsed);

// The floor of the cached read: one stamp of the file.
void BM_FileStamp(benchmark::State& state) {
    Process::Scope in(bench().process);
    for (auto _ : state) benchmark::DoNotOptimize(host::fileStamp(kOriginal));
}
BENCHMARK(BM_FileStamp);

}  // namespace
