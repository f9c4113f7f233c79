// A process with the system library loaded under chosen settings, entered for
// the whole test: host objects made and kept alive, layout passes, dark mode
// switched the way the controller switches it, and what the user would see
// (hidden, filters, colours) read back.
#pragma once

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/PropertyList.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/LocalCenter.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/support/DeviceFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class ThemingFixture : public DeviceFixture {
protected:
    // Writes `flags` as the system library's settings file, then launches
    // `identity` and runs the rest of the test inside it.
    void start(const plist::Dict& flags, sim::Identity identity = sim::identities::springBoard()) {
        writeSettings(flags);
        process_ = &launch(std::move(identity));
        scope_ = std::make_unique<Process::Scope>(*process_);
    }

    void TearDown() override {
        kept_.clear();
        scope_.reset();
    }

    // Leaves and ends the process, so that the next `start` begins afresh.
    void stop() {
        TearDown();
        device().terminate(*process_);
    }

    Process& process() { return *process_; }

    void writeSettings(const plist::Dict& flags) {
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(flags), device().hostPath(prefs::kSystemSettingsFile)));
    }
    // New settings, re-read by the library as when the settings pages save.
    void changeSettings(const plist::Dict& flags) {
        writeSettings(flags);
        host::darwinPost(names::kSettingsChanged);
    }

    // Dark mode on or off through the distributed notifications the
    // controller posts.
    void switchDarkMode(bool on) { host::distributedPost(on ? names::kDarkModeTurnedOn : names::kDarkModeTurnedOff); }

    id keep(id object) {
        kept_.emplace_back(object);
        return object;
    }
    // A new instance made with `initWithFrame:` (views) and kept.
    id view(const char* className, CGRect frame = {}) {
        Class cls = host::lookUpClass(className);
        EXPECT_NE(cls, nullptr) << className;
        return adopt(send<id>(send<id>(cls, sel("alloc")), sel("initWithFrame:"), frame));
    }
    // A new instance made with `init` and kept.
    id object(const char* className) {
        Class cls = host::lookUpClass(className);
        EXPECT_NE(cls, nullptr) << className;
        return adopt(send<id>(cls, sel("new")));
    }
    // `child` added to `parent` and stored in `parent`'s instance variable.
    id attach(id parent, const char* ivar, id child) {
        send<void>(parent, sel("addSubview:"), child);
        EXPECT_TRUE(host::setIvar(parent, ivar, child)) << ivar;
        return child;
    }

    static void layout(id view) { send<void>(view, sel("layoutSubviews")); }
    static bool hidden(id view) { return send<bool>(view, sel("isHidden")); }
    static double alpha(id view) { return send<double>(view, sel("alpha")); }
    static id layerOf(id view) { return send<id>(view, sel("layer")); }

    // The types of the view's layer filters, in order.
    static std::vector<std::string> filters(id view) {
        std::vector<std::string> types;
        for (id f : ns::items(send<id>(layerOf(view), sel("filters"))))
            types.push_back(ns::utf8(send<id>(f, sel("type"))));
        return types;
    }
    static color::RGBA rgba(id colour) { return color::components(colour); }
    static color::RGBA background(id view) { return rgba(send<id>(view, sel("backgroundColor"))); }

    std::size_t observers(const char* name) { return process_->localCenter().observerCount(name); }

private:
    id adopt(id object) {
        kept_.push_back(sim::Strong::adopt(object));
        return object;
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
    std::vector<sim::Strong> kept_;
};

// Settings flags written as a dictionary: {{"enabled", true}, {"pageDots", true}}.
inline plist::Dict flags(std::initializer_list<std::pair<const char*, bool>> values) {
    plist::Dict d;
    for (const auto& [key, value] : values) d.set(key, value);
    return d;
}

}  // namespace testing_support
