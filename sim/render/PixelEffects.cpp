#include "sim/render/PixelEffects.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace render {

namespace {

// One pixel as premultiplied floats.
struct Px {
    double r, g, b, a;
};

template <class Fn>
void forEachPixel(cairo_surface_t* image, Fn fn) {
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data) return;
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            Px px{((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, ((p >> 24) & 0xff) / 255.0};
            fn(px);
            auto q = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            double a = std::clamp(px.a, 0.0, 1.0);
            row[x] = (q(a) << 24) | (q(std::min(px.r, a)) << 16) | (q(std::min(px.g, a)) << 8) | q(std::min(px.b, a));
        }
    }
    cairo_surface_mark_dirty(image);
}

// Source-over of a flat colour with alpha `alpha` onto a premultiplied pixel.
void over(Px& p, const Rgba& c, double alpha) {
    double k = std::clamp(alpha, 0.0, 1.0);
    p.r = c.r * k + p.r * (1 - k);
    p.g = c.g * k + p.g * (1 - k);
    p.b = c.b * k + p.b * (1 - k);
    p.a = k + p.a * (1 - k);
}

double lum(const Px& p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

// Three passes of a separable box blur approximate a Gaussian.
void boxBlur(cairo_surface_t* image, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> std::uint32_t& {
                int x = horizontal ? i : l, y = horizontal ? l : i;
                return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
            };
            for (int i = 0; i < n; ++i) line[i] = at(i);
            long sum[4] = {0, 0, 0, 0};
            auto add = [&](int i, int sign) {
                std::uint32_t p = line[std::clamp(i, 0, n - 1)];
                for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<long>((p >> (8 * c)) & 0xff);
            };
            for (int i = -radius; i <= radius; ++i) add(i, 1);
            long span = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                std::uint32_t out = 0;
                for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>((sum[c] + span / 2) / span) << (8 * c);
                at(i) = out;
                add(i + radius + 1, 1);
                add(i - radius, -1);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace

Rgba fromHsb(double hue, double saturation, double brightness) {
    double h = std::fmod(std::max(hue, 0.0), 1.0) * 6, s = std::clamp(saturation, 0.0, 1.0);
    double v = std::clamp(brightness, 0.0, 1.0);
    int i = static_cast<int>(std::floor(h)) % 6;
    double f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

bool applyFilter(cairo_surface_t* image, const Filter& filter) {
    if (!filter.enabled) return false;
    if (filter.type == "colorInvert") {
        forEachPixel(image, [](Px& p) { p.r = p.a - p.r, p.g = p.a - p.g, p.b = p.a - p.b; });
        return true;
    }
    if (filter.type == "vibrantDark" || filter.type == "vibrantLight") {
        // The content keeps its shape and takes the filter's colour.
        bool dark = filter.type == "vibrantDark";
        Rgba c = filter.colour0.value_or(dark ? Rgba{1, 1, 1, 0.6} : Rgba{0, 0, 0, 0.6});
        forEachPixel(image, [&](Px& p) {
            double a = p.a * c.a;
            p = {c.r * a, c.g * a, c.b * a, a};
        });
        return true;
    }
    if (filter.type == "multiplyColor") {
        Rgba c = filter.colour0.value_or(Rgba{1, 1, 1, 1});
        auto mix = [&](double v, double m) { return v * (1 - c.a + c.a * m); };
        forEachPixel(image, [&](Px& p) { p.r = mix(p.r, c.r), p.g = mix(p.g, c.g), p.b = mix(p.b, c.b); });
        return true;
    }
    if (filter.type == "colorBrightness") {
        // The amount is added to each colour component, within the pixel's alpha.
        double k = filter.amount.value_or(0);
        auto add = [&](double v, double a) { return std::clamp(v + k * a, 0.0, a); };
        forEachPixel(image, [&](Px& p) { p.r = add(p.r, p.a), p.g = add(p.g, p.a), p.b = add(p.b, p.a); });
        return true;
    }
    if (filter.type == "colorMonochrome") {
        // Each pixel keeps its brightness in shades of the input colour
        // (a warm sepia unless given one).
        Rgba c = filter.colour0.value_or(Rgba{0.6, 0.45, 0.3, 1});
        forEachPixel(image, [&](Px& p) {
            double l = std::min(lum(p), p.a);
            p.r = c.r * l, p.g = c.g * l, p.b = c.b * l;
        });
        return true;
    }
    return false;
}

void applyBackdrop(cairo_surface_t* image, const BackdropLook& look, double scale) {
    boxBlur(image, static_cast<int>(std::lround(look.blurRadius * scale / 3)));
    forEachPixel(image, [&](Px& p) {
        // Saturation around the pixel's own grey.
        double l = lum(p), s = look.saturationDeltaFactor;
        p.r = l + (p.r - l) * s, p.g = l + (p.g - l) * s, p.b = l + (p.b - l) * s;
        p.r = std::clamp(p.r, 0.0, p.a), p.g = std::clamp(p.g, 0.0, p.a), p.b = std::clamp(p.b, 0.0, p.a);
        if (look.usesGrayscaleTintView) {
            double g = look.grayscaleTintLevel;
            over(p, {g, g, g, 1}, look.grayscaleTintAlpha);
        }
        if (look.usesDarkeningTintView) {
            // A multiply by the darkening colour, as strong as its alpha.
            Rgba d = fromHsb(look.darkeningTintHue, look.darkeningTintSaturation, look.darkeningTintBrightness);
            double k = std::clamp(look.darkeningTintAlpha, 0.0, 1.0);
            p.r *= 1 - k + k * d.r, p.g *= 1 - k + k * d.g, p.b *= 1 - k + k * d.b;
        }
        if (look.usesColorBurnTintView) {
            double level = look.colorBurnTintLevel, k = std::clamp(look.colorBurnTintAlpha, 0.0, 1.0);
            auto burn = [&](double v) {
                double c = p.a > 0 ? v / p.a : 0;
                double b = level <= 0 ? 0 : std::max(0.0, 1 - (1 - c) / level);
                return (c * (1 - k) + b * k) * p.a;
            };
            p.r = burn(p.r), p.g = burn(p.g), p.b = burn(p.b);
        }
        if (look.usesColorTintView) over(p, look.colorTint, look.colorTint.a * look.colorTintAlpha);
    });
}

}  // namespace render
