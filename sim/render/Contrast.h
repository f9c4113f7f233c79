// How readable the text of a picture is. The painter records every run of
// text it draws (labels, buttons, text fields, strings a view draws in
// `drawRect:`) with the pixels its glyphs cover; once the whole picture is
// composited (filters, inversions, overlays and backdrops included) the colour
// the glyphs ended up as and the colour of the box around them are read from
// the final pixels, and their WCAG 2.x contrast ratio computed.
//
// The rule a scene meets: in dark mode no text is harder to read than the
// same text in light mode, up to the accessibility level. For a text present
// in both halves, dark ratio >= min(light ratio, 4.5); a text present in one
// mode only must reach 3.0.
//
// Use: `paint()` measures every picture (`Picture::texts()`); `judgeScene`
// applies the rule to a scene's light and dark texts; `toJson` and
// `summarise` give the report and its one-line figures.
#pragma once

#include "sim/render/RenderTree.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render {

class Picture;

// The level a text must reach in dark mode when light mode reads better
// (WCAG AA for body text), and what a text shown in one mode only must reach.
constexpr double kAccessibleRatio = 4.5;
constexpr double kSingleModeRatio = 3.0;

// A run of text as the painter drew it: its string and the glyph coverage
// of a box around it, in the picture's pixels (the box is the glyphs' ink
// with a margin, cut to what is visible).
struct TextRun {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;  // pixels
    std::vector<std::uint8_t> coverage;       // width * height, row by row, 0..255
};

// A run of text measured in the final pixels.
struct TextContrast {
    std::string text;
    CGRect box;        // points, in the picture
    Rgba textColour;   // the mean of the pixels the glyphs cover
    Rgba background;   // the mean of the pixels of the box they leave alone
    double ratio = 1;  // (L1 + 0.05) / (L2 + 0.05)
};

// Relative luminance of an sRGB colour (WCAG 2.x); alpha is ignored, the
// colour is taken as the opaque pixel it is on screen.
double relativeLuminance(const Rgba& colour);
// The WCAG 2.x contrast ratio of two colours, 1 to 21, in either order.
double contrastRatio(const Rgba& a, const Rgba& b);

// Reads the runs' colours from a finished picture. Runs with no glyph pixel
// or no background pixel left in view, or whose coverage does not match
// their box, are dropped.
std::vector<TextContrast> measureText(const Picture& picture, const std::vector<TextRun>& runs);

enum class Mode { Light, Dark };
const char* modeName(Mode mode);  // "light", "dark"

// One text of one mode of a scene, judged by the rule.
struct ContrastEntry {
    std::string scene;
    Mode mode = Mode::Light;
    TextContrast text;
    // The same text in the other mode, when it has one (the nearest with the
    // same string).
    std::optional<double> otherRatio;
    double required = 0;  // what the rule asks of this text's ratio (0: nothing)
    bool meetsRule = true;
};

// Applies the rule to the texts of one scene in light and dark mode. Light
// texts are the baseline: they meet the rule, except those with no dark
// counterpart, which must reach 3.0 like dark texts with no light one.
std::vector<ContrastEntry> judgeScene(const std::string& scene, const std::vector<TextContrast>& light,
                                      const std::vector<TextContrast>& dark);

// The report: an array of entries with "scene", "mode", "string", "box"
// ({"x", "y", "width", "height"} in points), "textColor" and
// "backgroundColor" ("#RRGGBB"), "ratio", "required" and "meetsRule".
nlohmann::json toJson(const std::vector<ContrastEntry>& entries);
// "#RRGGBB" of a colour's red, green and blue.
std::string hexColour(const Rgba& colour);

// A scene's figures: its lowest ratio in each mode and how many texts miss.
struct SceneSummary {
    std::optional<double> lowestLight;
    std::optional<double> lowestDark;
    int misses = 0;
};
SceneSummary summarise(const std::vector<ContrastEntry>& entries);
// "lowest light 4.52, dark 5.10, 0 texts miss the rule"
std::string describe(const SceneSummary& summary);

}  // namespace render
