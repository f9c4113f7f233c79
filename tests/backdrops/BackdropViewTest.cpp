/*
 * Exercises the simulated backdrop view. An incremental transition wraps the current and target
 * settings in a combiner whose values reach the view only when
 * computeAndApplySettingsForTransition runs. Material views own a backdrop subview that follows
 * their frame. The fixture enters a chosen process and keeps created views in strong references.
 * TearDown releases those views, drains the pool and leaves the scope, so a test can call it
 * itself to switch processes.
 */
#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/uikit/BackdropView.h"
#include "tests/support/DeviceFixture.h"

namespace {

class BackdropViewTest : public testing_support::DeviceFixture {
protected:
    void enter(sim::Identity identity) {
        process_ = &launch(std::move(identity));
        scope_ = std::make_unique<Process::Scope>(*process_);
    }
    void TearDown() override {
        // References are cleared first so the views are released before the pool drains and the
        // scope ends.
        kept_.clear();
        if (process_) process_->drainPool();
        scope_.reset();
    }
    id keep(id object) {
        // The object from alloc/init is stored in kept_ until TearDown, which keeps it alive for
        // the whole test.
        kept_.push_back(sim::Strong::adopt(object));
        return object;
    }
    id backdropWithStyle(long style) {
        return keep(send<id>(send<id>(host::lookUpClass("_UIBackdropView"), sel("alloc")), sel("initWithStyle:"), style));
    }
    static id settingsForStyle(long style) {
        return send<id>(host::lookUpClass("_UIBackdropViewSettings"), sel("settingsForStyle:"), style);
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
    std::vector<sim::Strong> kept_;
};

TEST_F(BackdropViewTest, IncrementalTransitionShowsNothingUntilComputedAndApplied) {
    enter(sim::identities::springBoard());
    id view = backdropWithStyle(0);
    id light = host::ivar(view, "_outputSettings");
    // Snapshot of the applied values, so the test can show the incremental transition by itself
    // applies nothing.
    const sim::BackdropValues before = *sim::appliedBackdropValues(view);
    id dark = settingsForStyle(1);

    send<void>(view, sel("transitionIncrementallyToSettings:weighting:"), dark, 0.25);
    id combiner = host::ivar(view, "_outputSettings");
    ASSERT_EQ(ns::classNameOf(combiner), "_UIBackdropViewSettingsCombiner");
    EXPECT_EQ(send<id>(combiner, sel("inputSettingsA")), light);
    EXPECT_EQ(send<id>(combiner, sel("inputSettingsB")), dark);
    EXPECT_EQ(*sim::appliedBackdropValues(view), before);

    send<void>(view, sel("computeAndApplySettingsForTransition"));
    EXPECT_EQ(*sim::appliedBackdropValues(view),
              sim::blendBackdropValues(*sim::backdropValues(light), *sim::backdropValues(dark), 0.25));
    EXPECT_EQ(send<id>(view, sel("inputSettings")), light);  // the input stays what the view was given

    // A plain transition replaces the combiner with the target settings and applies them at once.
    send<void>(view, sel("transitionToSettings:"), dark);
    EXPECT_EQ(host::ivar(view, "_outputSettings"), dark);
    EXPECT_EQ(*sim::appliedBackdropValues(view), *sim::backdropValues(dark));
}

TEST_F(BackdropViewTest, MaterialViewsOwnABackdropByTheirOptionsInSpringBoardAndWidgetsOnly) {
    enter(sim::identities::springBoard());
    id material = send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), 16UL);
    EXPECT_EQ(host::integerIvar(material, "_options"), 16);
    id own = host::ivar(material, "_backdropView");
    ASSERT_TRUE(own);
    EXPECT_EQ(send<id>(own, sel("superview")), material);
    // Options 16 give the material's own backdrop style 1, and that backdrop is the material's
    // subview.
    EXPECT_EQ(send<long>(own, sel("style")), 1);

    send<void>(material, sel("setFrame:"), CGRectMake(0, 0, 300, 120));
    send<void>(material, sel("layoutIfNeeded"));
    EXPECT_EQ(send<CGRect>(own, sel("frame")), CGRectMake(0, 0, 300, 120));
    // TearDown is called mid-test to leave SpringBoard before entering the other processes; the
    // loop does the same after each case.
    TearDown();

    struct Case {
        sim::Identity identity;
        bool hasMaterials;
    };
    for (const auto& c : {Case{sim::identities::remindersWidget(), true}, Case{sim::identities::settingsApp(), false}}) {
        enter(c.identity);
        // The material class exists in the widget process but not in the Settings application.
        EXPECT_EQ(host::lookUpClass("MTMaterialView") != nullptr, c.hasMaterials) << c.identity.name;
        TearDown();
    }
}

}  // namespace
