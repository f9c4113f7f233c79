// The contrast measurement: ratios, texts read from the final pixels of small
// hand-built trees, and the rule over a scene's light and dark texts.
#include "sim/render/Contrast.h"
#include "sim/render/Painter.h"

#include <gtest/gtest.h>

namespace {

using render::Node;
using render::Rgba;
using render::TextContrast;

// A node with only a frame and a background and no text, so it never appears among the measured
// texts.
Node box(CGRect frame, Rgba colour) {
    Node n;
    n.frame = frame;
    n.background = colour;
    return n;
}

// A node with text and no background. The ground it is measured against is whatever gets painted
// beneath it.
Node label(CGRect frame, const std::string& string, Rgba colour) {
    Node n;
    n.frame = frame;
    render::Text t;
    t.text = string;
    t.colour = colour;
    n.text = t;
    return n;
}

// Luminances 1 and 0; by the WCAG formula (1 + 0.05) / (0 + 0.05) they give the maximum ratio of
// 21.
const Rgba kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// Argument order must not matter, since black/white and white/black both give 21, and equal
// colours give 1. Each ratio is checked to within 0.01.
TEST(Contrast, RatiosFollowWcag) {
    struct Case {
        Rgba a, b;
        double ratio;
    } cases[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kBlack, 21.0},
        {kWhite, kWhite, 1.0},
        {{0x76 / 255.0, 0x76 / 255.0, 0x76 / 255.0, 1}, kWhite, 4.54},  // #767676, the lightest grey at AA
        {{1, 0, 0, 1}, kWhite, 4.0},
        {{0, 0, 1, 1}, kBlack, 2.44},
    };
    for (const Case& c : cases) EXPECT_NEAR(render::contrastRatio(c.a, c.b), c.ratio, 0.01);
}

// What the painter measured for the one text of a tree.
std::vector<TextContrast> measured(const Node& root, double scale = 2) {
    // Paints on a 200 by 100 point canvas; scale sets pixels per point and defaults to 2.
    render::PaintOptions options;
    options.scale = scale;
    return render::paint(root, {200, 100}, options).texts();
}

// The same black-on-white label is painted at scales 1, 2 and 3 and must be found exactly once
// each time, with near-black ink, a pure white ground and a ratio above 15.
TEST(Contrast, ReadsTheTextAndItsGroundFromTheFinalPixels) {
    Node root = box(CGRectMake(0, 0, 200, 100), kWhite);
    root.children.push_back(label(CGRectMake(10, 10, 180, 30), "Northern Lights", kBlack));
    for (double scale : {1.0, 2.0, 3.0}) {
        auto texts = measured(root, scale);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Northern Lights");
        // textColour is read back from pixels, so it is bounded by luminance instead of being
        // required to equal kBlack exactly.
        EXPECT_LT(render::relativeLuminance(texts[0].textColour), 0.05) << scale;
        EXPECT_EQ(render::hexColour(texts[0].background), "#FFFFFF");
        EXPECT_GT(texts[0].ratio, 15) << scale;
        // The box is around the ink, inside the label's frame and its margin.
        EXPECT_GE(texts[0].box.origin.x, 8);
        // The frame runs from x 10 to 190; allowing 2 points of margin on each side gives the
        // bounds 8 and 192.
        EXPECT_LE(texts[0].box.origin.x + texts[0].box.size.width, 192);
    }
}

