#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/controlcenter/ControlCenter.h"
#include "sim/device/Frameworks.h"
#include "tests/toggles/TogglesFixture.h"
#include "toggles/UmbraneToggle.h"

namespace {

namespace cc = sim::controlcenter;

constexpr const char* kModule = loader::kUmbraneModule;
constexpr char kTurnedOn[] = "distributed:com.harrowdel.umbrane.darkModeTurnedOn";
constexpr char kTurnedOff[] = "distributed:com.harrowdel.umbrane.darkModeTurnedOff";

// Which way the posts switched dark mode; none when they did not.
std::optional<bool> switchedTo(const std::vector<std::string>& posts) {
    std::optional<bool> out;
    for (const std::string& p : posts) {
        if (p == kTurnedOn) out = true;
        if (p == kTurnedOff) out = false;
    }
    return out;
}

id moduleObject() {
    for (const cc::ModuleInfo& m : cc::modules())
        if (m.identifier == kModule) return m.module;
    return nullptr;
}

// Whether the module's content view takes touches; in SpringBoard.
bool takesTouches() {
    id view = send<id>(send<id>(moduleObject(), sel("contentViewController")), sel("view"));
    return send<bool>(view, sel("isUserInteractionEnabled"));
}

bool takesTouches(sim::Device& device) {
    bool on = false;
    cc::springBoard(device).run([&] { on = takesTouches(); });
    return on;
}

class ModuleTest : public testing_support::TogglesFixture {
protected:
    ModuleTest() { cc::springBoard(device()); }

    Process& springBoard() { return cc::springBoard(device()); }
    // A fresh SpringBoard, as after a restart: the module has read nothing yet.
    void restartSpringBoard() {
        device().terminate(springBoard());
        springBoard();
    }
    void writeEnabled(std::optional<bool> on) {
        if (!on) {
            std::filesystem::remove(device().hostPath(prefs::kSettingsFile));
            return;
        }
        plist::Dict settings = readFile(prefs::kSettingsFile).value_or(plist::Dict{});
        settings.set(prefs::key::kEnabled, *on);
        writeFile(prefs::kSettingsFile, settings);
    }
    bool tap() { return cc::tapModule(device(), kModule); }
    std::optional<bool> shows() { return cc::moduleShowsSelected(device(), kModule); }
};

TEST_F(ModuleTest, ControlCenterLoadsTheModuleFromItsBundle) {
    Process::Scope in(springBoard());
    std::vector<cc::ModuleInfo> modules = cc::modules();
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].identifier, kModule);
    EXPECT_EQ(modules[0].displayName, "Umbrane");
    EXPECT_EQ(ns::utf8(send<id>(modules[0].icon, sel("name"))), "Icon");
    EXPECT_EQ(send<CGSize>(modules[0].icon, sel("size")), (CGSize{29, 29}));

    id module = modules[0].module;
    EXPECT_EQ(ns::classNameOf(module), "CTXTestModule");
    EXPECT_TRUE(ns::isKindOf(module, "CCUIToggleModule"));
    EXPECT_EQ(ns::utf8(send<id>(send<id>(module, sel("iconGlyph")), sel("name"))), "Icon");
    EXPECT_EQ(color::components(send<id>(module, sel("selectedColor"))), (color::RGBA{0.345, 0.337, 0.839, 1.0}));
}

struct TapCase {
    const char* label;
    std::optional<bool> stored;  // "enabled" in the settings file; none: no file
    bool shown;                  // Control Center showed the module (and asked its state) before the tap
    bool turnsOn;                // the controller was sent enableDarkMode (else disableDarkMode)
};

// A tap switches away from the state the module last read; a module never
// asked reads as off.
const TapCase kTaps[] = {
    {"no settings file, shown", std::nullopt, true, false},
    {"on, shown", true, true, false},
    {"off, shown", false, true, true},
    {"on, never asked", true, false, true},
    {"no settings file, never asked", std::nullopt, false, true},
};

TEST_F(ModuleTest, ATapSwitchesAwayFromTheStateLastRead) {
    for (const auto& c : kTaps) {
        SCOPED_TRACE(c.label);
        writeEnabled(c.stored);
        restartSpringBoard();
        takePosts();
        if (c.shown) {
            ASSERT_TRUE(tap());
            EXPECT_EQ(shows(), c.stored.value_or(true)) << "the look changes only at the refresh";
        } else {
            springBoard().run([] { send<void>(moduleObject(), sel("setSelected:"), true); });
        }
        EXPECT_EQ(switchedTo(takePosts()), c.turnsOn);
        device().advance(toggles::kRefreshDelay);
    }
}

// Input stays blocked for 0.155 s of device time after a tap.
TEST_F(ModuleTest, ASecondTouchWithinTheRefreshDelayIsDropped) {
    ASSERT_TRUE(tap());
    takePosts();
    EXPECT_FALSE(tap());
    device().advance(0.1);
    EXPECT_FALSE(tap());
    EXPECT_FALSE(takesTouches(device()));
    EXPECT_EQ(takePosts(), std::vector<std::string>{});

    device().advance(toggles::kRefreshDelay - 0.1);
    EXPECT_TRUE(takesTouches(device()));
    EXPECT_TRUE(tap());
    EXPECT_EQ(switchedTo(takePosts()), true);
}

// The module shows what the file holds at the refresh, not what the tap asked.
TEST_F(ModuleTest, TheLookAfterATapComesFromTheSettingsFile) {
    ASSERT_TRUE(tap());  // on -> off
    EXPECT_EQ(shows(), true);
    device().advance(toggles::kRefreshDelay);
    EXPECT_EQ(shows(), false);

    ASSERT_TRUE(tap());   // off -> on
    writeEnabled(false);  // another writer, before the refresh
    device().advance(toggles::kRefreshDelay);
    EXPECT_EQ(shows(), false);
}

// SpringBoard launching with Control Center touched before the application
// object finished launching: there is no controller yet.
TEST(ModuleBeforeLaunchTest, ATapBeforeSpringBoardFinishedLaunchingOnlyBlocksAndRefreshes) {
    std::filesystem::path root = testing_support::makeTempDir();
    {
        sim::DeviceOptions options;
        options.root = root;
        sim::Device device(options);
        struct Seen {
            bool received = false, controllerExisted = true, blocked = false;
        } seen;
        device.addFramework({"early touch", cc::livesIn, [](sim::Runtime&) {},
                             [&](Process&) {
                                 seen.controllerExisted = send<id>(host::lookUpClass("UmbraneSystemController"),
                                                                   sel("sharedInstance")) != nullptr;
                                 cc::present();
                                 seen.received = cc::tap(kModule);
                                 seen.blocked = !takesTouches();
                             }});
        sim::addHostFrameworks(device);
        loader::installDeliverables(device);
        device.clearPostLog();

        device.launch(sim::identities::springBoard());
        EXPECT_TRUE(seen.received);
        EXPECT_FALSE(seen.controllerExisted);
        EXPECT_TRUE(seen.blocked);
        EXPECT_EQ(switchedTo(device.postLog()), std::nullopt);

        device.advance(toggles::kRefreshDelay);
        EXPECT_TRUE(takesTouches(device));
        EXPECT_EQ(cc::moduleShowsSelected(device, kModule), true);
        EXPECT_FALSE(std::filesystem::exists(device.hostPath(prefs::kSettingsFile)));
    }
    std::filesystem::remove_all(root);
}

}  // namespace
