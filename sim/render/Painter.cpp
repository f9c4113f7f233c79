/*
 * Paints a tree of nodes into a Picture with cairo. paint settles a copy of the tree when
 * hasPending asks for it, sizes the picture from the points and the scale, fills it with the base
 * colour and has a Painter draw the root, which recurses through the children in paint order. A
 * node with opacity or a known filter is drawn into a temporary group first, then filtered and
 * composited back. Text drawn while measuring is recorded as coverage masks in picture pixels, and
 * measureText turns those runs into the picture's texts after drawing ends.
 */
#include "sim/render/Painter.h"

#include "sim/render/PixelEffects.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace render {

namespace {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the shorter side: w 40, h 20 and r 15 give 10, so the short
    // ends become half circles; a radius of zero or less draws a plain rectangle.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    cairo_new_sub_path(cr);
    // Corners go clockwise in cairo's y-down space, starting top right; each arc starts where the
    // last one's line ends, so the outline has no gaps.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Rgba multiplied(Rgba c, const std::optional<Rgba>& by) {
    if (!by) return c;
    // Componentwise, alpha included: white multiplied by a half-transparent red gives
    // half-transparent red.
    return {c.r * by->r, c.g * by->g, c.b * by->b, c.a * by->a};
}

// Only enabled filters of these types make draw paint the node into a group.
bool isKnownFilter(const Filter& f) {
    return f.enabled && (f.type == "colorInvert" || f.type == "vibrantDark" || f.type == "vibrantLight" ||
                         f.type == "multiplyColor" || f.type == "colorMonochrome" || f.type == "colorBrightness");
}

bool isPlusLighter(const Filter& f) { return f.enabled && f.type == "vibrantDark"; }

