// The browser dies with the command: `umbrane render` stopped by a signal
// while a page that never finishes is drawing leaves no browser process
// behind, and its render folder is removed then (SIGTERM, SIGINT) or by the
// next run (SIGKILL, which the command cannot handle).
#include "sim/render/BrowserProcess.h"
#include "sim/render/WebPages.h"
#include "tests/support/DeviceFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The test's own environment, copied into the child's with its TMPDIR entry swapped for the test's
// folder.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Fields taken from /proc/<pid>/stat and /proc/<pid>/cmdline; a pid of 0 marks "not found yet" in
// the wait for the browser.
struct ProcessInfo {
    int pid = 0;
    int parent = 0;
    int group = 0;
    char state = '?';
    std::string commandLine;
};

// Returns nullopt when the stat file cannot be read, e.g. a process that exited after /proc was
// listed. For "123 (a b) S 1 123 ...", reading after the last ')' gives state 'S', parent 1, group
// 123.
std::optional<ProcessInfo> processInfo(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return std::nullopt;
    // The name may hold spaces: the fields after it follow its last ')'.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Skips the ") " that closes the name, so the first field read is the state.
    std::istringstream rest(text.substr(close + 2));
    ProcessInfo info;
    info.pid = pid;
    rest >> info.state >> info.parent >> info.group;
    std::ifstream cmd("/proc/" + std::to_string(pid) + "/cmdline");
    // A \x01 delimiter reads the whole NUL-separated command line in one go, up to the first \x01
    // byte or the end.
    std::getline(cmd, info.commandLine, '\x01');
    // Joining the arguments with spaces lets plain substring searches find flags; the folder taken
    // from --user-data-dir= is later cut at the first space.
    for (char& c : info.commandLine)
        if (c == '\0') c = ' ';
    return info;
}

std::vector<ProcessInfo> processes() {
    std::vector<ProcessInfo> all;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        // Only numeric entries are processes; "self", "sys" and the like are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (auto info = processInfo(std::stoi(name))) all.push_back(*info);
    }
    return all;
}

// Live (not zombie) processes of a group, or whose command line names the folder.
std::vector<ProcessInfo> browserProcesses(int group, const std::string& folder) {
    std::vector<ProcessInfo> found;
    // The group match finds children still in the browser's group; the folder match finds any that
    // left it but still use the render folder. Zombies are excluded because they have already
    // exited.
    for (const ProcessInfo& p : processes())
        if (p.state != 'Z' && (p.group == group || p.commandLine.find(folder) != std::string::npos))
            found.push_back(p);
    return found;
}

// Polls every 100 ms until the limit, then checks once more, so a condition that became true
// during the last sleep still counts.
template <typename Predicate>
bool waitFor(std::chrono::seconds limit, Predicate done) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

// Parameterised by the signal sent; each run gets a fresh temporary folder, removed with errors
// ignored.
class BrowserLifetimeTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { dir_ = testing_support::makeTempDir("umbrane-lifetime-test"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(BrowserLifetimeTest, ARenderStoppedMidPageLeavesNoBrowserBehind) {
    if (!render::web::browser()) GTEST_SKIP() << "Chromium is not installed";
    const int signal = GetParam();
    // The script never returns, so the render cannot finish and the command is still drawing when
    // the signal arrives.
    std::ofstream(dir_ / "loop.html") << "<body><p>forever</p><script>while (true) {}</script></body>";
    std::vector<std::string> args = {UMBRANE_PROGRAM, "render", "--scene", "browser", "--page",
                                     (dir_ / "loop.html").string(), "--root", (dir_ / "device").string(),
                                     "--out", (dir_ / "loop.png").string()};
    // The pointers point into args, which must outlive the spawn; posix_spawn needs the nullptr
    // terminator.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A temporary folder of its own: no other run's sweep may take the
    // render folder this test looks for.
    fs::path temporary = dir_ / "tmp";
    fs::create_directory(temporary);
    std::vector<std::string> variables = {"TMPDIR=" + temporary.string()};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Output goes to /dev/null to keep the command's messages out of the test log.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t command = 0;
    ASSERT_EQ(posix_spawn(&command, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    // The browser is the command's child; the page draws once a renderer runs.
    ProcessInfo browser;
    // The browser is the child of the command started with --remote-debugging-pipe; the page
    // counts as drawing once a process in the browser's group runs with --type=renderer.
    bool drawing = waitFor(120s, [&] {
        for (const ProcessInfo& p : processes())
            if (p.parent == command && p.commandLine.find("--remote-debugging-pipe") != std::string::npos) browser = p;
        if (!browser.pid) return false;
        for (const ProcessInfo& p : processes())
            if (p.group == browser.pid && p.commandLine.find("--type=renderer") != std::string::npos) return true;
        return false;
    });
    // Kills the command before the assertion returns, so a failed start leaves nothing running.
    if (!drawing) ::kill(command, SIGKILL);
    ASSERT_TRUE(drawing) << "the browser never started drawing the page";
    // 16 is the length of "--user-data-dir="; for "<T>/umbrane-web-X/D" the render folder is
    // "<T>/umbrane-web-X".
    std::string data = browser.commandLine.substr(browser.commandLine.find("--user-data-dir=") + 16);
    fs::path folder = fs::path(data.substr(0, data.find(' '))).parent_path();
    ASSERT_NE(folder.filename().string().find("umbrane-web-"), std::string::npos) << folder;
    // The folder sits directly in the test's TMPDIR, which shows the child honoured it.
    ASSERT_EQ(folder.parent_path(), temporary);

    std::this_thread::sleep_for(300ms);  // mid-page: the page's script is running
    ASSERT_EQ(::kill(command, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(command, &status, 0), command);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the command ended by itself";

    // Every browser process, matched by group or by folder, must be gone within 20 s of the
    // command ending.
    bool gone = waitFor(20s, [&] { return browserProcesses(browser.pid, folder.string()).empty(); });
    // Stragglers are reported and then SIGKILLed, so none outlives the test.
    for (const ProcessInfo& p : browserProcesses(browser.pid, folder.string())) {
        ADD_FAILURE() << "browser process " << p.pid << " still runs: " << p.commandLine.substr(0, 120);
        ::kill(p.pid, SIGKILL);
    }
    EXPECT_TRUE(gone);

    // SIGTERM and SIGINT can be caught, so the command removes the folder itself. SIGKILL cannot
    // be caught, so the folder stays until a later sweep of the same temporary folder.
    if (signal != SIGKILL) {
        EXPECT_FALSE(fs::exists(folder)) << "the render folder was left behind";
    } else {
        // The owner is gone: the next run removes what it left.
        EXPECT_TRUE(fs::exists(folder));
        render::removeAbandonedRenderFolders(folder.parent_path());
        EXPECT_FALSE(fs::exists(folder));
    }
    std::error_code ec;
    // Removes whatever is left in every case, with errors ignored.
    fs::remove_all(folder, ec);
}

// Gives the runs the names Term, Int and Kill.
INSTANTIATE_TEST_SUITE_P(Signals, BrowserLifetimeTest, ::testing::Values(SIGTERM, SIGINT, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : info.param == SIGINT ? "Int" : "Kill");
                         });

}  // namespace
