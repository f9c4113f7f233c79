// The painter checked by probing pixels of small hand-built trees.
#include "sim/render/Painter.h"

#include <gtest/gtest.h>

namespace {

using render::Node;
using render::Rgba;

// Only a frame and a background; a child's frame is given in its parent's coordinates.
Node box(CGRect frame, Rgba colour) {
    Node n;
    n.frame = frame;
    n.background = colour;
    return n;
}

// A white page with a red square in its middle.
Node page() {
    Node root = box(CGRectMake(0, 0, 100, 100), {1, 1, 1, 1});
    // Red covers points 25 to 75 on both axes.
    root.children.push_back(box(CGRectMake(25, 25, 50, 50), {1, 0, 0, 1}));
    return root;
}

// Compares all four channels, alpha included, each within the tolerance.
void expectNear(Rgba actual, Rgba expected, double tolerance = 0.02) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// With default options a 100-point canvas is 200 pixels wide, so the default scale is 2.
// picture.at takes points, since (50, 50) lands in the red square.
TEST(Painter, DrawsFramesBackgroundsAndOpacity) {
    Node root = page();
    root.children.push_back(box(CGRectMake(0, 80, 20, 20), {0, 0, 1, 1}));
    root.children.back().opacity = 0.5;
    auto picture = render::paint(root, {100, 100});
    EXPECT_EQ(picture.width(), 200);
    expectNear(picture.at(50, 50), {1, 0, 0, 1});
    expectNear(picture.at(5, 5), {1, 1, 1, 1});
    // Blue at half opacity over white gives (0.5, 0.5, 1).
    expectNear(picture.at(10, 90), {0.5, 0.5, 1, 1});
}

// The green child would sit at page points 25 to 35 if drawn. Hiding its parent must hide it too,
// so point 27,27 stays white.
TEST(Painter, HiddenLayerAndItsChildrenDrawNothing) {
    Node root = page();
    root.children[0].hidden = true;
    root.children[0].children.push_back(box(CGRectMake(0, 0, 10, 10), {0, 1, 0, 1}));
    auto picture = render::paint(root, {100, 100});
    expectNear(picture.at(50, 50), {1, 1, 1, 1});
    expectNear(picture.at(27, 27), {1, 1, 1, 1});
}

// The child sits at 65 to 105 on the page. Point 67 is inside the square, while 80 is past its
// edge at 75 and is clipped. A corner radius of 20 leaves 26,26 outside the rounded shape.
TEST(Painter, ClippingAndCornerRadius) {
    Node root = page();
    Node& square = root.children[0];
    square.cornerRadius = 20;
    square.clipsToBounds = true;
    square.children.push_back(box(CGRectMake(40, 40, 40, 40), {0, 0, 1, 1}));  // pokes out of the square
    auto picture = render::paint(root, {100, 100});
    expectNear(picture.at(26, 26), {1, 1, 1, 1});  // rounded corner left white
    expectNear(picture.at(67, 67), {0, 0, 1, 1});  // child inside the square
    expectNear(picture.at(80, 80), {1, 1, 1, 1});  // child clipped outside it
}

// Enabled, the invert turns red into cyan and white into black. Disabled, it must leave every
// pixel as drawn.
TEST(Painter, ColourInversionInvertsTheCompositedLayerAndDisabledFiltersAreSkipped) {
    struct Case {
        const char* name;
        bool enabled;
        Rgba centre;
        Rgba page;
    };
    for (const Case& c : {Case{"enabled", true, {0, 1, 1, 1}, {0, 0, 0, 1}},
                          Case{"disabled", false, {1, 0, 0, 1}, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        Node root = page();
        root.filters.push_back({"colorInvert", c.enabled, {}, {}});
        auto picture = render::paint(root, {100, 100});
        expectNear(picture.at(50, 50), c.centre);
        expectNear(picture.at(5, 5), c.page);
    }
}

// Neither expected result keeps the square's red: the tint sets the colour seen at the centre.
TEST(Painter, VibrantFiltersTintTheContent) {
    Node root = page();
    root.children[0].filters.push_back({"vibrantDark", true, Rgba{1, 1, 1, 0.6}, Rgba{0, 0, 0, 0}});
    auto picture = render::paint(root, {100, 100});
    expectNear(picture.at(50, 50), {1, 1, 1, 1});  // white at 0.6 over the white page
    root.children[0].filters[0] = {"vibrantLight", true, Rgba{0, 0, 0, 0.6}, Rgba{0, 0, 0, 0}};
    picture = render::paint(root, {100, 100});
    expectNear(picture.at(50, 50), {0.4, 0.4, 0.4, 1});
}

// The second paint adds a darkening tint on top of the first look, and the centre must come out at
// least 0.1 darker in luminance.
TEST(Painter, TwoBackdropSettingsGiveDifferentPixels) {
    Node root = page();
    Node glass;
    glass.frame = CGRectMake(10, 10, 80, 80);
    glass.backdrop = render::BackdropLook{};
    glass.backdrop->usesGrayscaleTintView = true;
    glass.backdrop->grayscaleTintLevel = 0.3;
    glass.backdrop->grayscaleTintAlpha = 0.3;
    root.children.push_back(glass);
    auto first = render::paint(root, {100, 100});

    root.children.back().backdrop->usesDarkeningTintView = true;
    root.children.back().backdrop->darkeningTintBrightness = 0.1;
    root.children.back().backdrop->darkeningTintAlpha = 0.9;
    auto second = render::paint(root, {100, 100});

    EXPECT_GT(render::luminance(first.at(50, 50)) - render::luminance(second.at(50, 50)), 0.1);
    // The blur spreads the red square into its white surroundings.
    EXPECT_LT(first.at(22, 50).g, 0.9);
    expectNear(first.at(95, 95), {1, 1, 1, 1});  // outside the backdrop nothing changes
}

// The template icon is drawn in its tint (blue), not in its own colour (green).
TEST(Painter, TemplateImagesTakeTheirTintAndTextTakesItsColour) {
    Node root = box(CGRectMake(0, 0, 100, 100), {1, 1, 1, 1});
    Node icon;
    icon.frame = CGRectMake(0, 0, 40, 40);
    icon.image = render::Image{render::Image::Shape::RoundedSquare, {0, 1, 0, 1}, true, {0, 0, 1, 1}, ""};
    root.children.push_back(icon);
    Node label;
    label.frame = CGRectMake(0, 50, 100, 50);
    label.text = render::Text{"\u2588\u2588\u2588\u2588", {1, 0, 0, 1}, 30, true, render::Text::Align::Centre, 1};
    root.children.push_back(label);
    auto picture = render::paint(root, {100, 100});
    expectNear(picture.at(20, 20), {0, 0, 1, 1});
    // Samples a small area in the middle of the centred text and expects the text colour, within
    // 0.1.
    expectNear(picture.mean(CGRectMake(45, 70, 10, 8)), {1, 0, 0, 1}, 0.1);
}

}  // namespace
