/*
 * Checks how dark mode is switched across processes: SpringBoard's shared controller, a widget's
 * handler, a time trigger and an image view each post distributed and Darwin notifications. The
 * tests read the device's post log, the local notifications each host's listeners heard, each
 * host's Settings and the settings files written. A Recorder class added to a process logs local
 * notices into heard, and a probe swapped into SpringBoard's launch method records when the
 * controller exists. Looping tests reset the post log and files so each case starts alike.
 */
#include "common/ChangeListener.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "sim/runtime/ClassBuilder.h"
#include "system/UmbraneXI.h"
#include "tests/system/SystemFixture.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Entries as the device's post log records them: the centre, a colon, then the notification name.
const char* const kOn = "distributed:com.harrowdel.umbrane.darkModeTurnedOn";
const char* const kOff = "distributed:com.harrowdel.umbrane.darkModeTurnedOff";
const char* const kAppsOn = "darwin:com.harrowdel.UmbraneXI.enable";
const char* const kAppsOff = "darwin:com.harrowdel.UmbraneXI.disable";
const char* const kEclipseChanged = "darwin:com.trassen.eclipse.prefs-changed";
const char* const kEclipseQuit = "darwin:com.trassen.eclipse.quit-apps";

// What the local listeners of each process heard, with the dark-mode state
// they saw; and whether the settings file was already written at that time.
Log heard;
int heardAfterFileWrite = 0;

// One body for all three selectors: cmd names the notice that arrived, and the dark-mode flag is
// read at delivery, so each entry shows whether the library had updated its settings before
// telling its listeners.
void record(id, SEL cmd, id) {
    heard.push_back(currentProcess().identity().name + " " + sel_getName(cmd) +
                    (umbranexi::settings().darkModeEnabled ? " dark" : " light"));
    if (prefs::settingsDictionary(prefs::kSystemSettingsFile).contains("enabled")) ++heardAfterFileWrite;
}

class SwitchingTest : public system_test::SystemFixture {
protected:
    // The logs are file-level and outlive each test, so they are emptied before it.
    void SetUp() override {
        heard.clear();
        heardAfterFileWrite = 0;
    }

    // A listener object in `p` for the three local notifications.
    void listen(Process& p) {
        p.run([] {
            // Built inside p so the class lands in that process's runtime; each listening process
            // gets its own.
            Class cls = sim::ClassBuilder<>(currentProcess().runtime(), "Recorder", "NSObject")
                            .method("darkModeChanged:", &record)
                            .method("enableNotification:", &record)
                            .method("disableNotification:", &record)
                            .cls();
            id recorder = send<id>(cls, sel("new"));  // lives as long as the process
            host::localObserve(recorder, sel("darkModeChanged:"), listener::kDarkModeChanged);
            host::localObserve(recorder, sel("enableNotification:"), listener::kEnableNotification);
            host::localObserve(recorder, sel("disableNotification:"), listener::kDisableNotification);
        });
    }

    // Looked up at each use, so it follows the running SpringBoard after a terminate or a
    // respring.
    Process& springBoard() { return *device().find("com.apple.springboard"); }

    // Sends `message` to SpringBoard's shared controller, as the Control
    // Center module does.
    void tellController(const char* message) {
        // Cleared first, so postLog afterwards holds only what this message caused.
        device().clearPostLog();
        springBoard().run([&] {
            id controller = send<id>(host::lookUpClass("UmbraneSystemController"), sel("sharedInstance"));
            // ASSERT_NE returns only from the lambda, so the send below is skipped when there is
            // no controller.
            ASSERT_NE(controller, nullptr);
            send<void>(controller, sel(message));
        });
    }

    bool controllerEnabled() {
        bool enabled = false;
        springBoard().run([&] {
            id controller = send<id>(host::lookUpClass("UmbraneSystemController"), sel("sharedInstance"));
            enabled = send<bool>(controller, sel("enabled"));
            // Both getters must agree.
            EXPECT_EQ(send<bool>(controller, sel("isEnabled")), enabled);
        });
        return enabled;
    }
};

