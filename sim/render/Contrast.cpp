/*
 * Reads how readable drawn text is from a finished picture and judges light mode against dark.
 * measureText flushes the cairo surface, then for each run averages the pixels under the glyph
 * cores, weighted by coverage, and the pixels touching no glyph, and turns the two means into a
 * contrast ratio. judgeScene pairs each text with the nearest same-string text of the other mode
 * through counterpart and sets what its ratio must reach. toJson, summarise and describe turn the
 * judged entries into the report and its one-line figures.
 */
#include "sim/render/Contrast.h"

#include "common/Color.h"
#include "sim/render/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace render {

namespace {

// Glyph pixels are those at least this share of the run's fullest coverage:
// the cores of the strokes, not their anti-aliased edges.
constexpr double kCoreShare = 0.75;

// Distance between box centres, in points; it only ranks candidates in counterpart.
double distance(const CGRect& a, const CGRect& b) {
    double dx = (a.origin.x + a.size.width / 2) - (b.origin.x + b.size.width / 2);
    double dy = (a.origin.y + a.size.height / 2) - (b.origin.y + b.size.height / 2);
    return std::hypot(dx, dy);
}

// The nearest text with the same string among `others`, if any.
const TextContrast* counterpart(const TextContrast& text, const std::vector<TextContrast>& others) {
    const TextContrast* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const TextContrast& other : others) {
        if (other.text != text.text) continue;
        double d = distance(text.box, other.box);
        // With >=, the first of equally near matches wins. Pairing is not one to one: two dark
        // texts may share one light counterpart.
        if (d >= bestDistance) continue;
        best = &other;
        bestDistance = d;
    }
    return best;
}

// Ratios are compared as the report prints them, to two decimals, so that
// a text drawn alike in both modes is not a miss by a rounding difference.
double rounded(double ratio) { return std::round(ratio * 100) / 100; }

}  // namespace

double relativeLuminance(const Rgba& c) { return color::relativeLuminance({c.r, c.g, c.b, c.a}); }

double contrastRatio(const Rgba& a, const Rgba& b) {
    return color::contrastRatio({a.r, a.g, a.b, a.a}, {b.r, b.g, b.b, b.a});
}

std::vector<TextContrast> measureText(const Picture& picture, const std::vector<TextRun>& runs) {
    std::vector<TextContrast> out;
    out.reserve(runs.size());
    // Pending cairo drawing must reach the surface's memory before pixelAt reads it.
    cairo_surface_flush(picture.surface());
    for (const TextRun& run : runs) {
        if (run.width <= 0 || run.height <= 0 ||
            run.coverage.size() != static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height))
            continue;  // a run whose mask does not fit its box says nothing
        std::uint8_t fullest = 0;
        for (std::uint8_t c : run.coverage) fullest = std::max(fullest, c);
        if (fullest == 0) continue;
        // For example, with fullest coverage 200 the core is 150: coverage 1 to 149 is an edge and
        // skipped, 150 to 200 counts as ink.
        double core = fullest * kCoreShare;
        double ink[3] = {0, 0, 0}, ground[3] = {0, 0, 0};
        double inkWeight = 0;
        int groundCount = 0;
        // Outside the box reads as 0, so a border pixel is ground when its neighbours inside the
        // box are empty.
        auto at = [&](int x, int y) -> std::uint8_t {
            if (x < 0 || y < 0 || x >= run.width || y >= run.height) return 0;
            return run.coverage[static_cast<std::size_t>(y * run.width + x)];
        };
        // Ground pixels touch no glyph pixel, so that anti-aliasing does
        // not tint the ground.
        auto clear = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (at(x + dx, y + dy) != 0) return false;
            return true;
        };
        for (int y = 0; y < run.height; ++y) {
            for (int x = 0; x < run.width; ++x) {
                std::uint8_t c = at(x, y);
                if (c > 0 && c < core) continue;  // an edge: part glyph, part ground
                if (c == 0 && !clear(x, y)) continue;
                int px = run.x + x, py = run.y + y;
                // Pixels beyond the picture are skipped, so a run hanging off its edge is measured
                // only on what is inside.
                if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) continue;
                Rgba p = picture.pixelAt(px, py);
                if (c == 0) {
                    ground[0] += p.r, ground[1] += p.g, ground[2] += p.b;
                    ++groundCount;
                    continue;
                }
                // Ink is weighted by coverage: pixels of coverage 255 with red 1.0 and 150 with
                // red 0.0 give a mean red of 255/405, about 0.63.
                ink[0] += p.r * c, ink[1] += p.g * c, ink[2] += p.b * c;
                inkWeight += c;
            }
        }
        // A tight box where every empty pixel touches a glyph has no ground, so the run is
        // dropped.
        if (inkWeight == 0 || groundCount == 0) continue;
        TextContrast t;
        t.text = run.text;
        double s = picture.scale();
        // The box goes from pixels to points: at scale 2, x 40 and width 100 become 20 and 50.
        t.box = CGRectMake(run.x / s, run.y / s, run.width / s, run.height / s);
        t.textColour = {ink[0] / inkWeight, ink[1] / inkWeight, ink[2] / inkWeight, 1};
        t.background = {ground[0] / groundCount, ground[1] / groundCount, ground[2] / groundCount, 1};
        t.ratio = contrastRatio(t.textColour, t.background);
        out.push_back(std::move(t));
    }
    return out;
}

