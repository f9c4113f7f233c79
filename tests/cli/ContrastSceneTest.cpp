// Texts that were unreadable in dark mode, checked with the contrast report
// as the demo makes it: every scene drawn light, dark mode switched on with
// the Control Center module, the same scenes drawn again.
#include "cli/DeviceFolder.h"
#include "cli/Session.h"
#include "sim/render/Contrast.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class ContrastSceneTest : public testing_support::DeviceFixture {};

TEST_F(ContrastSceneTest, OnceUnreadableTextsMeetTheRule) {
    struct Case {
        const char* scene;
        const char* text;
    } cases[] = {
        {"widget", "Cupertino"},             // the weather widget's labels under its inversion
        {"widget", "21°"},
        {"widget", "Now"},
        {"lock-screen", "Northern Lights"},  // the now-playing platter: a media controls panel
        {"lock-screen", "\u25C0\u25C0"},
        {"lock-screen", "MESSAGES"},         // dark vibrancy lightens the header band
        {"browser", "harbour.example.org"},  // the address field follows the bar
        {"music", "Northern Line"},          // the mini player: a kept controller over a bar material
        {"folder", "Mail"},                  // an open folder's icon labels on its dark substitute
        {"folder", "Reminders"},
    };
    cli::setStartingMode(device(), false);
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    std::map<std::string, render::Picture> light;
    for (const Case& c : cases)
        if (!light.count(c.scene)) light.emplace(c.scene, session.picture(*scenes::find(c.scene), options));
    session.toggle(cli::Via::Module);
    std::map<std::string, std::vector<render::ContrastEntry>> judged;
    for (auto& [name, picture] : light)
        judged[name] = render::judgeScene(name, picture.texts(), session.picture(*scenes::find(name), options).texts());
    for (const Case& c : cases) {
        int found = 0;
        for (const render::ContrastEntry& e : judged[c.scene]) {
            if (e.mode != render::Mode::Dark || e.text.text != c.text) continue;
            ++found;
            EXPECT_TRUE(e.meetsRule) << c.scene << " \"" << c.text << "\": " << render::hexColour(e.text.textColour)
                                     << " on " << render::hexColour(e.text.background) << ", " << e.text.ratio
                                     << " < " << e.required;
        }
        EXPECT_GT(found, 0) << c.scene << " \"" << c.text << "\" not drawn in dark mode";
    }
}

}  // namespace
