// SpringBoard (or a widget) with the system library loaded, a chosen blur
// profile and system settings, and small readers for material views and
// their two backdrops.
#pragma once

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/uikit/BackdropView.h"
#include "system/Settings.h"
#include "tests/support/DeviceFixture.h"

#include <memory>
#include <string>

namespace backdrops_test {

inline std::string profilePath(const std::string& name) {
    return std::string(prefs::kBlurProfilesDirectory) + name + prefs::kProfileExtension;
}

class BlurFixture : public testing_support::DeviceFixture {
protected:
    ~BlurFixture() override { leave(); }

    void write(const std::string& devicePath, const plist::Dict& dict) {
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(dict), device().hostPath(devicePath)));
    }
    // Selects blur profile `name` (written when `profile` is given) and
    // writes the system settings file, before the process starts.
    void prepare(const plist::Dict& systemSettings, const std::string& name = "Test",
                 const std::optional<plist::Dict>& profile = std::nullopt) {
        write(prefs::kSystemSettingsFile, systemSettings);
        plist::Dict selection;
        selection.set(prefs::key::kCurrentProfile, name);
        write(prefs::kProfileSelectionFile, selection);
        if (profile) write(profilePath(name), *profile);
    }

    // Launches the process and runs the rest of the test inside it.
    Process& enter(sim::Identity identity = sim::identities::springBoard()) {
        leave();
        process_ = &launch(std::move(identity));
        scope_ = std::make_unique<Process::Scope>(*process_);
        return *process_;
    }
    void leave() {
        if (!scope_) return;
        kept_.clear();
        process_->drainPool();
        scope_.reset();
    }

    umbranexi::Settings& settings() { return umbranexi::settings(); }

    // A material view with the given options, kept alive for the test.
    id material(unsigned long options = 4) {
        id m = send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), options);
        kept_.emplace_back(m);
        return m;
    }
    static void set(id object, const char* setter, bool value) { send<void>(object, sel(setter), value); }
    static void setDarkMode(id m, bool on) { send<void>(m, sel("setDarkModeEnabled:"), on); }

    static id substitute(id m) { return send<id>(m, sel("substitutedBackdropView")); }
    static id own(id m) { return host::ivar(m, "_backdropView"); }
    static bool hidden(id view) { return send<bool>(view, sel("isHidden")); }
    static double cornerRadius(id view) { return send<double>(send<id>(view, sel("layer")), sel("cornerRadius")); }
    static color::RGBA background(id view) { return color::components(send<id>(view, sel("backgroundColor"))); }
    // The settings values a substitute shows; fails the test when it shows none.
    static sim::BackdropValues shown(id backdrop) {
        const sim::BackdropValues* v = sim::appliedBackdropValues(backdrop);
        EXPECT_NE(v, nullptr);
        return v ? *v : sim::BackdropValues{};
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
    std::vector<sim::Strong> kept_;
};

}  // namespace backdrops_test