const char* modeName(Mode mode) { return mode == Mode::Dark ? "dark" : "light"; }

std::vector<ContrastEntry> judgeScene(const std::string& scene, const std::vector<TextContrast>& light,
                                      const std::vector<TextContrast>& dark) {
    std::vector<ContrastEntry> entries;
    entries.reserve(light.size() + dark.size());
    for (const TextContrast& t : light) {
        ContrastEntry e;
        e.scene = scene;
        e.mode = Mode::Light;
        e.text = t;
        // A light text with a dark counterpart keeps required 0 and meetsRule true; only the other
        // ratio is recorded.
        if (const TextContrast* other = counterpart(t, dark)) {
            e.otherRatio = other->ratio;
        } else {
            e.required = kSingleModeRatio;
            // Rounding first lets 2.996 pass as 3.00.
            e.meetsRule = rounded(t.ratio) >= kSingleModeRatio;
        }
        entries.push_back(std::move(e));
    }
    for (const TextContrast& t : dark) {
        ContrastEntry e;
        e.scene = scene;
        e.mode = Mode::Dark;
        e.text = t;
        const TextContrast* other = counterpart(t, light);
        if (other) e.otherRatio = other->ratio;
        // A light ratio of 3.847 asks for 3.85; one of 7.0 asks for 4.5; no light counterpart asks
        // for 3.0.
        e.required = other ? std::min(rounded(other->ratio), kAccessibleRatio) : kSingleModeRatio;
        e.meetsRule = rounded(t.ratio) >= e.required;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string hexColour(const Rgba& c) {
    // Clamped, then rounded to the nearest byte: 0.5 gives 127.5, rounded to 128, "80"; the clamp
    // keeps every channel to two hex digits so the eight-byte buffer fits.
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

nlohmann::json toJson(const std::vector<ContrastEntry>& entries) {
    nlohmann::json out = nlohmann::json::array();
    for (const ContrastEntry& e : entries) {
        const CGRect& b = e.text.box;
        // The ratio is written rounded to two decimals, as meetsRule compared it.
        out.push_back({
            {"scene", e.scene},
            {"mode", modeName(e.mode)},
            {"string", e.text.text},
            {"box", {{"x", b.origin.x}, {"y", b.origin.y}, {"width", b.size.width}, {"height", b.size.height}}},
            {"textColor", hexColour(e.text.textColour)},
            {"backgroundColor", hexColour(e.text.background)},
            {"ratio", rounded(e.text.ratio)},
            {"required", e.required},
            {"meetsRule", e.meetsRule},
        });
    }
    return out;
}

SceneSummary summarise(const std::vector<ContrastEntry>& entries) {
    SceneSummary s;
    for (const ContrastEntry& e : entries) {
        std::optional<double>& lowest = e.mode == Mode::Dark ? s.lowestDark : s.lowestLight;
        // The lowest ratios use the unrounded values, so they can differ from the report's figures
        // in the last place.
        if (!lowest || e.text.ratio < *lowest) lowest = e.text.ratio;
        // Light entries with a dark counterpart always meet the rule, so misses come from dark
        // entries and unpaired light ones.
        if (!e.meetsRule) ++s.misses;
    }
    return s;
}

std::string describe(const SceneSummary& s) {
    auto figure = [](const std::optional<double>& r) {
        // A mode with no measured text shows "-".
        if (!r) return std::string("-");
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.2f", *r);
        return std::string(buffer);
    };
    // Only exactly one miss takes the singular; zero reads "0 texts miss the rule".
    return "lowest light " + figure(s.lowestLight) + ", dark " + figure(s.lowestDark) + ", " +
           std::to_string(s.misses) + (s.misses == 1 ? " text misses" : " texts miss") + " the rule";
}

}  // namespace render
