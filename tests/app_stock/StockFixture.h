// A stock application launched with the application library, its status bar
// window listening first (so the library's dark flag follows every switch
// before the other listeners restyle), and the looks the rows produce read back.
#pragma once

#include "applications/AppViews.h"
#include "sim/apps/StockApps.h"
#include "sim/uikit/PrivateClasses.h"
#include "tests/support/AppFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace stock_test {

class StockFixture : public testing_support::AppFixture {
protected:
    // Launches `app` (ending the one before) in dark or light mode.
    void open(const sim::apps::StockApp& app, bool dark, plist::Dict settings = {}) {
        if (running_) stop();
        launchApp(sim::apps::identityOf(app), dark, std::move(settings));
        running_ = true;
        layout(view("UIStatusBarWindow", {{0, 0}, {375, 20}}));
    }

    // Gives the application named classes of its own before it launches, for
    // views other applications own: `{"CKGradientView", "UIView"}`.
    void addClasses(const sim::apps::StockApp& app, std::vector<sim::PrivateClass> classes) {
        std::string bundle = app.bundleIdentifier;
        device().addFramework({"test classes", [bundle](const sim::Device&, const sim::Identity& i) {
                                   return i.bundleIdentifier == bundle;
                               },
                               [classes](sim::Runtime& rt) { sim::declare(rt, classes); }, nullptr});
    }

    id controller(const char* className) {
        id c = object(className);
        send<id>(c, sel("view"));
        return c;
    }
    static id viewOf(id controller) { return send<id>(controller, sel("view")); }
    static void didLayout(id controller) { send<void>(controller, sel("viewDidLayoutSubviews")); }

    static std::vector<std::string> layerFilters(id layer) {
        std::vector<std::string> types;
        for (id f : ns::items(send<id>(layer, sel("filters")))) types.push_back(ns::utf8(send<id>(f, sel("type"))));
        return types;
    }
    static bool inverted(id layer) { return layerFilters(layer) == std::vector<std::string>{"colorInvert"}; }
    static bool clearOfFilters(id layer) { return layerFilters(layer).empty(); }

    static id primary() { return umbraneapps::colours::primary(); }
    static id secondary() { return umbraneapps::colours::secondary(); }
    static id backgroundOf(id view) { return send<id>(view, sel("backgroundColor")); }
    static bool same(id a, id b) { return color::equal(a, b); }
    static bool dark() { return umbraneapps::views::dark(); }

private:
    bool running_ = false;
};

}  // namespace stock_test
