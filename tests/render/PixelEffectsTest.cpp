// The backdrop's pixel work against a plain reference: a box blur one
// channel and one pixel at a time, and the tint rounded with std::lround. The
// fast forms (whole-row passes, a table of means, a cache of blurs, a
// repeated pixel's answer reused) must give the very same bytes.
#include "sim/render/PixelEffects.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

void referenceBlur(Pixels& px, int w, int h, int radius) {
    if (radius < 1) return;
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        std::vector<std::uint32_t> line(static_cast<std::size_t>(n));
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> std::uint32_t& { return horizontal ? px[l * w + i] : px[i * w + l]; };
            for (int i = 0; i < n; ++i) line[i] = at(i);
            long span = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                std::uint32_t out = 0;
                for (int c = 0; c < 4; ++c) {
                    long sum = 0;
                    for (int k = i - radius; k <= i + radius; ++k)
                        sum += (line[std::clamp(k, 0, n - 1)] >> (8 * c)) & 0xff;
                    out |= static_cast<std::uint32_t>((sum + span / 2) / span) << (8 * c);
                }
                at(i) = out;
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

// Saturation and a grey tint, rounded as the painter always rounded.
void referenceTint(Pixels& px, const render::BackdropLook& look) {
    for (std::uint32_t& p : px) {
        double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
        double a = ((p >> 24) & 0xff) / 255.0;
        double l = 0.2126 * r + 0.7152 * g + 0.0722 * b, s = look.saturationDeltaFactor;
        r = std::clamp(l + (r - l) * s, 0.0, a), g = std::clamp(l + (g - l) * s, 0.0, a), b = std::clamp(l + (b - l) * s, 0.0, a);
        double k = look.grayscaleTintAlpha, t = look.grayscaleTintLevel;
        r = t * k + r * (1 - k), g = t * k + g * (1 - k), b = t * k + b * (1 - k), a = k + a * (1 - k);
        auto q = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        a = std::clamp(a, 0.0, 1.0);
        p = q(a) << 24 | q(std::min(r, a)) << 16 | q(std::min(g, a)) << 8 | q(std::min(b, a));
    }
}

// Premultiplied noise with flat runs, as blurred grounds have.
Pixels noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Pixels px(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (i > 0 && random() % 3 == 0) {
            px[i] = px[i - 1];
            continue;
        }
        std::uint32_t a = random() % 256;
        auto c = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(random() % (a + 1)); };
        px[i] = a << 24 | c() << 16 | c() << 8 | c();
    }
    return px;
}

cairo_surface_t* surfaceOf(const Pixels& px, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) std::memcpy(data + y * stride, px.data() + y * w, static_cast<std::size_t>(w) * 4);
    cairo_surface_mark_dirty(s);
    return s;
}

Pixels pixelsOf(cairo_surface_t* s) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    cairo_surface_flush(s);
    Pixels px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        std::memcpy(px.data() + y * w, cairo_image_surface_get_data(s) + y * stride, static_cast<std::size_t>(w) * 4);
    return px;
}

TEST(PixelEffects, BackdropGivesTheReferenceBytesAtEverySizeAndRadius) {
    struct Case {
        int w, h;
        double blurRadius;  // points, at 2 pixels a point: a third of it is the pass radius
    } cases[] = {{1, 1, 6}, {1, 9, 3}, {7, 1, 3}, {5, 4, 30}, {33, 17, 6}, {64, 48, 20}, {40, 40, 1}};
    render::BackdropLook look;
    look.saturationDeltaFactor = 1.8;
    look.usesGrayscaleTintView = true;
    look.grayscaleTintLevel = 0.1;
    look.grayscaleTintAlpha = 0.3;
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " radius " << c.blurRadius);
        look.blurRadius = c.blurRadius;
        Pixels expected = noise(c.w, c.h, seed++);
        Pixels input = expected;
        referenceBlur(expected, c.w, c.h, static_cast<int>(std::lround(c.blurRadius * 2 / 3)));
        referenceTint(expected, look);
        // Twice: the second time the blur comes from the cache.
        for (int round = 0; round < 2; ++round) {
            cairo_surface_t* s = surfaceOf(input, c.w, c.h);
            render::applyBackdrop(s, look, 2);
            EXPECT_EQ(pixelsOf(s), expected) << "round " << round;
            cairo_surface_destroy(s);
        }
    }
}

}  // namespace