// The label's declared colour is always black, and only the composited pixels change from case to
// case. So an inverted page still reads about 21, and a text covered by an opaque box still counts
// but reads about 1.
TEST(Contrast, CompositingDecidesWhatIsMeasured) {
    struct Case {
        const char* what;
        void (*change)(Node& root);
        double least, most;
    } cases[] = {
        {"as drawn: black on white", [](Node&) {}, 15, 21},
        {"an inverting filter over the label: white on black", [](Node& root) {
             // On the root, the invert turns the page and the label together into white on black,
             // so the ratio stays near 21.
             render::Filter invert;
             invert.type = "colorInvert";
             root.filters.push_back(invert);
         }, 15, 21},
        {"a half-transparent label",
         [](Node& root) { root.children[0].opacity = 0.3; }, 1.5, 3},
        {"an opaque view drawn over the text",
         [](Node& root) { root.children.push_back(box(CGRectMake(0, 0, 200, 50), kWhite)); }, 1, 1.01},
        {"a light grey overlay",
         [](Node& root) { root.children.push_back(box(CGRectMake(0, 0, 200, 50), {0.9, 0.9, 0.9, 0.9})); }, 1, 1.6},
    };
    for (const Case& c : cases) {
        Node root = box(CGRectMake(0, 0, 200, 100), kWhite);
        root.children.push_back(label(CGRectMake(10, 10, 180, 30), "Cupertino", kBlack));
        // The change is applied after the label is pushed, so children[0] is the label, and boxes
        // pushed now are drawn over it.
        c.change(root);
        auto texts = measured(root);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_GE(texts[0].ratio, c.least) << c.what;
        EXPECT_LE(texts[0].ratio, c.most) << c.what;
    }
}

TEST(Contrast, TextsNotShownOrNotTextAreNotMeasured) {
    Node root = box(CGRectMake(0, 0, 200, 100), kWhite);
    // Clipped away by its parent.
    Node clip = box(CGRectMake(0, 0, 50, 50), kWhite);
    clip.clipsToBounds = true;
    // The label starts at x 60, beyond the clip's width of 50, so none of its ink survives.
    clip.children.push_back(label(CGRectMake(60, 0, 100, 30), "Hidden by the clip", kBlack));
    root.children.push_back(clip);
    // A clear text colour, a hidden label, white space only.
    root.children.push_back(label(CGRectMake(0, 60, 100, 30), "Clear", {0, 0, 0, 0}));
    root.children.push_back(label(CGRectMake(100, 60, 100, 30), "Hidden", kBlack));
    root.children.back().hidden = true;
    // Whitespace only: there is no glyph pixel to read, so nothing is measured.
    root.children.push_back(label(CGRectMake(100, 60, 100, 30), "   ", kBlack));
    // An image's glyph is no text.
    Node image;
    image.frame = CGRectMake(150, 0, 30, 30);
    // A glyph shape with the string "A" puts ink on the page, yet as an image it must not be
    // counted as text.
    image.image = render::Image{render::Image::Shape::Glyph, kBlack, false, {}, "A"};
    root.children.push_back(image);
    EXPECT_TRUE(measured(root).empty());
}

// Text drawn through the node's own `drawing` list is measured just like a label's text.
TEST(Contrast, TextAViewDrawsItselfIsMeasured) {
    Node root = box(CGRectMake(0, 0, 200, 100), {0.1, 0.1, 0.1, 1});
    render::Drawn d;
    d.isText = true;
    d.rect = CGRectMake(10, 10, 0, 20);
    d.text.text = "Package";
    d.text.colour = {0.3, 0.3, 0.3, 1};
    root.drawing.push_back(d);
    auto texts = measured(root);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Package");
    // The expected ratio comes from the declared colours; the 0.15 tolerance absorbs reading them
    // back from pixels.
    EXPECT_NEAR(texts[0].ratio, render::contrastRatio({0.3, 0.3, 0.3, 1}, {0.1, 0.1, 0.1, 1}), 0.15);
}

