/*
 * Encodes a cairo image surface as PNG with libpng, appending the bytes to a std::string through a
 * write callback. For every row after the first it picks the filter that libpng's sum-of-scores
 * heuristic would pick, using chooseFilter, and tells libpng to use only that filter. An ARGB32
 * surface whose every pixel has full alpha is written as RGB, and any other ARGB32 surface as RGBA
 * with its colour unpremultiplied. Two row buffers alternate, so the row just written serves as
 * the prior row for the next. A libpng error jumps back to the setjmp point, which frees libpng's
 * structures and cuts `bytes` back to its earlier length.
 */
#include "cli/StandardPng.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace cli {

namespace {

// The io pointer is the std::string passed to png_set_write_fn; each chunk libpng emits is
// appended to it.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void noFlush(png_structp) {}

// How libpng scores a filtered byte: its distance from zero, read as signed.
inline unsigned score(std::uint8_t v) { return std::min<std::uint8_t>(v, static_cast<std::uint8_t>(-v)); }

// The filter libpng's heuristic picks for `row` below `prior` (zeros above
// the first row): the lowest sum of scores, the earlier filter on a tie.
// The same sums as libpng's, in loops the compiler can vectorise.
int chooseFilter(const png_byte* row, const png_byte* prior, std::size_t length, std::size_t bpp, int allowed) {
    // best starts above any sum, so the first allowed filter is always taken; the strict
    // comparison keeps the earlier filter on a tie, in the order None, Sub, Up, Average, Paeth.
    std::size_t best = SIZE_MAX;
    int chosen = PNG_FILTER_NONE;
    auto consider = [&](int filter, std::size_t sum) {
        if (sum < best) best = sum, chosen = filter;
    };
    if (allowed & PNG_FILTER_NONE) {
        unsigned sum = 0;
        for (std::size_t i = 0; i < length; ++i) sum += score(row[i]);
        consider(PNG_FILTER_NONE, sum);
    }
    if (allowed & PNG_FILTER_SUB) {
        unsigned sum = 0;
        // The first bpp bytes have no left neighbour, which counts as zero, so Sub leaves them as
        // they are.
        for (std::size_t i = 0; i < bpp; ++i) sum += score(row[i]);
        for (std::size_t i = bpp; i < length; ++i) sum += score(static_cast<std::uint8_t>(row[i] - row[i - bpp]));
        consider(PNG_FILTER_SUB, sum);
    }
    if (allowed & PNG_FILTER_UP) {
        unsigned sum = 0;
        for (std::size_t i = 0; i < length; ++i) sum += score(static_cast<std::uint8_t>(row[i] - prior[i]));
        consider(PNG_FILTER_UP, sum);
    }
    if (allowed & PNG_FILTER_AVG) {
        unsigned sum = 0;
        // With the left neighbour zero, the first bytes are predicted by half the byte above, e.g.
        // 9 above predicts 4.
        for (std::size_t i = 0; i < bpp; ++i) sum += score(static_cast<std::uint8_t>(row[i] - (prior[i] >> 1)));
        for (std::size_t i = bpp; i < length; ++i)
            sum += score(static_cast<std::uint8_t>(row[i] - ((prior[i] + row[i - bpp]) >> 1)));
        consider(PNG_FILTER_AVG, sum);
    }
    if (allowed & PNG_FILTER_PAETH) {
        unsigned sum = 0;
        // With the left and upper-left bytes zero, the Paeth predictor is the byte above.
        for (std::size_t i = 0; i < bpp; ++i) sum += score(static_cast<std::uint8_t>(row[i] - prior[i]));
        for (std::size_t i = bpp; i < length; ++i) {
            // Sixteen bits hold the differences (-255 to 255) and their sum (-510 to 510).
            std::int16_t a = row[i - bpp], b = prior[i], c = prior[i - bpp];
            std::int16_t pa = static_cast<std::int16_t>(b - c), pb = static_cast<std::int16_t>(a - c);
            std::int16_t pc = static_cast<std::int16_t>(pa + pb);
            pa = pa < 0 ? static_cast<std::int16_t>(-pa) : pa;
            pb = pb < 0 ? static_cast<std::int16_t>(-pb) : pb;
            pc = pc < 0 ? static_cast<std::int16_t>(-pc) : pc;
            // Ties favour a, then b, then c; for a=10, b=20, c=15 the distances are 5, 5 and 0, so
            // c is chosen.
            std::int16_t p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            sum += score(static_cast<std::uint8_t>(row[i] - p));
        }
        consider(PNG_FILTER_PAETH, sum);
    }
    return chosen;
}

}  // namespace

