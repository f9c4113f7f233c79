// A device with the Settings application running and the settings bundle's
// root page open, driven the way a person drives it: taps on rows found by
// their labels, each gesture one event of the Settings process.
#pragma once

#include "common/Foundation.h"
#include "common/SettingsPaths.h"
#include "sim/device/Identities.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/preferences/PageText.h"
#include "sim/preferences/SettingsApp.h"
#include "tests/support/DeviceFixture.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pages_test {

namespace kit = sim::preferences;

// Test fixture that drives the Settings process by row labels. Each query first enters that
// process with a Process::Scope. Each gesture runs through act() as one piece of work in the
// Settings process.
class PagesFixture : public testing_support::DeviceFixture {
protected:
    // Launches Settings; `openRoot` then opens the bundle.
    void launchSettings() { settings_ = &launch(sim::identities::settingsApp()); }
    // Safe to call more than once. It launches Settings only on the first call, and a later call
    // opens the bundle again, which rebuilds the root page.
    void openRoot() {
        if (!settings_) launchSettings();
        // The assertion runs inside the Settings work, so a bundle that fails to open fails the
        // test there.
        act([] { ASSERT_NE(kit::openPreferenceBundle("UmbraneXIPrefs"), nullptr); });
    }

    // Every gesture goes through here, so it runs as one piece of work of the Settings process
    // rather than on the test's side.
    void act(const std::function<void()>& work) { settings_->run(work); }

    id top() {
        Process::Scope in(*settings_);
        return send<id>(kit::settingsNavigationController(), sel("topViewController"));
    }
    std::string topClass() {
        Process::Scope in(*settings_);
        return ns::classNameOf(top());
    }
    id presented() {
        Process::Scope in(*settings_);
        return send<id>(kit::settingsNavigationController(), sel("presentedViewController"));
    }

    // A label that is missing records a failure but returns an empty RowInfo, so the test keeps
    // running and reports the later expectations too.
    kit::RowInfo row(const std::string& label) {
        Process::Scope in(*settings_);
        std::optional<kit::RowInfo> found = kit::findRow(top(), label);
        if (!found) ADD_FAILURE() << "no row \"" << label << "\" on " << ns::classNameOf(top());
        return found.value_or(kit::RowInfo{});
    }
    std::vector<kit::BlockInfo> blocks() {
        Process::Scope in(*settings_);
        return kit::describePage(top());
    }
    // The labels of the rows of every container, block by block.
    std::vector<std::vector<std::string>> rowLabels() {
        std::vector<std::vector<std::string>> out;
        for (const kit::BlockInfo& b : blocks()) {
            if (b.header) continue;
            out.emplace_back();
            for (const kit::RowInfo& r : b.rows) out.back().push_back(r.label);
        }
        return out;
    }

    // The target is looked up before act, because row() enters the Settings process itself.
    void send0(const std::string& label, const char* selector) {
        id target = row(label).row;
        act([&] { send<void>(target, sel(selector)); });
    }
    void tap(const std::string& label) { send0(label, "tap"); }
    void toggle(const std::string& label) { send0(label, "toggle"); }
    void slide(const std::string& label, double value) {
        id target = row(label).row;
        act([&] { send<void>(target, sel("slideToValue:"), value); });
    }
    // Returns whatever the row's chooseColor: answers, so a colour it refuses shows up as false.
    bool chooseColor(const std::string& label, const std::string& text) {
        id target = row(label).row;
        bool ok = false;
        act([&] { ok = send<bool>(target, sel("chooseColor:"), ns::string(text)); });
        return ok;
    }

    plist::Dict file(const std::string& path) {
        return sim::readPropertyListFile(device().hostPath(path)).value_or(plist::Dict{});
    }
    void writeFile(const std::string& path, const plist::Dict& dict) {
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(dict), device().hostPath(path)));
    }
    // Reads the file again on each call, so the value reflects the disk at that moment. Pushing
    // onto a deque leaves earlier elements in place, so pointers handed out before stay usable for
    // the fixture's lifetime.
    const plist::Value* value(const std::string& path, const std::string& key) {
        files_.push_back(file(path));
        return files_.back().get(key);
    }

    Process* settings_ = nullptr;
    std::deque<plist::Dict> files_;  // keeps every value() pointer valid
};

}  // namespace pages_test
