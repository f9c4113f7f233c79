#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"

#include <cstdio>
#include <filesystem>

int main() {
    sim::DeviceOptions options;
    options.root = std::filesystem::temp_directory_path() / "umbrane-device";
    auto device = loader::makeDevice(options);
    device->launch(sim::identities::springBoard());
    device->launch(sim::identities::application("com.apple.mobilenotes", "Notes"));
    for (Process* p : device->processes())
        std::printf("%-12s %-28s classes %zu, objects %zu\n", p->identity().name.c_str(),
                    p->identity().bundleIdentifier.value_or("").c_str(), p->runtime().classes().size() / 2,
                    p->liveObjects());
}
