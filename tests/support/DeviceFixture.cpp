/*
 * Makes each test's simulated device inside its own new folder under the system temporary path,
 * and deletes that folder once the device has gone.
 */
#include "tests/support/DeviceFixture.h"

#include <cstdlib>
#include <string>

namespace testing_support {

std::filesystem::path makeTempDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot create a temporary folder");
    return made;
}

DeviceFixture::DeviceFixture() : root_(makeTempDir()) {
    sim::DeviceOptions options;
    options.root = root_;
    device_ = loader::makeDevice(options);
}

DeviceFixture::~DeviceFixture() {
    // The device is destroyed before its folder is removed; the error_code overload keeps a failed
    // removal from throwing in the destructor.
    device_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

}  // namespace testing_support