bool standardPng(cairo_surface_t* surface, std::string& bytes) {
    // Flushing makes pending drawing visible in the data read below.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || width <= 0 || height <= 0) return false;
    auto pixelRow = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    };
    // Alpha is the top byte, so a pixel at or above 0xff000000 has alpha 255; the scan stops once
    // any row holds a translucent pixel.
    bool opaque = format == CAIRO_FORMAT_RGB24;
    if (!opaque) {
        opaque = true;
        for (int y = 0; y < height && opaque; ++y) {
            const std::uint32_t* p = pixelRow(y);
            for (int x = 0; x < width; ++x) opaque &= p[x] >= 0xff000000u;
        }
    }
    // Bytes per pixel are 3 for RGB and 4 for RGBA; a 100-pixel-wide opaque row is 300 bytes.
    const std::size_t bpp = opaque ? 3 : 4, length = bpp * static_cast<std::size_t>(width);
    // Both buffers start zeroed, so the prior row seen for the first row is all zeros.
    std::vector<png_byte> rows(2 * length, 0);
    png_byte* row = rows.data();
    png_byte* prior = row + length;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Remembered so that an error can cut `bytes` back to what the caller passed in.
    const std::size_t start = bytes.size();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        bytes.resize(start);
        return false;
    }
    png_set_write_fn(png, &bytes, &appendBytes, &noFlush);
    // Eight bits per channel, no interlacing; the colour type follows the opacity found above.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A white background chunk is written with every image.
    png_color_16 white{};
    white.gray = white.red = white.green = white.blue = 255;
    png_set_bKGD(png, info, &white);
    png_write_info(png, info);
    png_set_compression_strategy(png, Z_FILTERED);
    // With a single row or a single pixel per row, the filters that need a row above or a left
    // neighbour are left out of the choice.
    int allowed = PNG_ALL_FILTERS;
    if (height == 1) allowed &= ~(PNG_FILTER_UP | PNG_FILTER_AVG | PNG_FILTER_PAETH);
    if (width == 1) allowed &= ~(PNG_FILTER_SUB | PNG_FILTER_AVG | PNG_FILTER_PAETH);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* p = pixelRow(y);
        png_byte* out = row;
        if (opaque) {
            for (int x = 0; x < width; ++x, out += 3) {
                // A cairo pixel read as a native 32-bit word keeps red in bits 16 to 23, green in
                // 8 to 15 and blue in 0 to 7.
                out[0] = static_cast<png_byte>(p[x] >> 16), out[1] = static_cast<png_byte>(p[x] >> 8);
                out[2] = static_cast<png_byte>(p[x]);
            }
        } else {
            for (int x = 0; x < width; ++x, out += 4) {
                // Translucent colour is divided back by alpha, and the alpha goes last as RGBA
                // expects.
                const std::uint32_t q = unpremultiplied(p[x]);
                out[0] = static_cast<png_byte>(q >> 16), out[1] = static_cast<png_byte>(q >> 8);
                out[2] = static_cast<png_byte>(q), out[3] = static_cast<png_byte>(q >> 24);
            }
        }
        // libpng's buffers for every filter are made with the first row,
        // which it filters itself.
        if (y > 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, chooseFilter(row, prior, length, bpp, allowed));
        png_write_row(png, row);
        // The row just written becomes the prior row, and the old prior buffer is overwritten by
        // the next row.
        std::swap(row, prior);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace cli
