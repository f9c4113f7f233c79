// What the extension and alert tests look at: a process of the device entered
// for the whole test, its library settings, views by frame and the filters
// their layers carry.
#pragma once

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "tests/support/DeviceFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace theming_test {

class ProcessFixture : public testing_support::DeviceFixture {
protected:
    void enter(sim::Identity identity) {
        scope_.reset();
        process_ = &launch(std::move(identity));
        scope_ = std::make_unique<Process::Scope>(*process_);
    }
    void TearDown() override { scope_.reset(); }

    static umbranexi::Settings& settings() { return umbranexi::settings(); }
    static void switchDark(bool on) {
        host::distributedPost(on ? "com.harrowdel.umbrane.darkModeTurnedOn" : "com.harrowdel.umbrane.darkModeTurnedOff");
    }

    static id make(const char* className, CGRect frame = {{0, 0}, {100, 100}}) {
        id object = send<id>(send<id>(host::lookUpClass(className), sel("alloc")), sel("initWithFrame:"), frame);
        return host::autorelease(object);
    }
    static void layout(id view) { send<void>(view, sel("layoutSubviews")); }
    static id layer(id view) { return send<id>(view, sel("layer")); }
    static id get(id object, const char* getter) { return send<id>(object, sel(getter)); }
    static bool same(id a, id b) { return color::equal(a, b); }

    // The types of the filters on the view's layer, in order.
    static std::vector<std::string> filters(id view) {
        std::vector<std::string> out;
        for (id f : ns::items(get(layer(view), "filters"))) out.push_back(ns::utf8(get(f, "type")));
        return out;
    }
    static bool inverted(id view) { return filters(view) == std::vector<std::string>{"colorInvert"}; }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

}  // namespace theming_test