// Splits on whitespace, so runs of spaces and newlines collapse into one break between words.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class Painter {
public:
    Painter(cairo_surface_t* target, const PaintOptions& options)
        : target_(target), scale_(options.scale), options_(options), cr_(cairo_create(target)) {
        // All drawing coordinates are in points; this scale maps them to picture pixels.
        cairo_scale(cr_, scale_, scale_);
    }

    // The runs of text drawn so far, for measuring once the picture is done.
    std::vector<TextRun> takeRuns() { return std::move(runs_); }
    ~Painter() { cairo_destroy(cr_); }

    void fill(const Rgba& c) {
        setColour(cr_, c);
        cairo_paint(cr_);
    }

    void draw(const Node& n) {
        // A hidden or fully transparent node skips its children too.
        if (n.hidden || n.opacity <= 0) return;
        double w = n.frame.size.width, h = n.frame.size.height;
        cairo_save(cr_);
        cairo_translate(cr_, n.frame.origin.x, n.frame.origin.y);
        bool filtered = std::any_of(n.filters.begin(), n.filters.end(), isKnownFilter);
        // Opacity below one must apply to the node as a whole, so the node and its children are
        // drawn into a group and composited once; drawing each part with alpha would show where
        // they overlap.
        bool group = filtered || n.opacity < 1;
        if (group) cairo_push_group(cr_);

        // Order is back to front: backdrop, background, gradient, pixels, own drawing, image and
        // text, then the children, then the border over them.
        if (n.backdrop) drawBackdrop(*n.backdrop, w, h, n.cornerRadius);
        if (n.background && n.background->a > 0) {
            setColour(cr_, *n.background);
            roundedRect(cr_, 0, 0, w, h, n.cornerRadius);
            cairo_fill(cr_);
        }
        if (n.gradient) drawGradient(*n.gradient, w, h, n.cornerRadius);
        if (n.pixels) drawPixels(n.pixels.get(), w, h);
        for (const Drawn& d : n.drawing) drawDrawn(d, w);
        if (n.image) drawImage(*n.image, w, h, n.contentsMultiply);
        if (n.text) drawText(*n.text, w, h, n.contentsMultiply, options_.measureText);

        if (!n.children.empty()) {
            cairo_save(cr_);
            if (n.clipsToBounds) {
                roundedRect(cr_, 0, 0, w, h, n.cornerRadius);
                cairo_clip(cr_);
            }
            // Children are placed relative to the bounds origin, so a bounds origin of (0, 50)
            // shifts them up by 50 points, as a scrolled view does.
            cairo_translate(cr_, -n.boundsOrigin.x, -n.boundsOrigin.y);
            for (const Node& child : n.children) draw(child);
            cairo_restore(cr_);
        }
        if (n.borderWidth > 0 && n.borderColour.a > 0) {
            double b = n.borderWidth;
            setColour(cr_, n.borderColour);
            cairo_set_line_width(cr_, b);
            // A stroke is centred on its path, so it is inset by half the width to stay inside the
            // frame, and the radius shrinks by the same half to keep the curves concentric.
            roundedRect(cr_, b / 2, b / 2, w - b, h - b, n.cornerRadius - b / 2);
            cairo_stroke(cr_);
        }

        if (group) {
            cairo_pattern_t* content = cairo_pop_group(cr_);
            cairo_surface_t* surface = nullptr;
            // Filters need the group's pixels, so they run only when the group came back as an
            // image surface.
            if (filtered && cairo_pattern_get_surface(content, &surface) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
                for (const Filter& f : n.filters) applyFilter(surface, f);
            cairo_set_source(cr_, content);
            // Dark vibrancy lightens what lies behind (plus-lighter) rather
            // than covering it with its translucent colour.
            if (std::any_of(n.filters.begin(), n.filters.end(), isPlusLighter))
                cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
            // Opacity above one is capped at one. The operator set above stays inside this node's
            // save and is undone by the restore below.
            cairo_paint_with_alpha(cr_, std::min(n.opacity, 1.0));
            cairo_pattern_destroy(content);
        }
        cairo_restore(cr_);
    }

private:
    // A backdrop shows what was drawn behind it, blurred and tinted.
    void drawBackdrop(const BackdropLook& look, double w, double h, double radius) {
        // Works in device pixels, because the pixels behind are read from the target surface
        // itself.
        double x0 = 0, y0 = 0, x1 = w, y1 = h;
        cairo_user_to_device(cr_, &x0, &y0);
        cairo_user_to_device(cr_, &x1, &y1);
        // Padding lets the blur take in pixels from around the view: blur radius 10 at scale 2
        // reads 20 more pixels on each side, cut to the picture's edges.
        int pad = static_cast<int>(std::ceil(look.blurRadius * scale_));
        int tw = cairo_image_surface_get_width(target_), th = cairo_image_surface_get_height(target_);
        int rx0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))) - pad);
        int ry0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))) - pad);
        int rx1 = std::min(tw, static_cast<int>(std::ceil(std::max(x0, x1))) + pad);
        int ry1 = std::min(th, static_cast<int>(std::ceil(std::max(y0, y1))) + pad);
        if (rx1 <= rx0 || ry1 <= ry0) return;

        // Flushed before its pixels are read, so drawing still pending is in them. The copy comes
        // from the picture's own surface, so it holds what was drawn there and not what is in an
        // open group.
        cairo_surface_flush(target_);
        cairo_surface_t* behind = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rx1 - rx0, ry1 - ry0);
        cairo_t* copy = cairo_create(behind);
        // SOURCE copies the pixels as they are, alpha included, instead of blending them over the
        // empty new surface.
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(copy, target_, -rx0, -ry0);
        cairo_paint(copy);
        cairo_destroy(copy);
        applyBackdrop(behind, look, scale_);

        cairo_save(cr_);
        roundedRect(cr_, 0, 0, w, h, radius);
        cairo_clip(cr_);
        // The clip was set in the node's space and stays; the identity matrix then puts the
        // blurred copy back at its device position.
        cairo_identity_matrix(cr_);
        cairo_set_source_surface(cr_, behind, rx0, ry0);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(behind);
    }

    void drawGradient(const Gradient& g, double w, double h, double radius) {
        if (g.colours.empty()) return;
        // The start and end are fractions of the box: (0, 0) to (0, 1) runs from top to bottom.
        cairo_pattern_t* p = cairo_pattern_create_linear(g.start.x * w, g.start.y * h, g.end.x * w, g.end.y * h);
        std::size_t n = g.colours.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Without locations, stops are spread evenly: three colours sit at 0, 0.5 and 1, and a
            // single one at 0.
            double at = i < g.locations.size() ? g.locations[i] : (n == 1 ? 0 : double(i) / double(n - 1));
            const Rgba& c = g.colours[i];
            cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
        }
        cairo_set_source(cr_, p);
        roundedRect(cr_, 0, 0, w, h, radius);
        cairo_fill(cr_);
        cairo_pattern_destroy(p);
    }

    void drawPixels(cairo_surface_t* pixels, double w, double h) {
        int pw = cairo_image_surface_get_width(pixels), ph = cairo_image_surface_get_height(pixels);
        if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return;
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, 0, w, h);
        cairo_clip(cr_);
        // The surface is stretched to fill the box: 200 pixels into 100 points scale by 0.5.
        cairo_scale(cr_, w / pw, h / ph);
        cairo_set_source_surface(cr_, pixels, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    void drawImage(const Image& image, double w, double h, const std::optional<Rgba>& multiply) {
        // A template image takes its tint and any other image its own colour; the view's multiply
        // colour then applies to either.
        Rgba c = multiplied(image.isTemplate ? image.tint : image.colour, multiply);
        // The shape is a square of the shorter side, centred: in a 60 by 40 box it is 40 wide at x
        // 10.
        double side = std::min(w, h), x = (w - side) / 2, y = (h - side) / 2;
        if (image.shape == Image::Shape::Glyph) {
            // A glyph image is its symbol, or a default one, drawn as bold centred text on one
            // line at 0.8 of the side.
            Text glyph{image.symbol.empty() ? "\u25CF" : image.symbol, c, side * 0.8, true, Text::Align::Centre, 1};
            drawText(glyph, w, h, std::nullopt);
            return;
        }
        setColour(cr_, c);
        if (image.shape == Image::Shape::Circle) cairo_arc(cr_, w / 2, h / 2, side / 2, 0, 2 * M_PI);
        else roundedRect(cr_, x, y, side, side, side * 0.225);
        cairo_fill(cr_);
        if (image.symbol.empty()) return;
        // The symbol in white (or black on light shapes), like an icon's emblem.
        Rgba ink = luminance(c) > 0.7 ? Rgba{0, 0, 0, 0.8} : Rgba{1, 1, 1, 0.95};
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        // The symbol is drawn within the shape's square at 0.42 of its side.
        drawText({image.symbol, ink, side * 0.42, true, Text::Align::Centre, 1}, side, side, std::nullopt);
        cairo_restore(cr_);
    }

    // A view's own drawing: a filled rectangle, or one line of text in its
    // box (as wide as the rest of the view when it has no width limit).
    void drawDrawn(const Drawn& d, double viewWidth) {
        if (!d.isText) {
            setColour(cr_, d.colour);
            cairo_rectangle(cr_, d.rect.origin.x, d.rect.origin.y, d.rect.size.width, d.rect.size.height);
            cairo_fill(cr_);
            return;
        }
        // Without a width, the text runs to the view's right edge: a view width of 300 and x of 20
        // leave 280.
        double w = d.rect.size.width > 0 ? d.rect.size.width : std::max(0.0, viewWidth - d.rect.origin.x);
        cairo_save(cr_);
        cairo_translate(cr_, d.rect.origin.x, d.rect.origin.y);
        drawText(d.text, w, d.rect.size.height, std::nullopt, options_.measureText);
        cairo_restore(cr_);
    }

    void drawText(const Text& t, double w, double h, const std::optional<Rgba>& multiply, bool record = false) {
        if (t.text.empty()) return;
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, t.size);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        double lineHeight = fe.height;
        // Lines that fit the height, at least one: height 40 and line height 15 fit 2. A lines
        // value of zero or less means as many as fit.
        int fit = std::max(1, static_cast<int>(std::floor(h / lineHeight)));
        int maxLines = t.lines <= 0 ? fit : t.lines;

        std::vector<std::string> lines = wrap(t.text, w, maxLines);
        Rgba colour = multiplied(t.colour, multiply);
        setColour(cr_, colour);
        // The block of lines is centred vertically, so text taller than its box extends equally
        // above and below it.
        double top = (h - lineHeight * double(lines.size())) / 2;
        std::vector<Placed> placed;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            cairo_text_extents_t te;
            cairo_text_extents(cr_, lines[i].c_str(), &te);
            double x = 0;
            // Alignment uses each line's advance, so it places the pen, not the ink.
            if (t.align == Text::Align::Centre) x = (w - te.x_advance) / 2;
            if (t.align == Text::Align::Right) x = w - te.x_advance;
            double baseline = top + fe.ascent + lineHeight * double(i);
            cairo_move_to(cr_, x, baseline);
            cairo_show_text(cr_, lines[i].c_str());
            placed.push_back({&lines[i], x, baseline, te});
        }
        // Only visible text drawn with measuring on is recorded.
        if (record && colour.a > 0) recordRun(t.text, placed);
    }

    // One drawn line; `line` points into drawText's local vector and is used only before drawText
    // returns.
    struct Placed {
        const std::string* line;
        double x, baseline;
        cairo_text_extents_t extents;
    };

    // Keeps what the glyphs just drawn cover, in the picture's pixels: the
    // same lines drawn again into a coverage mask of a box around their ink
    // (with a margin for the ground), cut to the clip and the picture.
    void recordRun(const std::string& text, const std::vector<Placed>& placed) {
        // The union of the lines' ink boxes in the node's space; lines with no ink, such as
        // spaces, add nothing.
        double ux0 = std::numeric_limits<double>::infinity(), uy0 = ux0, ux1 = -ux0, uy1 = -ux0;
        for (const Placed& p : placed) {
            if (p.extents.width <= 0 || p.extents.height <= 0) continue;
            ux0 = std::min(ux0, p.x + p.extents.x_bearing);
            uy0 = std::min(uy0, p.baseline + p.extents.y_bearing);
            ux1 = std::max(ux1, p.x + p.extents.x_bearing + p.extents.width);
            uy1 = std::max(uy1, p.baseline + p.extents.y_bearing + p.extents.height);
        }
        if (ux1 <= ux0 || uy1 <= uy0) return;
        double cx0, cy0, cx1, cy1;
        cairo_clip_extents(cr_, &cx0, &cy0, &cx1, &cy1);
        constexpr double kMargin = 2;  // points of ground around the ink
        ux0 = std::max(ux0 - kMargin, cx0), uy0 = std::max(uy0 - kMargin, cy0);
        ux1 = std::min(ux1 + kMargin, cx1), uy1 = std::min(uy1 + kMargin, cy1);
        if (ux1 <= ux0 || uy1 <= uy0) return;
        // Converted to device pixels, then rounded outward and cut to the picture: 10.3 to 20.6
        // covers pixels 10 to 21.
        cairo_user_to_device(cr_, &ux0, &uy0);
        cairo_user_to_device(cr_, &ux1, &uy1);
        int tw = cairo_image_surface_get_width(target_), th = cairo_image_surface_get_height(target_);
        int x0 = std::max(0, static_cast<int>(std::floor(std::min(ux0, ux1))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min(uy0, uy1))));
        int x1 = std::min(tw, static_cast<int>(std::ceil(std::max(ux0, ux1))));
        int y1 = std::min(th, static_cast<int>(std::ceil(std::max(uy0, uy1))));
        if (x1 <= x0 || y1 <= y0) return;

        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
        cairo_t* m = cairo_create(mask);
        cairo_matrix_t ctm, shift, moved;
        cairo_get_matrix(cr_, &ctm);
        // The mask's matrix is the current one followed by a shift by the box's corner, so device
        // pixel (x0, y0) lands at the mask's (0, 0). The same font face and font matrix make the
        // mask's glyphs match those drawn.
        cairo_matrix_init_translate(&shift, -x0, -y0);
        cairo_matrix_multiply(&moved, &ctm, &shift);
        cairo_set_matrix(m, &moved);
        cairo_set_font_face(m, cairo_get_font_face(cr_));
        cairo_matrix_t font;
        cairo_get_font_matrix(cr_, &font);
        cairo_set_font_matrix(m, &font);
        for (const Placed& p : placed) {
            cairo_move_to(m, p.x, p.baseline);
            cairo_show_text(m, p.line->c_str());
        }
        cairo_destroy(m);
        cairo_surface_flush(mask);

        TextRun run{text, x0, y0, x1 - x0, y1 - y0, {}};
        run.coverage.resize(static_cast<std::size_t>(run.width * run.height));
        const unsigned char* data = cairo_image_surface_get_data(mask);
        int stride = cairo_image_surface_get_stride(mask);
        // Rows are copied one at a time because the mask's stride can be wider than its width.
        for (int y = 0; y < run.height; ++y)
            std::copy_n(data + y * stride, run.width, run.coverage.begin() + y * run.width);
        cairo_surface_destroy(mask);
        runs_.push_back(std::move(run));
    }

    double widthOf(const std::string& s) {
        cairo_text_extents_t te;
        cairo_text_extents(cr_, s.c_str(), &te);
        return te.x_advance;
    }

    // Breaks text into at most `maxLines` lines no wider than `w`; the last
    // line ends in an ellipsis when the text does not fit.
    std::vector<std::string> wrap(const std::string& text, double w, int maxLines) {
        std::vector<std::string> lines;
        std::vector<std::string> ws = words(text);
        std::size_t i = 0;
        // Greedy: each line keeps taking words while it stays within w.
        while (i < ws.size() && static_cast<int>(lines.size()) < maxLines) {
            std::string line = ws[i++];
            bool last = static_cast<int>(lines.size()) == maxLines - 1;
            while (i < ws.size() && widthOf(line + " " + ws[i]) <= w) line += " " + ws[i++];
            // The last line takes one more word than fits and, when words still remain, an
            // ellipsis; truncated then cuts it to width, so the ellipsis shows that text was
            // dropped.
            if (last && i < ws.size()) line += " " + ws[i++];
            if (last && i < ws.size()) line += "\u2026";
            // A single word wider than w is cut as well.
            lines.push_back(truncated(line, w));
        }
        return lines;
    }

    std::string truncated(std::string line, double w) {
        if (widthOf(line) <= w) return line;
        const std::string ellipsis = "\u2026";
        // An ellipsis already at the end is taken off first, so the result never carries two.
        if (line.size() >= ellipsis.size() && line.compare(line.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
            line.resize(line.size() - ellipsis.size());
        while (!line.empty() && widthOf(line + ellipsis) > w) {
            // Drop one whole UTF-8 character: its continuation bytes, then its first byte.
            while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) line.pop_back();
            if (!line.empty()) line.pop_back();
        }
        // When not even one character fits, the result is the ellipsis alone.
        return line + ellipsis;
    }

    cairo_surface_t* target_;
    double scale_;
    PaintOptions options_;
    cairo_t* cr_;
    std::vector<TextRun> runs_;
};

}  // namespace

Picture paint(const Node& root, CGSize size, const PaintOptions& options) {
    if (hasPending(root)) {
        // The root is const, so pending work is settled on a copy, which is painted by calling
        // paint again.
        Node settled = root;
        settle(settled);
        return paint(settled, size, options);
    }
    // Pixel size is the point size times the scale, rounded: 100.4 points at scale 2 give 201
    // pixels.
    Picture picture(static_cast<int>(std::lround(size.width * options.scale)),
                    static_cast<int>(std::lround(size.height * options.scale)), options.scale);
    Painter painter(picture.surface(), options);
    painter.fill(options.base);
    painter.draw(root);
    if (options.measureText) {
        // Flushed so measureText reads finished pixels; taking the runs leaves the painter with
        // none.
        cairo_surface_flush(picture.surface());
        picture.setTexts(measureText(picture, painter.takeRuns()));
    }
    return picture;
}

}  // namespace render
