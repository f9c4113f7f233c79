/*
 * Tests the simulated device itself: path mapping into its folder, the clock and time zone,
 * scheduled work, library loading, relaunch and termination, teardown of object cycles, and
 * refusal of remote views. A file-level events vector records which callbacks ran;
 * DeviceTest::SetUp clears it, so each test sees only its own entries. LibraryTest adds to that
 * setup by resetting the initialisation counter and installing two libraries that share one
 * initialiser. Host calls run inside a process, either within Process::Scope or through
 * Process::run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/device/Device.h"
#include "sim/extensions/RemoteView.h"
#include "sim/runtime/ClassBuilder.h"
#include "tests/support/DeviceFixture.h"

namespace {

using testing_support::DeviceFixture;

std::vector<std::string> events;

void noteEvent(const std::string& what) { events.push_back(what); }

class DeviceTest : public DeviceFixture {
protected:
    void SetUp() override { events.clear(); }
};

TEST_F(DeviceTest, TheFolderHoldsEveryAbsolutePath) {
    const struct {
        const char* device;
        const char* host;
    } cases[] = {
        {"/var/mobile/Library/Preferences/com.harrowdel.umbrane.plist",
         "var/mobile/Library/Preferences/com.harrowdel.umbrane.plist"},
        {"/Library/Application Support/UmbraneXI/Profiles/", "Library/Application Support/UmbraneXI/Profiles/"},
        {"/", ""},
        // Nothing climbs out of the device.
        {"/../../etc/passwd", "etc/passwd"},
        {"/var/mobile/../../../../tmp/x", "tmp/x"},
    };
    // The expected paths show the mapping: "/" becomes root_ itself, and ".." segments stop at the
    // root, so "/var/mobile/../../../../tmp/x" ends at root_/tmp/x.
    for (const auto& c : cases) EXPECT_EQ(device().hostPath(c.device), root_ / c.host) << c.device;

    Process& app = launch(sim::identities::application("com.example.files", "Files"));
    // Makes the app the current process for the host call below.
    Process::Scope in(app);
    plist::Dict d;
    d.set("enabled", true);
    // A device path given to the host lands under root_, as the next check confirms.
    ASSERT_TRUE(host::writePropertyList(d, "/var/mobile/Library/Preferences/x.plist"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root_ / "var/mobile/Library/Preferences/x.plist"));
}

TEST_F(DeviceTest, ClockAndTimeZoneDriveDateFormatting) {
    const struct {
        double time;
        int offset;
        const char* format;
        const char* expected;
    } cases[] = {
        {1796256000, 0, "HH", "00"},           {1796256000, 3600, "HH", "01"},
        {1796256000, -5 * 3600, "HH", "19"},  // the day before, in the device's zone
        {1796281199, 0, "HH", "06"},           {1796320740, 0, "HH", "17"},
        {1796320740, 19800, "HH:mm", "23:29"}, {1796320740, 0, "yyyy-MM-dd h a", "2026-12-03 5 PM"},
    };
    Process& app = launch(sim::identities::application("com.example.clock", "Clock"));
    Process::Scope in(app);
    for (const auto& c : cases) {
        device().setTime(c.time);
        device().setUtcOffset(c.offset);
        EXPECT_EQ(host::formatNow(c.format), c.expected) << c.time << " " << c.offset << " " << c.format;
    }
}

TEST_F(DeviceTest, WorkRunsOnceWhenDeviceTimePassesItInOrder) {
    Process& app = launch(sim::identities::application("com.example.later", "Later"));
    Process& ended = launch(sim::identities::application("com.example.ended", "Ended"));
    const double start = device().now();
    app.run([&] {
        // Each note records how far device time has moved when the task runs.
        host::runLater(2.0, [&] { noteEvent("b@" + std::to_string(device().now() - start)); });
        host::runLater(1.0, [&] {
            noteEvent("a@" + std::to_string(device().now() - start));
            // A task scheduled with zero delay from inside a running task runs in the same
            // advance, right after its parent.
            host::runLater(0, [] { noteEvent("from a"); });  // due at once: runs in the same pass
        });
        host::runLater(2.0, [] { noteEvent("c, scheduled with b, runs after it"); });
        // Records which process is current when the task runs, which is the process that scheduled
        // it.
        host::runLater(0.155, [] { noteEvent(Process::current()->identity().name); });
    });
    // Scheduled in a process that is then terminated, so the task must be dropped.
    ended.run([] { host::runLater(0.5, [] { noteEvent("never: its process ended"); }); });
    device().terminate(ended);

    // 0.1 s is short of the 0.155 s task, so nothing runs yet.
    device().advance(0.1);
    EXPECT_TRUE(events.empty());
    device().advance(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"Later"});
    device().advance(5);
    EXPECT_EQ(events, (std::vector<std::string>{"Later", "a@1.000000", "from a", "b@2.000000",
                                                "c, scheduled with b, runs after it"}));
    // Advances add up: 0.1 + 0.1 + 5 gives 5.2.
    EXPECT_DOUBLE_EQ(device().now(), start + 5.2);
    device().advance(100);
    EXPECT_EQ(events.size(), 5u);
    // Nothing is left queued, not even the ended process's task.
    EXPECT_EQ(device().pendingTasks(), 0u);
}

// A library whose initialiser counts its runs and the process it ran in.
int initialised = 0;
void countInitialisation() {
    ++initialised;
    noteEvent("init in " + std::to_string(Process::current()->pid()));
}

class LibraryTest : public DeviceTest {
protected:
    // Counter loads at launch only into the process with bundle identifier com.example.counted.
    // Loadable has no filter and, as the loading test shows, runs only when loaded by path.
    void SetUp() override {
        DeviceTest::SetUp();
        initialised = 0;
        device().installLibrary(
            sim::LibraryImage{"Counter",
                              "/Library/MobileSubstrate/DynamicLibraries/Counter.dylib",
                              [](const sim::Identity& who) { return who.bundleIdentifier == "com.example.counted"; },
                              {countInitialisation}});
        device().installLibrary(
            sim::LibraryImage{"Loadable", "/usr/lib/Loadable.dylib", nullptr, {countInitialisation}});
    }
};

TEST_F(LibraryTest, RelaunchDuringTheProcessesOwnCodeWaitsForTheEventToEnd) {
    Process& app = launch(sim::identities::application("com.example.counted", "Counted"));
    launch(sim::identities::application("com.example.plain", "Plain"));
    // Launching the plain app does not run the initialiser, so the count stays at 1.
    EXPECT_EQ(initialised, 1);
    const int firstPid = app.pid();
    bool stillRunning = false;
    app.run([&] {
        // A relaunch requested from the process's own code is deferred until run returns, so the
        // lines after it still execute in the old process.
        device().relaunch(app);
        host::make("NSObject");  // the event goes on with the old process
        stillRunning = device().isRunning(&app) && Process::current() == &app;
    });
    EXPECT_TRUE(stillRunning);
    // The relaunched process is found by bundle identifier and has a new pid.
    Process* fresh = device().find("com.example.counted");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->pid(), firstPid);
    EXPECT_EQ(initialised, 2);  // libraries load again in the new process
    EXPECT_EQ(events.back(), "init in " + std::to_string(fresh->pid()));
    EXPECT_EQ(fresh->loadedLibraries().back(), "Counter");  // after the deliverables the loader injects
    // The fresh counted app and the plain app; the old process is gone.
    EXPECT_EQ(device().processes().size(), 2u);

    // Terminating from inside waits the same way.
    fresh->run([&] {
        device().terminate(*fresh);
        // Inside run, the terminated process still counts as running; it is gone once run returns.
        EXPECT_TRUE(device().isRunning(fresh));
    });
    EXPECT_EQ(device().find("com.example.counted"), nullptr);
}

TEST_F(LibraryTest, LoadingByPathRunsInitialisersOnceAndIgnoresMissingLibraries) {
    Process& app = launch(sim::identities::application("com.example.plain", "Plain"));
    app.run([] {
        // A path with no installed library fails, and nothing is recorded.
        EXPECT_FALSE(host::loadLibrary("/usr/lib/Missing.dylib"));
        EXPECT_TRUE(host::loadLibrary("/usr/lib/Loadable.dylib"));
        // A second load of the same path succeeds without running the initialiser again or listing
        // the library twice.
        EXPECT_TRUE(host::loadLibrary("/usr/lib/Loadable.dylib"));
    });
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(std::count(app.loadedLibraries().begin(), app.loadedLibraries().end(), "Loadable"), 1);
}

// An object type with one strong and one weak reference, used to build a cycle.
struct Holder : Object {
    sim::Strong held;
    sim::WeakRef watched;
};

TEST_F(DeviceTest, EndingAProcessFreesObjectsThatStillReferenceEachOther) {
    Process& app = launch(sim::identities::application("com.example.graph", "Graph"));
    app.run([&] {
        sim::ClassBuilder<Holder>(app.runtime(), "Holder", "NSObject");
        static char key;
        // Older objects hold newer ones and the other way round, none released.
        id first = send<id>(host::lookUpClass("Holder"), sel("new"));
        id array = send<id>(host::lookUpClass("NSMutableArray"), sel("new"));
        send<void>(array, sel("addObject:"), first);
        id last = send<id>(host::lookUpClass("Holder"), sel("new"));
        static_cast<Holder*>(first)->held = last;
        static_cast<Holder*>(last)->held = array;
        static_cast<Holder*>(last)->watched = sim::WeakRef(first);
        host::setAssociated(first, &key, ns::string("kept"), Association::Retain);
    });
    // Terminating the process must tear the cycle down without any release from the test.
    device().terminate(app);
    EXPECT_TRUE(device().processes().empty());
}

}  // namespace

namespace {

// A remote view is SpringBoard's: asked for in a process without the class,
// the host refuses in words that name the process, rather than failing later.
TEST_F(DeviceTest, ARemoteViewOutsideSpringBoardIsRefusedClearly) {
    Process& widget = launch(sim::identities::application("com.example.widgethost", "Widget host"));
    Process::Scope in(widget);
    // The class is absent in this process, which is the case the refusal must cover.
    ASSERT_EQ(host::lookUpClass("_UIRemoteView"), nullptr);
    try {
        sim::makeRemoteView(widget, host::make("UIView"));
        FAIL() << "no refusal";
    } catch (const std::logic_error& e) {
        // The message must quote the process name followed by the missing class.
        EXPECT_NE(std::string(e.what()).find("Widget host\" has no _UIRemoteView"), std::string::npos) << e.what();
    }
}

}  // namespace
