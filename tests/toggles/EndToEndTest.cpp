#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/controlcenter/ControlCenter.h"
#include "sim/switchpanel/SwitchPanel.h"
#include "system/Settings.h"
#include "tests/toggles/TogglesFixture.h"
#include "toggles/UmbraneToggle.h"

namespace {

using testing_support::Heard;
namespace cc = sim::controlcenter;

constexpr const char* kModule = loader::kUmbraneModule;
constexpr const char* kSwitch = loader::kUmbraneSwitch;

// One device: SpringBoard with the system library and Control Center, a
// widget extension with the system library, and an application listening
// for the application library's notifications.
class EndToEndTest : public testing_support::TogglesFixture {
protected:
    EndToEndTest()
        : springBoard_(launch(sim::identities::springBoard())),
          widget_(launch(sim::identities::weatherWidget())),
          application_(launchObservingApplication()) {}

    bool darkIn(Process& p) {
        Process::Scope in(p);
        return umbranexi::settings().darkModeEnabled;
    }
    // Control Center comes on screen afresh, so the module reads its state.
    std::optional<bool> moduleShownAfterOpening() {
        springBoard_.run([] {
            cc::dismiss();
            cc::present();
        });
        return cc::moduleShowsSelected(device(), kModule);
    }
    // The module is tapped and its refresh falls due.
    void tapAndWait() {
        ASSERT_TRUE(cc::tapModule(device(), kModule));
        device().advance(toggles::kRefreshDelay);
    }

    Process& springBoard_;
    Process& widget_;
    Process& application_;
};

// The state the module reads back is the one the tap switched to, so the
// module can switch dark mode off and on again.
TEST_F(EndToEndTest, TheModuleSwitchesEveryProcessAndShowsTheStateItSwitchedTo) {
    EXPECT_EQ(moduleShownAfterOpening(), true);

    tapAndWait();
    EXPECT_FALSE(darkIn(springBoard_));
    EXPECT_FALSE(darkIn(widget_));
    EXPECT_EQ(cc::moduleShowsSelected(device(), kModule), false);
    EXPECT_EQ(storedBool(prefs::kSettingsFile), false);
    EXPECT_EQ(storedBool(prefs::kSystemSettingsFile), false);

    tapAndWait();
    EXPECT_TRUE(darkIn(springBoard_));
    EXPECT_TRUE(darkIn(widget_));
    EXPECT_EQ(cc::moduleShowsSelected(device(), kModule), true);
    EXPECT_EQ(storedBool(prefs::kSettingsFile), true);

    // An application re-reading the settings file when told finds the new state.
    EXPECT_EQ(heardBy(application_), (std::vector<Heard>{{"com.harrowdel.UmbraneXI.disable", false},
                                                         {"com.harrowdel.UmbraneXI.enable", true}}));
}

TEST_F(EndToEndTest, TheSwitchSwitchesEveryProcessAndLeavesEclipseAlone) {
    ASSERT_TRUE(sim::switchpanel::flip(device(), kSwitch));
    EXPECT_FALSE(darkIn(springBoard_));
    EXPECT_FALSE(darkIn(widget_));
    EXPECT_EQ(moduleShownAfterOpening(), false);

    ASSERT_TRUE(sim::switchpanel::flip(device(), kSwitch));
    EXPECT_TRUE(darkIn(springBoard_));
    EXPECT_TRUE(darkIn(widget_));
    EXPECT_EQ(moduleShownAfterOpening(), true);

    EXPECT_EQ(heardBy(application_), (std::vector<Heard>{{"com.harrowdel.UmbraneXI.disable", false},
                                                         {"com.harrowdel.UmbraneXI.enable", true}}));
    EXPECT_FALSE(exists(prefs::kEclipseSettingsFile));
}

}  // namespace