TEST_F(SwitchingTest, TheControllerSwitchesSpringBoardAndWidgetsThroughTheDistributedCentre) {
    // darkFolders false in the pages' file must survive both switches, so the controller's write
    // of enabled keeps the file's other keys.
    plist::Dict pages;
    pages.set("darkFolders", false);
    write(prefs::kSettingsFile, pages);
    Process& sb = launch(sim::identities::springBoard());
    Process& widget = launch(sim::identities::weatherWidget());
    Process& auth = launch(sim::identities::service("com.apple.CoreAuthUI", "CoreAuthUI"));
    // Notes runs without a listener; as an application it does not load the library.
    launch(sim::identities::application("com.apple.mobilenotes", "Notes"));
    for (Process* p : {&sb, &widget, &auth}) listen(*p);
    ASSERT_TRUE(controllerEnabled());

    tellController("disableDarkMode");
    // Disabling posts kOff, then kAppsOff.
    EXPECT_EQ(device().postLog(), (Log{kOff, kAppsOff}));
    // Only SpringBoard and the widget hear, each darkModeChanged first, and each entry already
    // reads light; CoreAuthUI has a listener but hears nothing.
    EXPECT_EQ(heard, (Log{"SpringBoard darkModeChanged: light", "SpringBoard disableNotification: light",
                          "WeatherAppTodayWidget darkModeChanged: light",
                          "WeatherAppTodayWidget disableNotification: light"}));
    EXPECT_FALSE(settingsOf(sb).darkModeEnabled);
    EXPECT_FALSE(settingsOf(widget).darkModeEnabled);
    EXPECT_TRUE(settingsOf(auth).darkModeEnabled);  // outside the drawing-primitive hosts
    EXPECT_FALSE(controllerEnabled());
    EXPECT_EQ(flag(prefs::kSystemSettingsFile, "enabled"), false);
    EXPECT_EQ(flag(prefs::kSettingsFile, "enabled"), false);
    EXPECT_EQ(flag(prefs::kSettingsFile, "darkFolders"), false);
    // enabled is written to both settings files and kEclipseSettingsFile, so every reader agrees
    // with the switch.
    EXPECT_EQ(flag(prefs::kEclipseSettingsFile, "enabled"), false);
    EXPECT_EQ(published(), false);

    heard.clear();
    tellController("enableDarkMode");
    // Enabling mirrors it: kOn then kAppsOn, and every entry reads dark.
    EXPECT_EQ(device().postLog(), (Log{kOn, kAppsOn}));
    EXPECT_EQ(heard,
              (Log{"SpringBoard darkModeChanged: dark", "SpringBoard enableNotification: dark",
                   "WeatherAppTodayWidget darkModeChanged: dark", "WeatherAppTodayWidget enableNotification: dark"}));
    EXPECT_TRUE(settingsOf(widget).darkModeEnabled);
    EXPECT_TRUE(controllerEnabled());
    for (const char* file : {prefs::kSystemSettingsFile, prefs::kSettingsFile, prefs::kEclipseSettingsFile})
        EXPECT_EQ(flag(file, "enabled"), true) << file;
    EXPECT_EQ(flag(prefs::kSettingsFile, "darkFolders"), false);
    EXPECT_EQ(published(), true);
}

TEST_F(SwitchingTest, AWidgetHandlerRecordsTheStateInTheSystemSettingsFile) {
    // A stocks widget alone, without SpringBoard; the post comes from the settings app, the
    // widget's handler writes the system file, and the pages' file stays absent.
    Process& widget = launch(sim::identities::stocksWidget());
    launch(sim::identities::settingsApp()).run([] {
        host::distributedPost("com.harrowdel.umbrane.darkModeTurnedOff");
    });
    EXPECT_FALSE(settingsOf(widget).darkModeEnabled);
    EXPECT_EQ(flag(prefs::kSystemSettingsFile, "enabled"), false);
    EXPECT_EQ(flag(prefs::kSettingsFile, "enabled"), std::nullopt);
    EXPECT_EQ(published(), false);
}

TEST_F(SwitchingTest, TheControllerTakesItsStateAndEclipseChoiceFromTheApplicationListFile) {
    struct Case {
        const char* name;
        std::optional<bool> enabled, listToggleEclipse, systemToggleEclipse;
        bool startsEnabled;
        Log posts;
    };
    // startsEnabled follows the list file's enabled key, absent meaning enabled; kEclipseChanged
    // and kEclipseQuit appear only when the list file sets toggleEclipse, and the system file's
    // toggleEclipse alone changes nothing.
    const Case cases[] = {
        {"no files", {}, {}, {}, true, {kOn, kAppsOn}},
        {"enabled NO", false, {}, {}, false, {kOn, kAppsOn}},
        {"toggleEclipse YES", {}, true, {}, true, {kOn, kEclipseChanged, kEclipseQuit, kAppsOn}},
        // The controller's reading replaces the settings loader's.
        {"only the system file asks", {}, {}, true, true, {kOn, kAppsOn}},
    };
    for (const Case& c : cases) {
        plist::Dict list, system;
        if (c.enabled) list.set("enabled", *c.enabled);
        if (c.listToggleEclipse) list.set("toggleEclipse", *c.listToggleEclipse);
        if (c.systemToggleEclipse) system.set("toggleEclipse", *c.systemToggleEclipse);
        // Both files are written every case, empty when the case sets nothing, so no value carries
        // over from the previous case.
        write(prefs::kAppListFile, list);
        write(prefs::kSystemSettingsFile, system);
        // Removed so the check below sees only this case's write.
        remove(prefs::kEclipseSettingsFile);

        launch(sim::identities::springBoard());
        EXPECT_EQ(controllerEnabled(), c.startsEnabled) << c.name;
        tellController("enableDarkMode");
        EXPECT_EQ(device().postLog(), c.posts) << c.name;
        // Enabling writes enabled true there whether or not toggleEclipse is set.
        EXPECT_EQ(flag(prefs::kEclipseSettingsFile, "enabled"), true) << c.name;
        // Ended so the next case's SpringBoard starts afresh and reads the files again.
        device().terminate(springBoard());
    }
}

