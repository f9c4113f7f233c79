#include "sim/render/PixelEffects.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

namespace render {

namespace {

// One pixel as premultiplied floats.
struct Px {
    double r, g, b, a;
};

// A byte over 255, as a fraction.
struct Fractions {
    double of[256];
    Fractions() {
        for (int i = 0; i < 256; ++i) of[i] = i / 255.0;
    }
};
const Fractions kFractions;

// A fraction 0 to 1 as the nearest byte, halves rounded up: std::lround of
// v * 255 without its call. Below one half, x + 0.5 may round up to 1 in
// floating point, so that range is 0 outright
// (and so is NaN, as lround's answer cast to a byte is).
inline std::uint32_t toByte(double v) {
    double x = std::clamp(v, 0.0, 1.0) * 255;
    return !(x >= 0.5) ? 0u : static_cast<std::uint32_t>(x + 0.5);
}

template <class Fn>
void forEachPixel(cairo_surface_t* image, Fn fn) {
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data) return;
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    const double* f = kFractions.of;
    // Runs of one colour are common (flat grounds, blurred areas): a pixel
    // like the one before it takes its answer (`fn` sees the pixel alone).
    std::uint32_t lastIn = 0, lastOut = 0;
    bool hasLast = false;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            if (hasLast && p == lastIn) {
                row[x] = lastOut;
                continue;
            }
            Px px{f[(p >> 16) & 0xff], f[(p >> 8) & 0xff], f[p & 0xff], f[(p >> 24) & 0xff]};
            fn(px);
            auto q = toByte;
            double a = std::clamp(px.a, 0.0, 1.0);
            row[x] = (q(a) << 24) | (q(std::min(px.r, a)) << 16) | (q(std::min(px.g, a)) << 8) | q(std::min(px.b, a));
            lastIn = p, lastOut = row[x], hasLast = true;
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

// Three passes of a separable box blur approximate a Gaussian. Each pass is
// a running sum per channel over 2 * radius + 1 pixels, edges repeated, the
// mean rounded to the nearest byte; the vertical pass runs along whole rows,
// so that it reads memory in order.
void blurRows(unsigned char* data, int w, int h, int stride, int radius) {
    const int span = 2 * radius + 1;
    // The rounded mean of every sum a span of bytes can reach.
    std::vector<std::uint8_t> mean(static_cast<std::size_t>(255 * span + 1));
    for (std::size_t sum = 0; sum < mean.size(); ++sum)
        mean[sum] = static_cast<std::uint8_t>((sum + static_cast<std::size_t>(span / 2)) / static_cast<std::size_t>(span));

    std::vector<std::uint8_t> line(static_cast<std::size_t>(w) * 4);
    auto horizontal = [&] {
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            std::copy_n(row, line.size(), line.begin());
            const std::uint8_t* in = line.data();
            std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            auto add = [&](int i) {
                const std::uint8_t* p = in + 4 * std::clamp(i, 0, w - 1);
                s0 += p[0], s1 += p[1], s2 += p[2], s3 += p[3];
            };
            auto remove = [&](int i) {
                const std::uint8_t* p = in + 4 * std::clamp(i, 0, w - 1);
                s0 -= p[0], s1 -= p[1], s2 -= p[2], s3 -= p[3];
            };
            for (int i = -radius; i <= radius; ++i) add(i);
            for (int x = 0; x < w; ++x) {
                std::uint8_t* out = row + 4 * x;
                out[0] = mean[s0], out[1] = mean[s1], out[2] = mean[s2], out[3] = mean[s3];
                add(x + radius + 1);
                remove(x - radius);
            }
        }
    };
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> source(rowBytes * static_cast<std::size_t>(h));
    std::vector<std::int32_t> sums(rowBytes);
    auto vertical = [&] {
        for (int y = 0; y < h; ++y)
            std::copy_n(data + static_cast<std::ptrdiff_t>(y) * stride, rowBytes, source.begin() + y * rowBytes);
        auto rowAt = [&](int y) { return source.data() + std::clamp(y, 0, h - 1) * rowBytes; };
        std::fill(sums.begin(), sums.end(), 0);
        for (int i = -radius; i <= radius; ++i) {
            const std::uint8_t* r = rowAt(i);
            for (std::size_t c = 0; c < rowBytes; ++c) sums[c] += r[c];
        }
        for (int y = 0; y < h; ++y) {
            std::uint8_t* out = data + static_cast<std::ptrdiff_t>(y) * stride;
            for (std::size_t c = 0; c < rowBytes; ++c) out[c] = mean[sums[c]];
            const std::uint8_t* entering = rowAt(y + radius + 1);
            const std::uint8_t* leaving = rowAt(y - radius);
            for (std::size_t c = 0; c < rowBytes; ++c) sums[c] += entering[c] - leaving[c];
        }
    };
    for (int k = 0; k < 3; ++k) {
        horizontal();
        vertical();
    }
}

// The last few blurs, by what they blurred: a backdrop over the same ground
// (a wallpaper, a screen that did not change) is blurred once. Entries are
// compared whole, never by a digest alone.
class BlurCache {
public:
    // Blurs the rows in place, from a blur of the same pixels if one is kept.
    void blur(unsigned char* data, int w, int h, int stride, int radius) {
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        std::vector<std::uint8_t> in(rowBytes * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(data + static_cast<std::ptrdiff_t>(y) * stride, rowBytes, in.begin() + y * rowBytes);
        {
            std::lock_guard guard(lock_);
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->radius != radius || it->w != w || it->in != in) continue;
                for (int y = 0; y < h; ++y)
                    std::copy_n(it->out.begin() + y * rowBytes, rowBytes, data + static_cast<std::ptrdiff_t>(y) * stride);
                entries_.splice(entries_.begin(), entries_, it);
                return;
            }
        }
        blurRows(data, w, h, stride, radius);
        if (in.size() > kMaxBytes / 2) return;
        std::vector<std::uint8_t> out(in.size());
        for (int y = 0; y < h; ++y)
            std::copy_n(data + static_cast<std::ptrdiff_t>(y) * stride, rowBytes, out.begin() + y * rowBytes);
        std::lock_guard guard(lock_);
        entries_.push_front(Entry{radius, w, std::move(in), std::move(out)});
        bytes_ += 2 * entries_.front().in.size();
        while (bytes_ > kMaxBytes || entries_.size() > kMaxEntries) {
            bytes_ -= 2 * entries_.back().in.size();
            entries_.pop_back();
        }
    }

private:
    static constexpr std::size_t kMaxEntries = 8;
    static constexpr std::size_t kMaxBytes = std::size_t{48} << 20;
    struct Entry {
        int radius, w;
        std::vector<std::uint8_t> in, out;
    };
    std::mutex lock_;
    std::list<Entry> entries_;
    std::size_t bytes_ = 0;
};

void boxBlur(cairo_surface_t* image, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data) return;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    if (w <= 0 || h <= 0) return;
    static BlurCache cache;
    cache.blur(data, w, h, stride, radius);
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
    const Rgba darkening = fromHsb(look.darkeningTintHue, look.darkeningTintSaturation, look.darkeningTintBrightness);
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
            const Rgba& d = darkening;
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
