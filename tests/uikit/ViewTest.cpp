/*
 * Tests UIView behaviour in the simulated UIKit. It covers subview order mirrored in the layer
 * tree, the order of lifecycle callbacks, tint inheritance, properties passed on to the layer, the
 * layerClass hook, constraint-based layout, and ownership of subviews. RecordingView, from the
 * fixture, logs each callback as "<tag>:<selector>", so the tests compare exact call sequences.
 */
#include "sim/uikit/Layout.h"
#include "sim/uikit/View.h"
#include "sim/uikit/Window.h"
#include "tests/uikit/UIKitFixture.h"

namespace {

using testing_support::UIKitFixture;
using Log = std::vector<std::string>;

class ViewTest : public UIKitFixture {};

std::vector<id> subviews(id v) { return ns::items(send<id>(v, sel("subviews"))); }
std::vector<id> sublayers(id v) { return ns::items(send<id>(send<id>(v, sel("layer")), sel("sublayers"))); }
id layerOf(id v) { return send<id>(v, sel("layer")); }

TEST_F(ViewTest, SubviewOrderAndTheLayersFollowIt) {
    id parent = view();
    id a = view(), b = view(), c = view();
    send<void>(parent, sel("addSubview:"), a);
    send<void>(parent, sel("addSubview:"), c);
    // Index 1 puts b between a and c.
    send<void>(parent, sel("insertSubview:atIndex:"), b, 1L);
    EXPECT_EQ(subviews(parent), (std::vector<id>{a, b, c}));
    send<void>(parent, sel("bringSubviewToFront:"), a);
    EXPECT_EQ(subviews(parent), (std::vector<id>{b, c, a}));
    send<void>(parent, sel("sendSubviewToBack:"), c);
    EXPECT_EQ(subviews(parent), (std::vector<id>{c, b, a}));
    // The layers follow the same order as the subviews.
    EXPECT_EQ(sublayers(parent), (std::vector<id>{layerOf(c), layerOf(b), layerOf(a)}));
    send<void>(parent, sel("insertSubview:aboveSubview:"), c, a);
    EXPECT_EQ(subviews(parent), (std::vector<id>{b, a, c}));
    send<void>(parent, sel("insertSubview:belowSubview:"), c, b);
    EXPECT_EQ(subviews(parent), (std::vector<id>{c, b, a}));

    // A layer added on its own stays where it was put among the views' layers.
    id extra = host::make("CALayer");
    // extra goes in at index 1, between the layers of c and b.
    send<void>(layerOf(parent), sel("insertSublayer:atIndex:"), extra, 1u);
    send<void>(b, sel("removeFromSuperview"));
    EXPECT_EQ(subviews(parent), (std::vector<id>{c, a}));
    EXPECT_EQ(send<id>(b, sel("superview")), nullptr);
    // After b leaves, extra still sits between the layers of c and a.
    EXPECT_EQ(sublayers(parent), (std::vector<id>{layerOf(c), extra, layerOf(a)}));

    // Moving a view to another parent takes it out of the first.
    id other = view();
    send<void>(other, sel("addSubview:"), a);
    EXPECT_EQ(subviews(parent), std::vector<id>{c});
    EXPECT_EQ(send<id>(a, sel("superview")), other);
    send<void>(a, sel("addSubview:"), a);  // refused
    EXPECT_TRUE(subviews(a).empty());
}

TEST_F(ViewTest, LifecycleMessagesArriveInOrder) {
    id window = host::make("UIWindow");
    id parent = recorder(1), child = recorder(2), grandchild = recorder(3);
    send<void>(child, sel("addSubview:"), grandchild);
    // With no window involved, only superview callbacks are sent, and the parent's didAddSubview
    // comes after them.
    EXPECT_EQ(log(), (Log{"3:willMoveToSuperview:", "3:didMoveToSuperview", "2:didAddSubview:"}));

    send<void>(window, sel("addSubview:"), parent);
    log().clear();
    send<void>(parent, sel("addSubview:"), child);
    // Window callbacks run down the whole moved subtree, with all the wills before all the dids.
    // They are nested inside the child's superview callbacks, and the parent's didAddSubview comes
    // last.
    EXPECT_EQ(log(), (Log{"2:willMoveToSuperview:", "2:willMoveToWindow:", "3:willMoveToWindow:", "2:didMoveToWindow",
                          "3:didMoveToWindow", "2:didMoveToSuperview", "1:didAddSubview:"}));
    EXPECT_EQ(send<id>(grandchild, sel("window")), window);

    log().clear();
    send<void>(child, sel("removeFromSuperview"));
    // Removal starts with the parent's willRemoveSubview and ends with the child's
    // didMoveToSuperview; no parent callback follows it.
    EXPECT_EQ(log(), (Log{"1:willRemoveSubview:", "2:willMoveToSuperview:", "2:willMoveToWindow:",
                          "3:willMoveToWindow:", "2:didMoveToWindow", "3:didMoveToWindow", "2:didMoveToSuperview"}));
    EXPECT_EQ(send<id>(grandchild, sel("window")), nullptr);

    log().clear();
    send<void>(child, sel("removeFromSuperview"));  // no superview: nothing happens
    EXPECT_TRUE(log().empty());
}

TEST_F(ViewTest, TintIsInheritedUntilAViewHasItsOwn) {
    id root = recorder(1), middle = recorder(2), leaf = recorder(3), own = recorder(4);
    send<void>(root, sel("addSubview:"), middle);
    send<void>(middle, sel("addSubview:"), leaf);
    send<void>(middle, sel("addSubview:"), own);
    id systemBlue = send<id>(host::lookUpClass("UIColor"), sel("systemBlueColor"));
    // With no tint set anywhere, a view inherits systemBlue.
    EXPECT_EQ(send<id>(leaf, sel("tintColor")), systemBlue);

    id red = color::rgba(1, 0, 0, 1), green = color::rgba(0, 1, 0, 1);
    send<void>(own, sel("setTintColor:"), green);
    log().clear();
    // root's new tint reaches leaf through middle, while own keeps its green.
    send<void>(root, sel("setTintColor:"), red);
    EXPECT_EQ(send<id>(leaf, sel("tintColor")), red);
    EXPECT_EQ(send<id>(own, sel("tintColor")), green);
    EXPECT_EQ(sim::effectiveTintColor(leaf), red);
    // Views that keep their own tint are not told it changed.
    EXPECT_EQ(log(), (Log{"1:tintColorDidChange", "2:tintColorDidChange", "3:tintColorDidChange"}));

    // Once detached from root, leaf falls back to systemBlue.
    send<void>(middle, sel("removeFromSuperview"));
    EXPECT_EQ(send<id>(leaf, sel("tintColor")), systemBlue);
}

TEST_F(ViewTest, PropertiesReachTheLayer) {
    id v = view("UIView", CGRectMake(10, 20, 100, 50));
    // Cast to LayerObject so the test can read the layer's stored fields directly.
    auto* l = static_cast<sim::LayerObject*>(layerOf(v));
    EXPECT_EQ(l->frame, CGRectMake(10, 20, 100, 50));
    // The layer's delegate is the view that owns it.
    EXPECT_EQ(l->delegate.get(), v);
    send<void>(v, sel("setBackgroundColor:"), color::white(1, 0.5));
    send<void>(v, sel("setAlpha:"), 0.25);
    send<void>(v, sel("setHidden:"), true);
    send<void>(v, sel("setClipsToBounds:"), true);
    send<void>(v, sel("_setContinuousCornerRadius:"), 12.3);
    // Moving the center keeps the size, so center 100, 100 with size 100 by 50 gives origin 50,
    // 75.
    send<void>(v, sel("setCenter:"), CGPoint{100, 100});
    EXPECT_TRUE(color::equal(color::fromCGColor(l->backgroundColor), color::white(1, 0.5)));
    EXPECT_EQ(l->opacity, 0.25f);
    EXPECT_TRUE(l->hidden);
    EXPECT_TRUE(l->masksToBounds);
    EXPECT_EQ(send<double>(v, sel("_continuousCornerRadius")), 12.3);
    EXPECT_EQ(l->cornerRadius, 12.3);
    EXPECT_EQ(send<CGRect>(v, sel("frame")), CGRectMake(50, 75, 100, 50));
    EXPECT_EQ(send<CGRect>(v, sel("bounds")), CGRectMake(0, 0, 100, 50));
    send<void>(v, sel("setBackgroundColor:"), static_cast<id>(nullptr));
    // Setting a nil background clears the layer's colour.
    EXPECT_EQ(l->backgroundColor.get(), nullptr);
}

TEST_F(ViewTest, LayerClassDecidesTheLayer) {
    // The class method returns the CAShapeLayer class as an object, and the view makes its layer
    // from it.
    auto shapeLayer = [](id, SEL) -> id { return host::asObject(host::lookUpClass("CAShapeLayer")); };
    sim::ClassBuilder<>(process_->runtime(), "ShapeView", "UIView").classMethod("layerClass", +shapeLayer);
    EXPECT_EQ(ns::classNameOf(layerOf(view("ShapeView"))), "CAShapeLayer");
    EXPECT_EQ(ns::classNameOf(layerOf(host::make("UIView"))), "CALayer");
}

// Builds an equal-relation constraint: item.attribute = to.toAttribute × multiplier + constant.
// constant comes before multiplier here so that multiplier can default to 1.
id pin(id item, long attribute, id to, long toAttribute, double constant, double multiplier = 1) {
    return send<id>(host::lookUpClass("NSLayoutConstraint"),
                    sel("constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:"), item, attribute,
                    static_cast<long>(sim::kRelationEqual), to, toAttribute, multiplier, constant);
}

TEST_F(ViewTest, LayoutPassReachesLayoutSubviewsAndAppliesPinnedConstraints) {
    using namespace sim;
    id parent = recorder(1, CGRectMake(0, 0, 200, 100));
    id fill = recorder(2), centred = recorder(3);
    send<void>(parent, sel("addSubview:"), fill);
    send<void>(parent, sel("addSubview:"), centred);
    // The last pin is written from the parent's side: parent.right = fill.right + 5, so fill's
    // right edge is at 195.
    send<void>(parent, sel("addConstraints:"),
               ns::array({pin(fill, kAttributeTop, parent, kAttributeTop, 10),
                          pin(fill, kAttributeBottom, parent, kAttributeBottom, -10),
                          pin(fill, kAttributeLeft, parent, kAttributeLeft, 5),
                          // written from the superview's side
                          pin(parent, kAttributeRight, fill, kAttributeRight, 5)}));
    // With no second item, this fixes the width at a constant 40.
    id sizing = pin(centred, kAttributeWidth, nullptr, kAttributeNone, 40);
    send<void>(host::lookUpClass("NSLayoutConstraint"), sel("activateConstraints:"),
               ns::array({sizing, pin(centred, kAttributeHeight, parent, kAttributeHeight, 0, 0.5),
                          pin(centred, kAttributeCenterX, parent, kAttributeCenterX, 0),
                          pin(centred, kAttributeCenterY, parent, kAttributeCenterY, 0)}));
    // The three constraints tying centred to parent are installed on parent, making 4 + 3 = 7
    // there.
    EXPECT_EQ(ns::count(send<id>(parent, sel("constraints"))), 7u);  // the width constraint is held by its view
    EXPECT_EQ(ns::count(send<id>(centred, sel("constraints"))), 1u);

    log().clear();
    send<void>(parent, sel("layoutIfNeeded"));
    // fill spans left 5 to right 195, and top 10 to bottom 100 − 10 = 90, giving 5, 10, 190, 80.
    EXPECT_EQ(send<CGRect>(fill, sel("frame")), CGRectMake(5, 10, 190, 80));
    // centred is 40 wide and 100 × 0.5 = 50 tall, centred on (100, 50), so its origin is (80, 25).
    EXPECT_EQ(send<CGRect>(centred, sel("frame")), CGRectMake(80, 25, 40, 50));
    // Resized subviews are laid out in the same pass, after their superview.
    EXPECT_EQ(log(), (Log{"1:layoutSubviews", "2:layoutSubviews", "3:layoutSubviews"}));

    log().clear();
    send<void>(parent, sel("layoutIfNeeded"));
    EXPECT_TRUE(log().empty());  // nothing asked for layout

    // New width 60 in a parent 300 wide: fill becomes 290 wide, and centred starts at 150 − 30 =
    // 120.
    send<void>(sizing, sel("setConstant:"), 60.0);
    send<void>(parent, sel("setFrame:"), CGRectMake(0, 0, 300, 100));
    send<void>(parent, sel("layoutIfNeeded"));
    EXPECT_EQ(send<CGRect>(fill, sel("frame")), CGRectMake(5, 10, 290, 80));
    EXPECT_EQ(send<CGRect>(centred, sel("frame")), CGRectMake(120, 25, 60, 50));
}

TEST_F(ViewTest, SuperviewsOwnSubviewsAndNothingLeaks) {
    std::size_t before = process_->liveObjects();
    // The weak reference shows when the child has been freed, without keeping it alive.
    sim::WeakRef child;
    {
        sim::Strong parent = view();
        id c = view();
        child = sim::WeakRef(c);
        send<void>(parent.get(), sel("addSubview:"), c);
        process_->drainPool();
        EXPECT_NE(child.get(), nullptr);  // kept by its superview
        send<void>(c, sel("removeFromSuperview"));
        process_->drainPool();
        // Removing the child drops its only owner, so after the drain the weak reference reads
        // nil.
        EXPECT_EQ(child.get(), nullptr);
    }
    process_->drainPool();
    // Once the parent's strong reference ends and the pool is drained, nothing the test made is
    // left alive.
    EXPECT_EQ(process_->liveObjects(), before);
}

}  // namespace
