// What the renderer draws: a tree of layers with everything that decides
// their pixels, read off a process's view tree (ViewTreeReader) or built by
// hand. Geometry is in points; a node's frame is in its parent's coordinate
// space, shifted by the parent's bounds origin.
#pragma once

#include "common/Runtime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A CAGradientLayer's colours; points are in the unit square of the layer.
struct Gradient {
    std::vector<Rgba> colours;
    std::vector<double> locations;  // empty: evenly spread
    CGPoint start{0.5, 0};
    CGPoint end{0.5, 1};
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

struct Text {
    enum class Align { Left, Centre, Right };
    std::string text;
    Rgba colour{0, 0, 0, 1};
    double size = 17;
    bool bold = false;
    Align align = Align::Left;
    int lines = 1;  // 0: as many as fit
    friend bool operator==(const Text&, const Text&) = default;
};

// An image: the host's images have no bitmaps, so each is drawn as a shape in
// its own colour, or filled with the tint colour when it renders as a template.
struct Image {
    enum class Shape { RoundedSquare, Circle, Glyph };
    Shape shape = Shape::RoundedSquare;
    Rgba colour{0.5, 0.5, 0.5, 1};
    bool isTemplate = false;
    Rgba tint{0, 0.478, 1, 1};
    std::string symbol;  // a few letters drawn on the shape, or the glyph itself
    friend bool operator==(const Image&, const Image&) = default;
};

// A layer filter. Types the renderer knows: "colorInvert", "vibrantDark",
// "vibrantLight", "multiplyColor", "colorMonochrome", "colorBrightness"; any
// other is skipped, as is a disabled one.
struct Filter {
    std::string type;
    bool enabled = true;
    std::optional<Rgba> colour0;  // "inputColor0" (or "inputColor")
    std::optional<Rgba> colour1;  // "inputColor1"
    std::optional<double> amount = std::nullopt;  // "inputAmount"
    friend bool operator==(const Filter&, const Filter&) = default;
};

// A backdrop view's settings: the blur and the tint views stacked over it.
struct BackdropLook {
    double blurRadius = 20;
    double saturationDeltaFactor = 1;
    bool usesGrayscaleTintView = false;
    double grayscaleTintLevel = 0;
    double grayscaleTintAlpha = 0;
    bool usesColorTintView = false;
    Rgba colorTint;
    double colorTintAlpha = 0;
    bool usesDarkeningTintView = false;
    double darkeningTintHue = 0;
    double darkeningTintSaturation = 0;
    double darkeningTintBrightness = 1;
    double darkeningTintAlpha = 0;
    bool usesColorBurnTintView = false;
    double colorBurnTintLevel = 0;
    double colorBurnTintAlpha = 0;
    friend bool operator==(const BackdropLook&, const BackdropLook&) = default;
};

// What a view drew itself in its `drawRect:`, in the view's coordinates: a
// filled rectangle, or a string whose box starts at the origin it was drawn at.
struct Drawn {
    bool isText = false;
    CGRect rect;
    Text text;  // for strings: the text, its colour (the fill colour), size and alignment
    Rgba colour;  // for fills
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

struct Node;

// Content made elsewhere that may not be ready when the tree is read (a web
// page in the browser): `settle` waits for it and fills the node in.
struct Pending {
    virtual ~Pending() = default;
    virtual void settle(Node& node) const = 0;
    // Whether `settle` would fill the node in without waiting.
    virtual bool ready() const { return true; }
};

struct Node {
    std::string className;  // what the node was read from, for people and probes
    CGRect frame;
    CGPoint boundsOrigin;
    double opacity = 1;
    bool hidden = false;
    bool clipsToBounds = false;
    double cornerRadius = 0;
    double borderWidth = 0;
    Rgba borderColour{0, 0, 0, 1};
    std::optional<Rgba> background;
    std::optional<Gradient> gradient;
    std::optional<BackdropLook> backdrop;
    std::optional<Image> image;
    std::optional<Text> text;
    std::vector<Drawn> drawing;  // drawn over the background, under the text and children
    // Pixels the view drew itself (a web page from the browser engine), an
    // image surface scaled into the frame.
    std::shared_ptr<cairo_surface_t> pixels;
    std::shared_ptr<const Pending> pending;  // settled before the node is painted
    std::optional<Rgba> contentsMultiply;  // multiplies the layer's own contents
    std::vector<Filter> filters;
    std::vector<Node> children;  // back to front
    friend bool operator==(const Node&, const Node&) = default;
};

// Whether some node of the tree is still pending.
bool hasPending(const Node& tree);
// Waits for every pending node of the tree and fills it in.
void settle(Node& tree);
// Whether every pending node of the tree can be filled in without waiting.
bool pendingReady(const Node& tree);

}  // namespace render
