/*
 * Tests the simulated UIKit controls and several small view classes. It covers target-action
 * dispatch by event mask, slider range clamping, button titles and colours per state, and
 * table-cell content and background views. It also covers private classes declared from a data
 * table, and images, visual effects and the main screen. Test targets are built at runtime with
 * ClassBuilder and write to the fixture's shared log, so the expectations compare log entries in
 * order.
 */
#include "sim/uikit/Control.h"
#include "sim/uikit/Image.h"
#include "sim/uikit/PrivateClasses.h"
#include "tests/uikit/UIKitFixture.h"

namespace {

using testing_support::UIKitFixture;
using Log = std::vector<std::string>;

class ControlsTest : public UIKitFixture {};

// Action that takes a sender; it logs both class names to show the control passes itself as the
// sender.
void tapped(id self, SEL, id sender) {
    UIKitFixture::log().push_back(ns::classNameOf(self) + " tapped by " + ns::classNameOf(sender));
}
// Action with no sender argument, to show a selector without one is still dispatched.
void plain(id, SEL) { UIKitFixture::log().push_back("plain"); }

TEST_F(ControlsTest, ActionsReachTheirTargetsByEvent) {
    // The Target class is registered in the runtime of the test's process.
    sim::ClassBuilder<>(process_->runtime(), "Target", "NSObject").method("tapped:", &tapped).method("plain", &plain);
    // Held strongly so the button survives the pool drains later in this test.
    sim::Strong held = send<id>(host::lookUpClass("UIButton"), sel("buttonWithType:"), 1L);
    id button = held.get();
    sim::Strong target = host::make("Target");
    send<void>(button, sel("addTarget:action:forControlEvents:"), target.get(), sel("tapped:"),
               static_cast<unsigned long>(sim::kEventTouchUpInside));
    // plain is registered for either of two events, ValueChanged or TouchUpInside.
    send<void>(button, sel("addTarget:action:forControlEvents:"), target.get(), sel("plain"),
               static_cast<unsigned long>(sim::kEventValueChanged | sim::kEventTouchUpInside));
    send<void>(button, sel("sendActionsForControlEvents:"), static_cast<unsigned long>(sim::kEventTouchUpInside));
    // Actions fire in the order they were registered.
    EXPECT_EQ(log(), (Log{"Target tapped by UIButton", "plain"}));

    log().clear();
    // This removes plain only for TouchUpInside and leaves it registered for ValueChanged. The
    // combined send below therefore still reaches each action exactly once.
    send<void>(button, sel("removeTarget:action:forControlEvents:"), target.get(), sel("plain"),
               static_cast<unsigned long>(sim::kEventTouchUpInside));
    send<void>(button, sel("sendActionsForControlEvents:"),
               static_cast<unsigned long>(sim::kEventTouchUpInside | sim::kEventValueChanged));
    EXPECT_EQ(log(), (Log{"Target tapped by UIButton", "plain"}));

    // Targets are not retained: a freed target hears nothing.
    log().clear();
    // Dropping the only strong reference and draining the pool frees the target. The button must
    // neither keep it alive nor message it afterwards.
    target = nullptr;
    process_->drainPool();
    // kEventAllEvents would match every registration that remains.
    send<void>(button, sel("sendActionsForControlEvents:"), static_cast<unsigned long>(sim::kEventAllEvents));
    EXPECT_TRUE(log().empty());
}

// A slider's value stays in its range, whichever end moves.
TEST_F(ControlsTest, SliderKeepsItsValueInRange) {
    id slider = host::make("UISlider");
    auto value = [&] { return send<float>(slider, sel("value")); };
    // With the default range, 2 is clamped to 1.
    send<void>(slider, sel("setValue:"), 2.0f);
    EXPECT_EQ(value(), 1.0f);
    send<void>(slider, sel("setMaximumValue:"), 50.0f);
    send<void>(slider, sel("setValue:animated:"), 20.0f, true);
    EXPECT_EQ(value(), 20.0f);
    // Lowering the maximum below the current value pulls the value down, from 20 to 10.
    send<void>(slider, sel("setMaximumValue:"), 10.0f);
    EXPECT_EQ(value(), 10.0f);
    // Raising the minimum above the maximum of 10 pushes the maximum up to 12, and the value
    // follows.
    send<void>(slider, sel("setMinimumValue:"), 12.0f);
    EXPECT_EQ(send<float>(slider, sel("maximumValue")), 12.0f);
    EXPECT_EQ(value(), 12.0f);
    // -5 is clamped up to the minimum, 12.
    send<void>(slider, sel("setValue:"), -5.0f);
    EXPECT_EQ(value(), 12.0f);
}

TEST_F(ControlsTest, ButtonShowsTheTitleOfItsState) {
    id button = send<id>(host::lookUpClass("UIButton"), sel("buttonWithType:"), static_cast<long>(sim::kButtonSystem));
    id label = send<id>(button, sel("titleLabel"));
    // The title label is the object stored in _titleView and is already a subview of the button.
    EXPECT_EQ(host::ivar(button, "_titleView"), label);
    EXPECT_EQ(send<id>(label, sel("superview")), button);
    send<void>(button, sel("setTitle:forState:"), ns::string("Off"), static_cast<unsigned long>(sim::kStateNormal));
    send<void>(button, sel("setTitle:forState:"), ns::string("On"), static_cast<unsigned long>(sim::kStateSelected));
    EXPECT_EQ(ns::utf8(send<id>(label, sel("text"))), "Off");
    // Once the button is selected, it shows the title for the selected state.
    send<void>(button, sel("setSelected:"), true);
    EXPECT_EQ(ns::utf8(send<id>(label, sel("text"))), "On");
    send<void>(button, sel("setEnabled:"), false);  // no disabled title: the normal one
    EXPECT_EQ(ns::utf8(send<id>(label, sel("text"))), "Off");

    // A system button's title follows its tint until it gets a title colour.
    id red = color::rgba(1, 0, 0, 1);
    // With no title colour set, the label takes the tint itself. After a normal-state title colour
    // is set, later tint changes no longer reach the label.
    send<void>(button, sel("setTintColor:"), red);
    EXPECT_EQ(send<id>(label, sel("textColor")), red);
    send<void>(button, sel("setTitleColor:forState:"), color::black(), static_cast<unsigned long>(sim::kStateNormal));
    send<void>(button, sel("setTintColor:"), color::whiteColor());
    EXPECT_EQ(send<id>(label, sel("textColor")), color::black());
}

TEST_F(ControlsTest, CellsBuildTheirContentView) {
    // Builds a cell with alloc and initWithStyle:reuseIdentifier:, then autoreleases it because
    // init returns an owned object.
    auto cell = [](long style) {
        id c = send<id>(host::lookUpClass("UITableViewCell"), sel("alloc"));
        return host::autorelease(send<id>(c, sel("initWithStyle:reuseIdentifier:"), style, ns::string("cell")));
    };
    // Style 0 has no detail label; style 3 has one.
    id plainCell = cell(0), subtitle = cell(3);
    id content = send<id>(plainCell, sel("contentView"));
    EXPECT_EQ(ns::classNameOf(content), "UITableViewCellContentView");
    EXPECT_EQ(send<id>(send<id>(plainCell, sel("textLabel")), sel("superview")), content);
    EXPECT_EQ(host::ivar(plainCell, "_textLabel"), send<id>(plainCell, sel("textLabel")));
    EXPECT_EQ(send<id>(plainCell, sel("detailTextLabel")), nullptr);
    EXPECT_NE(send<id>(subtitle, sel("detailTextLabel")), nullptr);
    // A cell made with plain init also gets a content view.
    EXPECT_NE(send<id>(host::make("UITableViewCell"), sel("contentView")), nullptr);

    // Background views go behind the content and replace each other; the
    // selected background shows only while the cell is selected.
    id separator = host::ivar(plainCell, "_separatorView");
    EXPECT_EQ(ns::classNameOf(separator), "_UITableViewCellSeparatorView");
    id first = view(), second = view(), selected = view();
    // first is set and then replaced by second, so first must leave the cell. selected is set in
    // between but stays hidden until the cell is selected.
    send<void>(plainCell, sel("setBackgroundView:"), first);
    send<void>(plainCell, sel("setSelectedBackgroundView:"), selected);
    send<void>(plainCell, sel("setBackgroundView:"), second);
    // Expected order, back to front: background, content, then the separator on top.
    EXPECT_EQ(ns::items(send<id>(plainCell, sel("subviews"))), (std::vector<id>{second, content, separator}));
    send<void>(plainCell, sel("setSelected:"), true);
    // Selecting the cell puts the selected background between the background and the content.
    EXPECT_EQ(ns::items(send<id>(plainCell, sel("subviews"))), (std::vector<id>{second, selected, content, separator}));
    EXPECT_EQ(send<id>(first, sel("superview")), nullptr);
}

TEST_F(ControlsTest, PrivateClassesDeclaredAsData) {
    // One entry declares the class with its superclass and ivars. Object properties get accessors
    // backed by an underscored ivar. bools and doubles get getter/setter pairs, and integerIvars
    // adds integer variables.
    const sim::PrivateClass table[] = {
        {.name = "SBDockView", .superclass = "UIView", .ivars = {"_backgroundView", "_highlightView"},
         .objects = {"backgroundView"}, .bools = {"isDimmed"}, .doubles = {"dockHeight"}, .integerIvars = {"_options"}},
    };
    sim::declare(process_->runtime(), table);
    // Declaring a name that already exists returns the existing class.
    EXPECT_EQ(sim::declare(process_->runtime(), "SBDockView", "UIView"), host::lookUpClass("SBDockView"));
    id dock = view("SBDockView");
    id background = view(), highlight = view();
    send<void>(dock, sel("setBackgroundView:"), background);
    EXPECT_EQ(host::ivar(dock, "_backgroundView"), background);  // the property's own variable
    EXPECT_TRUE(host::setIvar(dock, "_highlightView", highlight));
    EXPECT_EQ(host::ivar(dock, "_highlightView"), highlight);
    send<void>(dock, sel("setIsDimmed:"), true);
    send<void>(dock, sel("setDockHeight:"), 96.0);
    EXPECT_TRUE(send<bool>(dock, sel("isDimmed")));
    EXPECT_EQ(send<double>(dock, sel("dockHeight")), 96.0);
    EXPECT_TRUE(host::setIntegerIvar(dock, "_options", 16));
    EXPECT_EQ(host::integerIvar(dock, "_options"), 16);
    send<void>(dock, sel("setAlpha:"), 0.5);  // still a view
    EXPECT_EQ(send<double>(dock, sel("alpha")), 0.5);
}

TEST_F(ControlsTest, ImagesEffectsAndScreen) {
    id image = send<id>(host::lookUpClass("UIImage"), sel("imageNamed:"), ns::string("Glyph"));
    // Asking for another rendering mode gives a new image with the same name. Asking again for the
    // mode it already has returns the receiver.
    id tmpl = send<id>(image, sel("imageWithRenderingMode:"), static_cast<long>(sim::kRenderingAlwaysTemplate));
    EXPECT_NE(tmpl, image);
    EXPECT_EQ(send<long>(tmpl, sel("renderingMode")), sim::kRenderingAlwaysTemplate);
    EXPECT_EQ(ns::utf8(send<id>(tmpl, sel("name"))), "Glyph");
    EXPECT_EQ(send<id>(tmpl, sel("imageWithRenderingMode:"), static_cast<long>(sim::kRenderingAlwaysTemplate)), tmpl);
    id imageView = send<id>(send<id>(host::lookUpClass("UIImageView"), sel("alloc")), sel("initWithImage:"), image);
    // initWithImage: sizes the view's frame to the image.
    EXPECT_EQ(send<CGRect>(imageView, sel("frame")).size, send<CGSize>(image, sel("size")));
    EXPECT_EQ(send<id>(imageView, sel("image")), image);
    host::release(imageView);

    id blur = send<id>(host::lookUpClass("UIBlurEffect"), sel("effectWithStyle:"), 2L);
    // The blur style is stored in the _style ivar.
    EXPECT_EQ(host::integerIvar(blur, "_style"), 2);
    id vibrancy = send<id>(host::lookUpClass("UIVibrancyEffect"), sel("effectForBlurEffect:"), blur);
    EXPECT_EQ(send<id>(vibrancy, sel("blurEffect")), blur);
    id effectView = send<id>(send<id>(host::lookUpClass("UIVisualEffectView"), sel("alloc")), sel("initWithEffect:"), vibrancy);
    EXPECT_EQ(send<id>(effectView, sel("effect")), vibrancy);
    id content = send<id>(effectView, sel("contentView"));
    // The effect view's only subview is its content view. A layout pass stretches it to the effect
    // view's bounds, so an 80 by 40 frame gives content at 0, 0, 80, 40.
    EXPECT_EQ(ns::items(send<id>(effectView, sel("subviews"))), std::vector<id>{content});
    send<void>(effectView, sel("setFrame:"), CGRectMake(0, 0, 80, 40));
    send<void>(effectView, sel("layoutIfNeeded"));
    EXPECT_EQ(send<CGRect>(content, sel("frame")), CGRectMake(0, 0, 80, 40));
    host::release(effectView);

    // The screen size comes from the simulated device. mainScreen is one shared object, and a new
    // window takes the screen bounds as its frame.
    device().setScreenSize({414, 736});
    id screen = send<id>(host::lookUpClass("UIScreen"), sel("mainScreen"));
    EXPECT_EQ(send<id>(host::lookUpClass("UIScreen"), sel("mainScreen")), screen);
    EXPECT_EQ(send<CGRect>(screen, sel("bounds")), CGRectMake(0, 0, 414, 736));
    EXPECT_EQ(send<CGRect>(host::make("UIWindow"), sel("frame")), CGRectMake(0, 0, 414, 736));
}

}  // namespace
