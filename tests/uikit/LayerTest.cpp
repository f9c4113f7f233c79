/*
 * Tests the Core Animation layer classes of the simulated UIKit. It covers copying a CAFilter, how
 * a layer stores its filter list and compositing filter, contentsMultiplyColor across layer
 * classes, and how sublayers are ordered and moved between parents. Filters are made with CAFilter
 * filterWithType:, and their inputs are set by key-value coding.
 */
#include "sim/uikit/Color.h"
#include "sim/uikit/Filter.h"
#include "sim/uikit/Layer.h"
#include "tests/uikit/UIKitFixture.h"

namespace {

using testing_support::UIKitFixture;

class LayerTest : public UIKitFixture {};

id filter(const char* type) { return send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string(type)); }

TEST_F(LayerTest, FilterMutableCopyKeepsNameStateAndInputs) {
    id f = filter("multiplyColor");
    id colour = color::white(0, 0.15);
    send<void>(f, sel("setValue:forKey:"), colour, ns::string("inputColor"));
    send<void>(f, sel("setEnabled:"), false);
    send<void>(f, sel("setName:"), ns::string("tint"));

    id copy = send<id>(f, sel("mutableCopy"));
    EXPECT_NE(copy, f);
    // mutableCopy returns a new object owned by the caller with a retain count of exactly one; it
    // is released at the end.
    EXPECT_EQ(host::retainCount(copy), 1u);
    EXPECT_EQ(ns::utf8(send<id>(copy, sel("name"))), "tint");
    EXPECT_EQ(ns::utf8(send<id>(copy, sel("type"))), "multiplyColor");
    EXPECT_FALSE(send<bool>(copy, sel("isEnabled")));
    EXPECT_EQ(send<id>(copy, sel("valueForKey:"), ns::string("inputColor")), colour);
    // The copy is independent of its original.
    send<void>(copy, sel("setEnabled:"), true);
    send<void>(copy, sel("setValue:forKey:"), color::black(), ns::string("inputColor"));
    // Changing the copy leaves the original disabled and holding its first colour, so state and
    // inputs are not shared.
    EXPECT_FALSE(send<bool>(f, sel("enabled")));
    EXPECT_EQ(send<id>(f, sel("valueForKey:"), ns::string("inputColor")), colour);
    host::release(copy);
}

TEST_F(LayerTest, FiltersAreStoredAsACopyOfTheList) {
    id layer = host::make("CALayer");
    id invert = filter("colorInvert");
    id list = ns::mutableArray({invert});
    send<void>(layer, sel("setFilters:"), list);
    // Changing the array after setFilters: does not change the layer, which keeps its own copy of
    // the list.
    send<void>(list, sel("addObject:"), filter("vibrantDark"));
    EXPECT_EQ(ns::items(send<id>(layer, sel("filters"))), std::vector<id>{invert});
    // Setting nil clears the filters and reads back as nil.
    send<void>(layer, sel("setFilters:"), static_cast<id>(nullptr));
    EXPECT_EQ(send<id>(layer, sel("filters")), nullptr);

    id compositing = ns::string("plusL");
    send<void>(layer, sel("setCompositingFilter:"), compositing);
    EXPECT_EQ(send<id>(layer, sel("compositingFilter")), compositing);
}

TEST_F(LayerTest, EveryLayerHasAContentsMultiplyColour) {
    for (const char* cls : {"CALayer", "CAShapeLayer", "CAGradientLayer"})
        EXPECT_TRUE(send<bool>(host::make(cls), sel("respondsToSelector:"), sel("contentsMultiplyColor"))) << cls;
    id shape = host::make("CAShapeLayer");
    // A new shape layer's fillColor reads as opaque black.
    EXPECT_EQ(sim::rgbaOf(send<id>(shape, sel("fillColor"))), (color::RGBA{0, 0, 0, 1}));
}

TEST_F(LayerTest, SublayersKeepOrderAndLeaveTheirOldSuperlayer) {
    id a = host::make("CALayer"), b = host::make("CALayer");
    id x = host::make("CALayer"), y = host::make("CALayer"), z = host::make("CALayer");
    // A layer with no sublayers reports nil, not an empty array.
    EXPECT_EQ(send<id>(a, sel("sublayers")), nullptr);
    send<void>(a, sel("addSublayer:"), x);
    send<void>(a, sel("addSublayer:"), z);
    send<void>(a, sel("insertSublayer:below:"), y, z);
    EXPECT_EQ(ns::items(send<id>(a, sel("sublayers"))), (std::vector<id>{x, y, z}));
    // Adding y to b first takes it out of a.
    send<void>(b, sel("addSublayer:"), y);
    EXPECT_EQ(ns::items(send<id>(a, sel("sublayers"))), (std::vector<id>{x, z}));
    EXPECT_EQ(send<id>(y, sel("superlayer")), b);
    send<void>(z, sel("removeFromSuperlayer"));
    EXPECT_EQ(send<id>(z, sel("superlayer")), nullptr);
    EXPECT_EQ(ns::items(send<id>(a, sel("sublayers"))), std::vector<id>{x});
}

}  // namespace
