#include "cli/ServeCommand.h"

#include "cli/Failure.h"
#include "cli/ServeServer.h"
#include "cli/ServedDevice.h"

#include <csignal>
#include <ctime>
#include <iostream>
#include <atomic>
#include <memory>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace cli {

namespace {

// SIGINT and SIGTERM blocked in this thread and in every thread it starts
// from now on, so that one thread takes them with sigtimedwait and the device
// ends on its own thread, never inside a signal handler.
class BlockedStopSignals {
public:
    BlockedStopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    ~BlockedStopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    BlockedStopSignals(const BlockedStopSignals&) = delete;
    BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

    // Waits up to a tenth of a second; true when one came.
    bool arrived() const {
        timespec tick{0, 100'000'000};
        return sigtimedwait(&set_, nullptr, &tick) > 0;
    }

private:
    sigset_t set_{}, previous_{};
};

// Opens the page in the desktop's browser; says so when there is none.
void openInBrowser(const std::string& url) {
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0)
        std::cerr << "umbrane: cannot open a browser (no xdg-open); open " << url << " yourself\n";
}

}  // namespace

void runServe(const ServeOptions& options, std::ostream& out) {
    if (options.port < 0 || options.port > 65535) throw Failure("--port must be from 0 to 65535");
    BlockedStopSignals signals;
    serve::ServedDevice device(options.device.root.empty() ? kDefaultRoot : options.device.root,
                               settingsFrom(options.device), options.device.scale);
    serve::Server server(device);
    int port = server.bind(options.port);
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    out << "Serving " << url << std::endl;
    if (options.open) openInBrowser(url);

    // A signal that comes before the server runs stops it as soon as it does.
    std::atomic<bool> ended = false;
    std::thread stopper([&] {
        bool stopping = false;
        while (!ended) {
            if (signals.arrived()) stopping = true;
            if (stopping) server.stop();
        }
    });
    bool ok = server.listen();
    ended = true;
    stopper.join();
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (!ok) throw Failure("cannot serve on " + url);
    out << "Stopped." << std::endl;
}

void addServeCommand(CLI::App& app) {
    auto options = std::make_shared<ServeOptions>();
    CLI::App* cmd = app.add_subcommand(
        "serve", "Boot a device folder once and show it in a browser page on 127.0.0.1, live (Ctrl-C stops)");
    addRootOption(cmd, options->device);
    cmd->add_option("--port", options->port, "The port to listen on (default 0: any free port)")
        ->check(CLI::Range(0, 65535));
    cmd->add_flag("--open", options->open, "Open the page in the desktop's browser");
    cmd->callback([options] { runServe(*options, std::cout); });
}

}  // namespace cli