// Replaces SpringBoard's own launch work before the library loads, to see
// what the library prepared by the time it runs.
Log launchEvents;
// The original applicationDidFinishLaunching: implementation returned by setImplementation, kept
// so the probe can still run it.
IMP springBoardLaunchWork = nullptr;

// Read through the class each time, so it reflects whichever controller is shared at that moment.
id sharedController() { return send<id>(host::lookUpClass("UmbraneSystemController"), sel("sharedInstance")); }

// Stands in for SpringBoard's launch method: notes whether umbraneController already holds the
// shared controller, then runs the saved original with the same arguments.
void probeLaunchWork(id self, SEL cmd, id application) {
    id stored = send<id>(self, sel("umbraneController"));
    launchEvents.push_back(stored && stored == sharedController() ? "launch: controller ready" : "launch: none");
    callImp<void>(springBoardLaunchWork, self, cmd, application);
}

// Runs when the probe library loads, before launch finishes.
void probeLoaded() { launchEvents.push_back(sharedController() ? "load: controller" : "load: none"); }

TEST_F(SwitchingTest, TheControllerIsMadeWhenSpringBoardFinishesLaunchingBeforeItsOwnWork) {
    launchEvents.clear();
    // The framework replaces the method before the library loads; the expected log then means no
    // controller exists at load, yet one is stored and shared by the time the launch method
    // reaches SpringBoard's own work.
    device().addFramework({"Probe", [](const sim::Device&, const sim::Identity& i) { return i.name == "SpringBoard"; },
                           [](sim::Runtime& rt) {
                               Method m =
                                   rt.lookUpMethod(rt.lookUp("SpringBoard"), sel("applicationDidFinishLaunching:"));
                               springBoardLaunchWork = rt.setImplementation(m, reinterpret_cast<IMP>(&probeLaunchWork));
                           },
                           nullptr});
    device().installLibrary({"Probe",
                             "/Library/MobileSubstrate/DynamicLibraries/Probe.dylib",
                             [](const sim::Identity& i) { return i.name == "SpringBoard"; },
                             {probeLoaded}});
    Process& sb = launch(sim::identities::springBoard());
    EXPECT_EQ(launchEvents, (Log{"load: none", "launch: controller ready"}));
    sb.run([] {
        id application = send<id>(host::lookUpClass("UIApplication"), sel("sharedApplication"));
        // The chain still completes launching.
        EXPECT_TRUE(send<bool>(application, sel("hasFinishedLaunching")));
    });
}

// Each alloc/init replaces the shared instance, so after two the second is shared and the one made
// at launch no longer is.
TEST_F(SwitchingTest, EachInitialisedControllerBecomesTheSharedOne) {
    launch(sim::identities::springBoard()).run([] {
        Class cls = host::lookUpClass("UmbraneSystemController");
        id atLaunch = sharedController();
        sim::Strong first = sim::Strong::adopt(send<id>(send<id>(cls, sel("alloc")), sel("init")));
        EXPECT_EQ(sharedController(), first.get());
        sim::Strong second = sim::Strong::adopt(send<id>(send<id>(cls, sel("alloc")), sel("init")));
        EXPECT_EQ(sharedController(), second.get());
        EXPECT_NE(atLaunch, first.get());
    });
}

