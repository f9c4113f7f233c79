/*
 * Reads a user's web page from the host disk and installs it in a simulated device for the browser
 * scene. readUserPage checks the name and reads the bytes up to a size cap. useUserPage writes
 * them under kUserPageFolder, points site-file import at the page's host folder and sets the
 * browser's page. forgetUserPage clears both settings.
 */
#include "cli/UserPage.h"

#include "cli/Failure.h"
#include "sim/device/DeviceFiles.h"
#include "sim/render/WebPages.h"
#include "sim/scenes/Scenes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

namespace fs = std::filesystem;

namespace {

// The page's bytes: a regular file within the size a device file may have.
std::string readPage(const fs::path& file) {
    // O_NONBLOCK keeps a FIFO or device node from hanging the open before fstat can reject it.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Failure(file.string() + " is not a regular file");
    }
    std::string bytes;
    char buffer[1 << 16];
    // The total is checked before each append, so the bytes never pass kMaxFileBytes; a read cut
    // short by a signal is retried.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > sim::kMaxFileBytes) {
            ::close(fd);
            if (n < 0) throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
            throw Failure(file.string() + " passes the size limit of " + std::to_string(sim::kMaxFileBytes >> 20) +
                          " MiB");
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

UserPage readUserPage(const fs::path& file) {
    std::string name = file.filename().string();
    // A path ending in a separator has an empty file name, and "." or ".." name folders, not a
    // page.
    if (name.empty() || name == "." || name == "..") throw Failure(file.string() + " does not name a file");
    return {file, name, readPage(file)};
}

void useUserPage(sim::Device& device, const UserPage& page) {
    const std::string devicePath = std::string(kUserPageFolder) + page.name;
    if (int error = device.files().write(devicePath, page.bytes))
        throw Failure("cannot write " + devicePath + ": " + std::strerror(error));
    fs::path folder = page.file.parent_path();
    // A bare file name has an empty parent, so the current directory stands in.
    render::web::importSiteFiles(kUserPageFolder, folder.empty() ? fs::path(".") : folder);
    scenes::setBrowserPage(devicePath);
}

void forgetUserPage() {
    render::web::importSiteFiles({}, {});
    scenes::setBrowserPage({});
}

}  // namespace cli
