// Texts that were unreadable in dark mode, checked with the contrast report
// both ways a scene reaches dark mode: drawn light, then dark after the
// Control Center module switched (as the demo does), and drawn on a device
// that starts dark (as `render --mode dark` does), then light.
#include "cli/DeviceFolder.h"
#include "cli/Session.h"
#include "sim/render/Contrast.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct Case {
    const char* scene;
    const char* text;
};

// Every scene of the cases drawn in the starting mode, then in the other.
std::map<std::string, std::vector<render::ContrastEntry>> judge(sim::Device& device, bool startDark,
                                                                const std::vector<Case>& cases) {
    cli::setStartingMode(device, startDark);
    cli::Session session(device);
    render::PaintOptions options;
    options.scale = 1;
    std::set<std::string> names;
    for (const Case& c : cases) names.insert(c.scene);
    std::map<std::string, render::Picture> first;
    for (const std::string& name : names) first.emplace(name, session.picture(*scenes::find(name), options));
    session.toggle(cli::Via::Module);
    std::map<std::string, std::vector<render::ContrastEntry>> judged;
    for (auto& [name, picture] : first) {
        render::Picture second = session.picture(*scenes::find(name), options);
        judged[name] = startDark ? render::judgeScene(name, second.texts(), picture.texts())
                                 : render::judgeScene(name, picture.texts(), second.texts());
    }
    return judged;
}

void expectReadable(const std::map<std::string, std::vector<render::ContrastEntry>>& judged,
                    const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        int found = 0;
        for (const render::ContrastEntry& e : judged.at(c.scene)) {
            if (e.mode != render::Mode::Dark || e.text.text != c.text) continue;
            ++found;
            EXPECT_TRUE(e.meetsRule) << c.scene << " \"" << c.text << "\": " << render::hexColour(e.text.textColour)
                                     << " on " << render::hexColour(e.text.background) << ", " << e.text.ratio
                                     << " < " << e.required;
        }
        EXPECT_GT(found, 0) << c.scene << " \"" << c.text << "\" not drawn in dark mode";
    }
}

class ContrastSceneTest : public testing_support::DeviceFixture {};

TEST_F(ContrastSceneTest, OnceUnreadableTextsMeetTheRuleAfterASwitch) {
    const std::vector<Case> cases = {
        {"widget", "Cupertino"},             // the weather widget's labels under its inversion
        {"widget", "21°"},
        {"widget", "Now"},
        {"lock-screen", "Northern Lights"},  // the now-playing platter: a media controls panel
        {"lock-screen", "\u25C0\u25C0"},
        {"lock-screen", "MESSAGES"},         // dark vibrancy lightens the header band
        {"long-look", "MESSAGES"},           // the long look's header title styled like its date
        {"browser", "harbour.example.org"},  // the address field follows the bar
        {"music", "Northern Line"},          // the mini player: a kept controller over a bar material
        {"folder", "Mail"},                  // an open folder's icon labels on its dark substitute
        {"folder", "Reminders"},
        {"lock-screen", "9:30"},             // a platter's header band is a subtle tint, not an opaque one
        {"widget", "WEATHER"},
        {"settings", "TWEAKS"},              // dim grey headers and footers are lifted to read
        {"settings", "Respring to enact changes."},
        {"contact-card", "Design Studio"},
        {"app-store", "4+"},
        {"package-manager", "Weathervane"},  // a commercial package's own colours, lifted
        {"package-manager", "Live weather on the lock screen"},
        {"chrome", "harbour.example.org"},   // the address field's editor is inverted, its text not whitened first
    };
    expectReadable(judge(device(), false, cases), cases);
}

TEST_F(ContrastSceneTest, OnceUnreadableTextsMeetTheRuleOnADeviceStartingDark) {
    const std::vector<Case> cases = {
        {"music", "Northern Line"},  // the mini player's bar material darkens as bars do
        {"music", "\u25B6\u25B6"},
        {"phone", "Favorites"},      // so does the tab bar's
        {"phone", "Voicemail"},
    };
    expectReadable(judge(device(), true, cases), cases);
}

}  // namespace