TEST_F(SwitchingTest, TheTimeTriggerSwitchesOnlyAtSevenAndSeventeen) {
    device().setUtcOffset(2 * 3600);  // the device's own time zone decides the hour
    Process& sb = launch(sim::identities::springBoard());
    struct Case {
        int hour, minute;
        Log posts;
        std::optional<bool> published;
    };
    // Only hours 7 and 17 act, 7 switching off and 17 on, each with kEclipseChanged but no apps
    // notice; 6:59 and 8:00 post nothing and leave published() and the pages' file unset.
    const Case cases[] = {
        {6, 59, {}, std::nullopt}, {7, 0, {kOff, kEclipseChanged}, false}, {7, 30, {kOff, kEclipseChanged}, false},
        {8, 0, {}, std::nullopt},  {17, 0, {kOn, kEclipseChanged}, true},  {17, 45, {kOn, kEclipseChanged}, true},
    };
    // A midnight in UTC used as the base for every case; only the offsets added to it matter.
    const double midnightUtc = 1796256000;
    for (const Case& c : cases) {
        // Local time turned into device time: for 7:00 at offset 7200 this is midnightUtc + 25200
        // - 7200, 05:00 UTC, which the device reads as 07:00.
        device().setTime(midnightUtc + c.hour * 3600 + c.minute * 60 - device().utcOffset());
        // Both removed so a case that does not switch reads back nullopt and not a value left by
        // the previous case.
        remove(system_test::kPreferencePath);
        remove(prefs::kSettingsFile);
        device().clearPostLog();
        sb.run([] {
            id application = send<id>(host::lookUpClass("UIApplication"), sel("sharedApplication"));
            // The trigger is a method of SpringBoard's shared application, called directly once
            // per case.
            send<void>(application, sel("toggleUmbraneDueToTime"));
        });
        EXPECT_EQ(device().postLog(), c.posts) << c.hour << ":" << c.minute;
        EXPECT_EQ(published(), c.published) << c.hour << ":" << c.minute;
        // Where the toggles read the state back.
        EXPECT_EQ(flag(prefs::kSettingsFile, "enabled"), c.published) << c.hour << ":" << c.minute;
        // SpringBoard's own settings are checked only when the trigger switched.
        if (c.published) {
            EXPECT_EQ(settingsOf(sb).darkModeEnabled, *c.published) << c.hour << ":" << c.minute;
        }
    }
}

// The host's image views, where UIKit does not provide them yet.
void addImageViews(sim::Device& device) {
    // Applies to every identity and adds UIImageView as a plain UIView subclass only when the
    // runtime lacks one.
    device.addFramework({"Image views", [](const sim::Device&, const sim::Identity&) { return true; },
                         [](sim::Runtime& rt) {
                             if (!rt.lookUp("UIImageView")) sim::ClassBuilder<>(rt, "UIImageView", "UIView");
                         },
                         nullptr});
}

TEST_F(SwitchingTest, AnImageViewTogglesDarkModeTogetherWithEclipse) {
    addImageViews(device());
    Process& sb = launch(sim::identities::springBoard());
    Process& widget = launch(sim::identities::weatherWidget());
    struct Case {
        bool toggleEclipse;
        Log posts;
        bool darkAfter;
    };
    // Each call flips the state, dark by default: off, on, off; kEclipseQuit follows
    // kEclipseChanged only when toggleEclipse is true.
    const Case cases[] = {
        {false, {kOff, kEclipseChanged}, false},
        {true, {kOn, kEclipseChanged, kEclipseQuit}, true},
        {true, {kOff, kEclipseChanged, kEclipseQuit}, false},
    };
    for (const Case& c : cases) {
        // Set straight on the widget's Settings in memory, not through a file.
        settingsOf(widget).toggleEclipse = c.toggleEclipse;
        device().clearPostLog();
        widget.run([] { send<void>(host::make("UIImageView"), sel("toggleDarkModeStuff")); });
        EXPECT_EQ(device().postLog(), c.posts);
        // The new state lands in kEclipseSettingsFile and the pages' file, and both SpringBoard
        // and the widget hold it.
        EXPECT_EQ(flag(prefs::kEclipseSettingsFile, "enabled"), c.darkAfter);
        EXPECT_EQ(flag(prefs::kSettingsFile, "enabled"), c.darkAfter);
        EXPECT_EQ(settingsOf(sb).darkModeEnabled, c.darkAfter);
        EXPECT_EQ(settingsOf(widget).darkModeEnabled, c.darkAfter);
    }
}

TEST_F(SwitchingTest, ARespringRelaunchesSpringBoardWithTheLibrary) {
    int before = launch(sim::identities::springBoard()).pid();
    Process& widget = launch(sim::identities::weatherWidget());
    // The same respring post that is ignored above the gate.
    launch(sim::identities::settingsApp()).run([] { host::darwinPost("com.harrowdel.umbranexi/respring"); });

    ASSERT_NE(device().find("com.apple.springboard"), nullptr);
    Process& after = springBoard();
    // A new pid shows SpringBoard was relaunched; it loads the library again with a first launch's
    // groups and a shared controller.
    EXPECT_NE(after.pid(), before);
    EXPECT_EQ(after.loadedLibraries(), std::vector<std::string>{"UmbraneXI"});
    after.run([] {
        EXPECT_EQ(umbranexi::installedGroups(), (std::vector<int>{8, 9, 10, 12, 14}));
        EXPECT_NE(sharedController(), nullptr);
    });
    // The widget keeps running through the respring.
    EXPECT_TRUE(device().isRunning(&widget));
}

}  // namespace