// Each run is dropped for its own reason: a mask with no ink, a 4-byte mask for a 10 by 10 box
// that needs 100, a fully inked 2 by 2 box with no ground pixel, and a box at 40,40 that lies off
// the picture.
TEST(Contrast, RunsThatSayNothingAreDropped) {
    render::Picture picture(20, 20, 1);
    std::vector<render::TextRun> runs = {
        {"no glyph pixel", 0, 0, 4, 4, std::vector<std::uint8_t>(16, 0)},
        {"mask smaller than its box", 0, 0, 10, 10, std::vector<std::uint8_t>(4, 255)},
        {"all glyph, no ground", 0, 0, 2, 2, std::vector<std::uint8_t>(4, 255)},
        {"outside the picture", 40, 40, 5, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    EXPECT_TRUE(render::measureText(picture, runs).empty());
}

// Builds a measurement directly with a given ratio, so judgeScene's rule is tested apart from
// painting. x matters only when a repeated string is paired.
TextContrast text(const std::string& string, double ratio, double x = 0) {
    return TextContrast{string, CGRectMake(x, 0, 50, 20), kBlack, kWhite, ratio};
}

// entries.back() is the dark text. It is required to reach its light partner's ratio capped at
// 4.5, or 3 when it has no partner. So light 19 gives min(19, 4.5) = 4.5, and light 2.2 gives 2.2.
// In the last case the dark "Edit" at x 210 pairs with the light one at 200 (ratio 10, so 4.5 is
// required), not with the one at 0 (ratio 2).
TEST(Contrast, TheRuleComparesDarkWithLightUpToTheAccessibleLevel) {
    struct Case {
        const char* what;
        std::vector<TextContrast> light, dark;
        bool darkMeets;
        double required;
    } cases[] = {
        {"dark reads better", {text("A", 5)}, {text("A", 12)}, true, 4.5},
        {"dark worse but above 4.5", {text("A", 19)}, {text("A", 4.6)}, true, 4.5},
        {"dark below 4.5 and below light", {text("A", 19)}, {text("A", 4.4)}, false, 4.5},
        {"a faint light text only asks as much in dark", {text("A", 2.2)}, {text("A", 2.2)}, true, 2.2},
        {"dark fainter than a faint light text", {text("A", 2.2)}, {text("A", 1.5)}, false, 2.2},
        {"dark only, readable", {}, {text("A", 3.1)}, true, 3},
        {"dark only, unreadable", {}, {text("A", 2.9)}, false, 3},
        {"a repeated string pairs with the nearest",
         {text("Edit", 2, 0), text("Edit", 10, 200)}, {text("Edit", 6, 210)}, true, 4.5},
    };
    for (const Case& c : cases) {
        auto entries = render::judgeScene("scene", c.light, c.dark);
        ASSERT_EQ(entries.size(), c.light.size() + c.dark.size()) << c.what;
        const render::ContrastEntry& dark = entries.back();
        EXPECT_EQ(dark.mode, render::Mode::Dark) << c.what;
        EXPECT_EQ(dark.meetsRule, c.darkMeets) << c.what;
        EXPECT_DOUBLE_EQ(dark.required, c.required) << c.what;
        // Light entries never miss in these cases, so the count is the dark entry's result alone.
        EXPECT_EQ(render::summarise(entries).misses, c.darkMeets ? 0 : 1) << c.what;
    }
}

TEST(Contrast, LightTextsAreTheBaselineUnlessAlone) {
    // The light "Both" has a dark partner and passes at 1.2. "Alone" has none, so it is held to 3
    // and fails at 2.5.
    auto entries = render::judgeScene("scene", {text("Both", 1.2), text("Alone", 2.5)}, {text("Both", 1.2)});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].meetsRule);
    EXPECT_FALSE(entries[1].meetsRule);
    EXPECT_DOUBLE_EQ(entries[1].required, 3);
}

// toJson writes one object per entry, in entry order, using lower-case "dark" and hex colours. The
// dark 1.8 falls short of min(8, 4.5) = 4.5, so it is the one miss named in the summary line,
// where ratios are printed to two decimals.
TEST(Contrast, ReportAndSummary) {
    auto entries = render::judgeScene("weather", {text("21°", 8)}, {text("21°", 1.8)});
    nlohmann::json report = render::toJson(entries);
    ASSERT_EQ(report.size(), 2u);
    const nlohmann::json& dark = report[1];
    EXPECT_EQ(dark["scene"], "weather");
    EXPECT_EQ(dark["mode"], "dark");
    EXPECT_EQ(dark["string"], "21°");
    EXPECT_EQ(dark["box"]["width"], 50);
    EXPECT_EQ(dark["textColor"], "#000000");
    EXPECT_EQ(dark["backgroundColor"], "#FFFFFF");
    EXPECT_DOUBLE_EQ(dark["ratio"].get<double>(), 1.8);
    EXPECT_DOUBLE_EQ(dark["required"].get<double>(), 4.5);
    EXPECT_EQ(dark["meetsRule"], false);
    EXPECT_EQ(render::describe(render::summarise(entries)), "lowest light 8.00, dark 1.80, 1 text misses the rule");
}

}  // namespace
