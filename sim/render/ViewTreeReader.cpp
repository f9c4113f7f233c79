/*
 * Builds a render Node from a host layer and, recursively, its sublayers, copying geometry,
 * colours, filters and gradients straight from the layer objects. When a layer's delegate is a
 * view, the node takes the view's class name, and a content reader adds its text, image, backdrop
 * or web page. That reader is found by walking the view's class chain through one shared
 * name-to-reader map. The view's drawRect: output is then appended. A remote view switches into
 * the process that owns its content and reads that tree as a child. Readers registered by name
 * replace the built-in ones, which are only filled in where a name is still free.
 */
#include "sim/render/ViewTreeReader.h"

#include "sim/extensions/RemoteView.h"
#include "sim/foundation/Foundation.h"
#include "sim/render/WebPages.h"
#include "sim/uikit/BackdropView.h"
#include "sim/uikit/Color.h"
#include "sim/uikit/Drawing.h"
#include "sim/uikit/Effects.h"
#include "sim/uikit/Filter.h"
#include "sim/uikit/Image.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Text.h"
#include "sim/uikit/StatusBar.h"
#include "sim/uikit/View.h"

#include <cctype>
#include <functional>
#include <map>
#include <string>

namespace render {

namespace {

// A function-local static, so the map exists before any registration and is the same map for
// readerFor and registerContentReader.
std::map<std::string, ContentReader>& contentReaders() {
    static std::map<std::string, ContentReader> readers;
    return readers;
}

// Returns the raw pointers of an NSArray's items, which the array keeps owning; a null array gives
// an empty list, so optional arrays such as filters or locations need no check.
std::vector<id> itemsOf(id array) {
    std::vector<id> out;
    if (!array) return out;
    for (const auto& item : static_cast<sim::NSArrayObject*>(array)->items) out.push_back(item.get());
    return out;
}

// False when the host knows no class of that name, so a check for a class no process registered
// simply fails.
bool isKind(id object, const char* className) {
    Class cls = host::lookUpClass(className);
    return cls && host::isKindOf(object, cls);
}

Filter readFilter(id object) {
    auto* f = static_cast<sim::FilterObject*>(object);
    Filter filter{f->type, f->enabled, std::nullopt, std::nullopt, std::nullopt};
    // inputColor0 wins over inputColor when both are set.
    if (id c = f->input("inputColor0") ? f->input("inputColor0") : f->input("inputColor")) filter.colour0 = colourOf(c);
    if (id c = f->input("inputColor1")) filter.colour1 = colourOf(c);
    // An amount is kept only when the input is an NSNumber; any other input leaves amount empty.
    if (id n = f->input("inputAmount"); n && isKind(n, "NSNumber"))
        filter.amount = static_cast<sim::NSNumberObject*>(n)->value;
    return filter;
}

void readGradient(const sim::GradientLayerObject* g, Node& node) {
    Gradient gradient;
    for (id c : itemsOf(g->colors)) gradient.colours.push_back(colourOf(c));
    // An empty or null locations array leaves locations empty, which Gradient reads as evenly
    // spread.
    for (id n : itemsOf(g->locations)) gradient.locations.push_back(static_cast<sim::NSNumberObject*>(n)->value);
    gradient.start = g->startPoint;
    gradient.end = g->endPoint;
    // A gradient with no colours is dropped, so the node keeps only its background.
    if (!gradient.colours.empty()) node.gradient = gradient;
}

// A backdrop view draws what lies behind it, blurred and tinted by the
// values it last applied.
void readBackdrop(id view, Node& node) {
    const sim::BackdropValues* v = sim::appliedBackdropValues(view);
    // Null when the view has applied no values yet; the node then gets no backdrop.
    if (!v) return;
    BackdropLook look;
    look.blurRadius = v->blurRadius;
    look.saturationDeltaFactor = v->saturationDeltaFactor;
    look.usesGrayscaleTintView = v->usesGrayscaleTintView;
    look.grayscaleTintLevel = v->grayscaleTintLevel;
    look.grayscaleTintAlpha = v->grayscaleTintAlpha;
    // The colour tint is used only when the settings both ask for it and carry a colour.
    look.usesColorTintView = v->usesColorTintView && v->hasColorTint;
    look.colorTint = {v->colorTint.r, v->colorTint.g, v->colorTint.b, v->colorTint.a};
    look.colorTintAlpha = v->colorTintAlpha;
    look.usesDarkeningTintView = v->usesDarkeningTintView;
    look.darkeningTintHue = v->darkeningTintHue;
    look.darkeningTintSaturation = v->darkeningTintSaturation;
    look.darkeningTintBrightness = v->darkeningTintBrightness;
    look.darkeningTintAlpha = v->darkeningTintAlpha;
    look.usesColorBurnTintView = v->usesColorBurnTintView;
    look.colorBurnTintLevel = v->colorBurnTintLevel;
    look.colorBurnTintAlpha = v->colorBurnTintAlpha;
    node.backdrop = look;
}

// A blur effect's backdrop blurs what lies behind it; its tint is a view of its own.
void readEffectBackdrop(id view, Node& node) {
    BackdropLook look;
    // Only the radius is taken; everything else keeps BackdropLook's defaults (saturation factor
    // 1, no tint views).
    look.blurRadius = static_cast<sim::VisualEffectBackdropObject*>(view)->blurRadius;
    node.backdrop = look;
}

std::string stringValue(id string) {
    return string ? static_cast<sim::NSStringObject*>(string)->value : std::string();
}

// A label draws its text in its text colour (the highlighted one while
// highlighted); a button's title is its title label, so buttons need nothing more.
void readLabel(id view, Node& node) {
    auto* l = static_cast<sim::LabelObject*>(view);
    std::string text = stringValue(l->text.get());
    // A null or empty text adds nothing to the node, not even the label's colour or font.
    if (text.empty()) return;
    Text t;
    t.text = text;
    // The highlighted colour is used only while highlighted and when one is set; a null colour
    // keeps Text's default opaque black.
    id colour = l->highlighted && l->highlightedTextColor ? l->highlightedTextColor.get() : l->textColor.get();
    if (colour) t.colour = colourOf(colour);
    t.size = l->fontSize();
    t.bold = l->font && static_cast<sim::FontObject*>(l->font.get())->bold;
    // Alignment 1 reads as centre and 2 as right; every other value reads as left.
    t.align = l->textAlignment == 1 ? Text::Align::Centre : l->textAlignment == 2 ? Text::Align::Right : Text::Align::Left;
    // Copied as is, so 0 keeps Text's meaning of as many lines as fit.
    t.lines = static_cast<int>(l->numberOfLines);
    node.text = t;
}

// A text view draws its text from the top, as many lines as fit.
void readTextView(id view, Node& node) {
    auto* v = static_cast<sim::TextViewObject*>(view);
    std::string text = stringValue(v->text.get());
    if (text.empty()) return;
    Text t;
    t.text = text;
    if (v->textColor) t.colour = colourOf(v->textColor.get());
    // Without a font the size is 12 points, not Text's default of 17.
    t.size = v->font ? static_cast<sim::FontObject*>(v->font.get())->pointSize : 12;
    t.align = v->textAlignment == 1 ? Text::Align::Centre : v->textAlignment == 2 ? Text::Align::Right : Text::Align::Left;
    t.lines = 0;
    node.text = t;
}

// Images have no bitmaps: an image is drawn as a shape in a colour of its own
// picked from its name, or in the view's tint when it renders as a template.
void readImageView(id view, Node& node) {
    auto* v = static_cast<sim::ImageViewObject*>(view);
    id image = v->highlighted && v->highlightedImage ? v->highlightedImage.get() : v->image.get();
    if (!image) return;
    auto* i = static_cast<sim::ImageObject*>(image);
    Image out;
    // A template is drawn as a glyph filled with the view's effective tint colour.
    out.isTemplate = i->renderingMode == sim::kRenderingAlwaysTemplate;
    if (out.isTemplate) {
        out.shape = Image::Shape::Glyph;
        out.tint = colourOf(sim::effectiveTintColor(view));
    }
    // Names containing circle or dot become circles, templates included, replacing the Glyph shape
    // set above.
    if (i->name.find("circle") != std::string::npos || i->name.find("dot") != std::string::npos)
        out.shape = Image::Shape::Circle;
    // Three base-7 digits of the name's hash pick each channel from seven steps between 0.25 and
    // 0.75. For a hash of 100: 100 % 7 = 2 gives red 0.25 + 0.5 × 2 / 6 ≈ 0.417, 100 / 7 % 7 = 0
    // gives green 0.25, and 100 / 49 % 7 = 2 gives blue ≈ 0.417. std::hash is
    // implementation-defined, so the colours depend on the standard library in use.
    std::size_t hash = std::hash<std::string>{}(i->name);
    out.colour = {0.25 + 0.5 * static_cast<double>(hash % 7) / 6, 0.25 + 0.5 * static_cast<double>(hash / 7 % 7) / 6,
                  0.25 + 0.5 * static_cast<double>(hash / 49 % 7) / 6, 1};
    // Only images that are not templates get a letter: the first of the name, upper-cased; an
    // empty name gets none.
    if (!out.isTemplate && !i->name.empty()) out.symbol = std::string(1, static_cast<char>(std::toupper(i->name[0])));
    node.image = out;
}

// The status bar draws its time, centred, in its foreground colour (black
// while it has none).
void readStatusBar(id view, Node& node) {
    auto* bar = static_cast<sim::StatusBarObject*>(view);
    Text t;
    // The time is copied as is; the text keeps one line, the default.
    t.text = bar->time;
    if (bar->foregroundColor) t.colour = colourOf(bar->foregroundColor.get());
    t.size = 12;
    t.bold = true;
    t.align = Text::Align::Centre;
    node.text = t;
}

// A view that draws itself is sent `drawRect:`, as the display does: the one
// message the reader sends, since what it draws is the view's own code.
void readDrawing(id view, Node& node) {
    // Runs for every view with a delegate, after its content reader, so drawn items are added
    // beside whatever the reader put in; a view that draws nothing adds nothing.
    for (const sim::DrawnItem& item : sim::drawContent(view)) {
        Drawn d;
        d.rect = item.rect;
        d.colour = {item.colour.r, item.colour.g, item.colour.b, item.colour.a};
        d.isText = item.kind == sim::DrawnItem::Kind::Text;
        if (d.isText) {
            d.text.text = item.text;
            d.text.colour = d.colour;
            d.text.size = item.fontSize;
            d.text.bold = item.bold;
            d.text.align = item.alignment == 1 ? Text::Align::Centre : item.alignment == 2 ? Text::Align::Right : Text::Align::Left;
            // Drawn strings are always single lines, whatever the view asked for.
            d.text.lines = 1;
        }
        node.drawing.push_back(std::move(d));
    }
}

// Declared ahead because readRemoteView recurses into it.
Node readLayer(id layer);

// A remote view shows the view tree of the process that owns its content,
// read in that process.
void readRemoteView(id view, Node& node) {
    sim::RemoteContent remote = sim::remoteContentOf(view);
    if (!remote.view) return;
    // The scope makes the owning process current until the function returns, so the nested
    // readLayer and the readers it calls run in that process.
    Process::Scope in(*remote.process);
    // Pushed while the reader runs, before readLayer appends the view's own sublayers, so those
    // are drawn in front of the remote content.
    node.children.push_back(readLayer(sim::viewObject(remote.view)->layer.get()));
}

ContentReader readerFor(id view) {
    auto& readers = contentReaders();
    // Built-ins are filled in on each call, only under names not yet taken, so a reader registered
    // earlier under the same name keeps its place.
    if (!readers.count("_UIRemoteView")) readers["_UIRemoteView"] = &readRemoteView;
    if (!readers.count("_UIBackdropView")) readers["_UIBackdropView"] = &readBackdrop;
    if (!readers.count("UILabel")) readers["UILabel"] = &readLabel;
    if (!readers.count("UIImageView")) readers["UIImageView"] = &readImageView;
    if (!readers.count("UITextView")) readers["UITextView"] = &readTextView;
    if (!readers.count("_UIVisualEffectBackdropView")) readers["_UIVisualEffectBackdropView"] = &readEffectBackdrop;
    for (const char* web : {"WKWebView", "UIWebView"})
        if (!readers.count(web)) readers[web] = &web::readWebView;
    if (!readers.count("UIStatusBar_Base")) readers["UIStatusBar_Base"] = &readStatusBar;
    // Goes from the view's class up to the root; the first class with a reader wins, so a subclass
    // of UILabel with no reader of its own is read as a label. Null when no class in the chain has
    // one.
    for (Class c = host::classOf(view); c; c = host::superclass(c)) {
        auto it = readers.find(host::className(c));
        if (it != readers.end()) return it->second;
    }
    return nullptr;
}

Node readLayer(id layer) {
    auto* l = static_cast<sim::LayerObject*>(layer);
    Node node;
    node.className = host::className(host::classOf(layer));
    node.frame = l->frame;
    node.boundsOrigin = l->boundsOrigin;
    node.opacity = l->opacity;
    node.hidden = l->hidden;
    node.clipsToBounds = l->masksToBounds;
    node.cornerRadius = l->cornerRadius;
    node.borderWidth = l->borderWidth;
    if (l->borderColor) node.borderColour = colourOf(l->borderColor);
    if (l->backgroundColor) node.background = colourOf(l->backgroundColor);
    // Opaque white multiplies nothing, so it is left out; any other colour, transparent ones
    // included, is kept.
    if (l->contentsMultiplyColor) {
        Rgba m = colourOf(l->contentsMultiplyColor);
        if (!(m == Rgba{1, 1, 1, 1})) node.contentsMultiply = m;
    }
    for (id f : itemsOf(l->filters)) node.filters.push_back(readFilter(f));
    // isKind matches subclasses too, so their gradients are read as well.
    if (isKind(layer, "CAGradientLayer")) readGradient(static_cast<sim::GradientLayerObject*>(layer), node);

    if (id view = l->delegate.get()) {
        // The view's class name replaces the layer's, so the node names what it was read for.
        node.className = host::className(host::classOf(view));
        if (ContentReader reader = readerFor(view)) reader(view, node);
        readDrawing(view, node);
    }
    // Sublayers are read in their order, which Node keeps as back to front.
    for (const auto& sub : l->sublayers) node.children.push_back(readLayer(sub.get()));
    return node;
}

}  // namespace

Rgba colourOf(id colourOrReference) {
    // Both UIColor objects and colour references go through the same conversion, so callers need
    // not tell them apart.
    color::RGBA c = sim::rgbaOf(colourOrReference);
    return {c.r, c.g, c.b, c.a};
}

// Replaces any reader under that name, built-in or registered before; it applies to views read
// from then on.
void registerContentReader(const char* className, ContentReader reader) { contentReaders()[className] = reader; }

Node readViewTree(id view) {
    // A null view gives a default node: zero frame, opaque, with no content and no children.
    if (!view) return {};
    return readLayer(sim::viewObject(view)->layer.get());
}

}  // namespace render
