// `umbrane serve` as a person uses it: the program started on a free port and
// its page driven in headless Chromium through the DevTools pipe. The page
// loads without a console error, its dark-mode control darkens the picture and
// records "enabled" in the settings file, a settings row flipped on the page
// changes the file, a page of another site is refused, and Ctrl-C stops it.
#include "cli/DeviceFolder.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/render/WebPages.h"
#include "tests/support/DevToolsPipe.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::DevToolsPipe;
using Clock = std::chrono::steady_clock;

// `umbrane serve` running as its own program, its output on a pipe.
class ServeProgram {
public:
    explicit ServeProgram(const fs::path& root) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> arguments = {UMBRANE_PROGRAM, "serve", "--root", root.string(), "--port", "0"};
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        output_ = out[0];
    }
    ~ServeProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) ::close(output_);
    }

    // Reads output until `text` appears; false when the program ends or
    // `limit` passes first.
    bool readUntil(const std::string& text, std::chrono::seconds limit) {
        Clock::time_point deadline = Clock::now() + limit;
        while (said_.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{output_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) return false;
            said_.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }
    const std::string& said() const { return said_; }

    // Sends SIGINT and waits for the exit status; none past `limit`.
    std::optional<int> interrupt(std::chrono::seconds limit) {
        ::kill(pid_, SIGINT);
        Clock::time_point deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(50'000);
        }
        return std::nullopt;
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string said_;
};

// The mean perceived lightness of the page's picture, read back from a canvas.
constexpr const char* kPictureLightness = R"((() => {
  const img = document.getElementById('screen');
  const canvas = document.createElement('canvas');
  canvas.width = img.naturalWidth;
  canvas.height = img.naturalHeight;
  const g = canvas.getContext('2d');
  g.drawImage(img, 0, 0);
  const d = g.getImageData(0, 0, canvas.width, canvas.height).data;
  let sum = 0;
  for (let i = 0; i < d.length; i += 4) sum += 0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2];
  return sum / (d.length / 4) / 255;
})())";

constexpr const char* kIdle =
    "document.body.dataset.pending === '0' && document.getElementById('screen').naturalWidth > 0";

plist::Dict settingsFile(const fs::path& root) {
    return sim::readPropertyListFile(root / ("." + std::string(prefs::kSettingsFile))).value_or(plist::Dict{});
}

class ServeBrowserTest : public ::testing::Test {
protected:
    ServeBrowserTest() : root_(testing_support::makeTempDir("umbrane-serve-browser")) {}
    ~ServeBrowserTest() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(ServeBrowserTest, PageDrivesTheDevice) {
    std::optional<fs::path> chromium = render::web::browser();
    if (!chromium) GTEST_SKIP() << "no Chromium on this machine";
    // A device in light mode, so that the dark-mode control has work to do.
    fs::path device = root_ / "device";
    cli::setStartingMode(*cli::openDevice(device), false);

    ServeProgram serve(device);
    ASSERT_TRUE(serve.started());
    ASSERT_TRUE(serve.readUntil("/\n", std::chrono::seconds(240))) << serve.said();
    // The first line says where.
    const std::string first = serve.said().substr(0, serve.said().find('\n'));
    ASSERT_EQ(first.rfind("Serving http://127.0.0.1:", 0), 0u) << first;
    const std::string url = first.substr(std::string("Serving ").size());

    auto browser = DevToolsPipe::launch(*chromium, root_ / "profile");
    ASSERT_TRUE(browser) << "Chromium did not answer on its DevTools pipe";
    ASSERT_TRUE(browser->call("Network.enable"));
    ASSERT_TRUE(browser->call("Page.navigate", {{"url", url}}));
    ASSERT_TRUE(browser->waitFor("document.body.dataset.done >= 1 && " + std::string(kIdle)));
    std::vector<std::string> errors = browser->pageErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The dark-mode control: the Umbrane module in Control Center.
    std::optional<nlohmann::json> light = browser->evaluate(kPictureLightness);
    ASSERT_TRUE(light && light->is_number());
    int done = browser->evaluate("Number(document.body.dataset.done)")->get<int>();
    browser->evaluate("document.getElementById('dark-module').click()");
    ASSERT_TRUE(browser->waitFor("Number(document.body.dataset.done) > " + std::to_string(done) + " && " + kIdle));
    std::optional<nlohmann::json> dark = browser->evaluate(kPictureLightness);
    ASSERT_TRUE(dark && dark->is_number());
    EXPECT_LT(dark->get<double>(), light->get<double>() - 0.05);
    EXPECT_EQ(*settingsFile(device).get("enabled"), plist::Value(true));

    // A settings row flipped on the page.
    done = browser->evaluate("Number(document.body.dataset.done)")->get<int>();
    ASSERT_TRUE(browser->evaluate("document.querySelector('.row[data-label=\"Dark Dock\"] input').click() ?? true"));
    ASSERT_TRUE(browser->waitFor("Number(document.body.dataset.done) > " + std::to_string(done) + " && " + kIdle));
    EXPECT_EQ(*settingsFile(device).get("enableDock"), plist::Value(false));

    // The contrast report laid over the picture says what it found.
    done = browser->evaluate("Number(document.body.dataset.done)")->get<int>();
    browser->evaluate("document.getElementById('contrast').click()");
    ASSERT_TRUE(browser->waitFor("Number(document.body.dataset.done) > " + std::to_string(done) + " && " + kIdle));
    std::optional<nlohmann::json> note = browser->evaluate("document.getElementById('contrast-note').textContent");
    ASSERT_TRUE(note && note->is_string());
    EXPECT_NE(note->get<std::string>().find("the rule in dark mode"), std::string::npos) << note->dump();
    errors = browser->pageErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A page of another site (here another port of the same machine) cannot
    // drive it: its requests reach the server and are refused.
    httplib::Server elsewhere;
    elsewhere.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>elsewhere</title>", "text/html");
    });
    int otherPort = elsewhere.bind_to_any_port("127.0.0.1");
    ASSERT_GT(otherPort, 0);
    std::thread other([&] { elsewhere.listen_after_bind(); });
    ASSERT_TRUE(browser->call("Page.navigate", {{"url", "http://127.0.0.1:" + std::to_string(otherPort) + "/"}}));
    ASSERT_TRUE(browser->waitFor("document.title === 'elsewhere'"));
    browser->evaluate("fetch('" + url + "toggle?via=switch', {method: 'POST', mode: 'no-cors'}).then(() => 1, () => 0)");
    bool refused = false;
    for (int i = 0; i < 50 && !refused; ++i) {
        for (const auto& event : browser->events()) {
            if (event.value("method", "") != "Network.responseReceived") continue;
            const auto& response = event["params"]["response"];
            if (response.value("url", "").find("/toggle") == std::string::npos) continue;
            refused = refused || response.value("status", 0) == 403;
        }
        if (!refused) browser->evaluate("1");
    }
    elsewhere.stop();
    other.join();
    EXPECT_TRUE(refused);

    EXPECT_EQ(*settingsFile(device).get("enabled"), plist::Value(true));

    browser.reset();
    std::optional<int> status = serve.interrupt(std::chrono::seconds(60));
    ASSERT_TRUE(status) << "umbrane serve did not stop on SIGINT";
    EXPECT_EQ(*status, 0);
    serve.readUntil("Stopped.", std::chrono::seconds(5));
    EXPECT_NE(serve.said().find("Stopped."), std::string::npos) << serve.said();
}

}  // namespace
