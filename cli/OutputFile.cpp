#include "cli/OutputFile.h"

#include "cli/Failure.h"
#include "cli/StandardPng.h"

#include <cairo.h>
#include <png.h>
#include <zlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cli {

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> counter{0};

// The device path of `target` when it lies inside the device folder.
std::optional<std::string> insideDevice(const fs::path& target, const sim::Device& device) {
    std::error_code ec;
    const fs::path file = fs::absolute(target, ec).lexically_normal();
    for (fs::path root : {fs::absolute(device.files().root(), ec).lexically_normal(),
                          fs::weakly_canonical(device.files().root(), ec)}) {
        fs::path relative = file.lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") continue;
        std::string inside = "/";
        inside += relative.string();
        return inside;
    }
    return std::nullopt;
}

// Temporary file in the target's folder, then a rename over the name.
int replace(const fs::path& target, std::string_view bytes) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return EISDIR;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        temp = "." + name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
        fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    int error = fd < 0 ? errno : 0;
    for (std::size_t done = 0; !error && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (fd >= 0 && ::close(fd) != 0 && !error) error = errno;
    if (!error && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) error = errno;
    if (error && fd >= 0) ::unlinkat(dir, temp.c_str(), 0);
    ::close(dir);
    return error;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void writeOutputFile(const fs::path& target, std::string_view bytes, const sim::Device& device) {
    int error = 0;
    if (std::optional<std::string> devicePath = insideDevice(target, device))
        error = device.files().write(*devicePath, bytes);
    else
        error = replace(target, bytes);
    if (error) throw Failure("cannot write " + target.string() + ": " + std::strerror(error));
}

void makeOutputFolder(const fs::path& folder, const sim::Device& device) {
    std::error_code ec;
    if (std::optional<std::string> devicePath = insideDevice(folder, device)) {
        if (int error = device.files().makeFolders(*devicePath)) ec = std::error_code(error, std::generic_category());
    } else {
        fs::create_directories(folder, ec);
        if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) throw Failure("cannot write pictures into " + folder.string() + ": " + ec.message());
}

namespace {

void appendPng(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// RGBA, unpremultiplied as cairo does it, each row filtered by its left
// neighbour and deflated at the fastest level as runs only: a screen is
// mostly flat colour, whose filtered rows are long runs of zeros.
bool fastPng(cairo_surface_t* surface, std::string& bytes) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || width <= 0 || height <= 0) return false;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, &appendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        png_byte* out = row.data();
        for (int x = 0; x < width; ++x, out += 4) {
            std::uint32_t p = pixels[x];
            std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 255 && a != 0) {
                r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                r = g = b = 0;
            }
            out[0] = static_cast<png_byte>(r), out[1] = static_cast<png_byte>(g), out[2] = static_cast<png_byte>(b);
            out[3] = static_cast<png_byte>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string pngBytes(const render::Picture& picture, PngCompression compression) {
    std::string bytes;
    if (compression == PngCompression::Fast) {
        if (!fastPng(picture.surface(), bytes)) throw Failure("cannot encode a picture as PNG");
        return bytes;
    }
    if (standardPng(picture.surface(), bytes)) return bytes;
    if (cairo_surface_write_to_png_stream(picture.surface(), &append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw Failure("cannot encode a picture as PNG");
    return bytes;
}

}  // namespace cli
