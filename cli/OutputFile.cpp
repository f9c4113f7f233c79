#include "cli/OutputFile.h"

#include "cli/Failure.h"
#include "cli/StandardPng.h"

#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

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

// A served picture's PNG, made by hand for speed: each row filtered by its
// left neighbour (a screen is mostly flat colour, so filtered rows are mostly
// zeros), then deflated as literals and runs of the byte before with
// deflate's fixed codes. With no code tables to build and no matches to
// search, it takes a sixth of the instructions zlib's fastest level does, and
// half of libdeflate's fastest level's time, for a file up to about twice as
// large: neither library offers a match-free mode. RGB when every pixel is
// opaque, else RGBA unpremultiplied as cairo writes it.

// A deflate code: its bits in the order they are written, and how many.
struct Code {
    std::uint32_t bits = 0;
    unsigned length = 0;
};

std::uint32_t reversed(std::uint32_t value, unsigned length) {
    std::uint32_t out = 0;
    for (unsigned i = 0; i < length; ++i, value >>= 1) out = (out << 1) | (value & 1);
    return out;
}

// The fixed code of a literal/length symbol; a Huffman code goes out from its first bit.
Code fixedCode(unsigned symbol) {
    if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversed(symbol - 256, 7), 7};
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

struct FixedCodes {
    Code literal[256];
    Code copy[259];  // by length, 3 to 258: the length code, its extra bits and distance 1
    Code end;

    FixedCodes() {
        for (unsigned i = 0; i < 256; ++i) literal[i] = fixedCode(i);
        end = fixedCode(256);
        static const unsigned base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const unsigned extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (unsigned length = 3; length <= 258; ++length) {
            unsigned c = 28;
            while (base[c] > length) --c;
            Code code = fixedCode(257 + c);
            // Distance 1 is distance code 0: five zero bits.
            copy[length] = {code.bits | ((length - base[c]) << code.length), code.length + extra[c] + 5};
        }
    }
};

// Deflates the bytes given, one at a time or repeated, into one final block
// of fixed codes appended to a string: literals, and copies at distance 1 for
// runs of one byte. Keeps the bytes' Adler-32 on the way, runs in one step.
class RunDeflater {
public:
    explicit RunDeflater(std::string& out) : out_(out) {
        room(0);
        put({0b011, 3});  // the last block, fixed codes
    }

    // Makes room for `bytes` more bytes given: nine bits each at most.
    void room(std::size_t bytes) {
        const std::size_t used = at_ ? written() : out_.size();
        const std::size_t needed = used + (bytes + run_) + (bytes + run_) / 8 + 16;
        if (out_.size() < needed) {
            if (out_.capacity() < needed) out_.reserve(std::max(needed, out_.capacity() * 2));
            out_.resize(needed);
        }
        at_ = base() + used;
    }

    void add(unsigned char byte) {
        if (byte == before_ && started_) {
            ++run_;
            return;
        }
        if (run_ > 0) endRun();
        put(codes().literal[byte]);
        before_ = byte, started_ = true;
        a_ += byte, b_ += a_;
        if (++unreduced_ == kReduceEvery) reduce();
    }

    // `byte` `count` times over.
    void add(unsigned char byte, std::size_t count) {
        if (count == 0) return;
        add(byte);
        run_ += count - 1;
    }

    // Ends the block, pads its last byte and cuts the string to what was
    // written; returns the Adler-32 of the bytes given.
    std::uint32_t finish() {
        endRun();
        put(codes().end);
        for (; count_ > 0; count_ -= std::min(count_, 8u), pending_ >>= 8) *at_++ = static_cast<unsigned char>(pending_);
        out_.resize(written());
        reduce();
        return static_cast<std::uint32_t>(b_ << 16 | a_);
    }

private:
    static constexpr std::uint64_t kModulus = 65521;
    static constexpr unsigned kReduceEvery = 4096;  // literals between reductions, far from overflowing

    static const FixedCodes& codes() {
        static const FixedCodes fixed;
        return fixed;
    }

    unsigned char* base() { return reinterpret_cast<unsigned char*>(out_.data()); }
    std::size_t written() { return static_cast<std::size_t>(at_ - base()); }

    void reduce() {
        a_ %= kModulus, b_ %= kModulus;
        unreduced_ = 0;
    }

    // Writes the repeats of the byte before: copies of three bytes or more.
    void endRun() {
        if (run_ == 0) return;
        const std::uint64_t n = run_;
        b_ += n * a_ + before_ * (n * (n + 1) / 2);
        a_ += n * before_;
        reduce();
        for (std::size_t left = run_; left > 0;) {
            if (left < 3) {
                put(codes().literal[before_]);
                --left;
                continue;
            }
            std::size_t length = std::min<std::size_t>(left, 258);
            if (left - length > 0 && left - length < 3) length = left - 3;  // leave a copy, not one or two literals
            put(codes().copy[length]);
            left -= length;
        }
        run_ = 0;
    }

    // Bits go out from the lowest; whole words as they fill.
    void put(Code code) {
        pending_ |= std::uint64_t{code.bits} << count_;
        count_ += code.length;
        if (count_ >= 32) {
            for (int i = 0; i < 4; ++i) *at_++ = static_cast<unsigned char>(pending_ >> (8 * i));
            pending_ >>= 32;
            count_ -= 32;
        }
    }

    std::string& out_;
    unsigned char* at_ = nullptr;
    std::uint64_t pending_ = 0;
    unsigned count_ = 0;
    unsigned char before_ = 0;
    bool started_ = false;
    std::size_t run_ = 0;  // repeats of `before_` given and not yet written
    std::uint64_t a_ = 1, b_ = 0;
    unsigned unreduced_ = 0;
};

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// Ends the chunk whose length and type start at `start`: its length, its CRC.
void endChunk(std::string& out, std::size_t start) {
    const std::size_t size = out.size() - start - 8;
    for (int i = 0; i < 4; ++i) out[start + i] = static_cast<char>(static_cast<std::uint32_t>(size) >> (24 - 8 * i));
    putBigEndian(out, static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(out.data()) + start + 4, size + 4)));
}

void startChunk(std::string& out, const char* type) {
    out.append(4, '\0');
    out.append(type, 4);
}

// One row: its filter byte (1: each byte less its left neighbour's), then
// `Channels` bytes a pixel. A pixel like the one before it is all zeros,
// given at once for the whole run of such pixels. False when a pixel is not
// opaque and the row has no alpha.
template <int Channels>
bool deflateRow(const std::uint32_t* pixels, int width, RunDeflater& deflater) {
    deflater.room(static_cast<std::size_t>(width) * Channels + 1);
    deflater.add(1);
    std::uint32_t before = 0, left = 0;  // the pixel before, as cairo has it and as written
    for (int x = 0; x < width;) {
        std::uint32_t p = pixels[x];
        if (x > 0 && p == before) {
            int end = x + 1;
            while (end < width && pixels[end] == before) ++end;
            deflater.add(0, static_cast<std::size_t>(end - x) * Channels);
            x = end;
            continue;
        }
        before = p;
        if (Channels == 3) {
            if (p >> 24 != 255) return false;
        } else {
            p = unpremultiplied(p);
        }
        deflater.add(static_cast<unsigned char>((p >> 16) - (left >> 16)));
        deflater.add(static_cast<unsigned char>((p >> 8) - (left >> 8)));
        deflater.add(static_cast<unsigned char>(p - left));
        if (Channels == 4) deflater.add(static_cast<unsigned char>((p >> 24) - (left >> 24)));
        left = p;
        ++x;
    }
    return true;
}

// The PNG with `channels` 3 (RGB) or 4 (RGBA); false when a pixel is not
// opaque and there is no alpha.
bool fastPng(const unsigned char* data, int width, int height, int stride, int channels, std::string& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 2);  // most pictures fit
    bytes.append(reinterpret_cast<const char*>(signature), 8);
    std::size_t start = bytes.size();
    startChunk(bytes, "IHDR");
    putBigEndian(bytes, static_cast<std::uint32_t>(width));
    putBigEndian(bytes, static_cast<std::uint32_t>(height));
    const unsigned char depthAndType[5] = {8, static_cast<unsigned char>(channels == 3 ? 2 : 6), 0, 0, 0};
    bytes.append(reinterpret_cast<const char*>(depthAndType), 5);
    endChunk(bytes, start);

    start = bytes.size();
    startChunk(bytes, "IDAT");
    bytes.push_back(0x78), bytes.push_back(0x01);  // zlib: deflate, 32K window, fastest
    RunDeflater deflater(bytes);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        if (!(channels == 3 ? deflateRow<3>(pixels, width, deflater) : deflateRow<4>(pixels, width, deflater)))
            return false;
    }
    putBigEndian(bytes, deflater.finish());
    if (bytes.size() - start - 8 > 0x7fffffff) return false;  // more than one chunk may hold
    endChunk(bytes, start);

    start = bytes.size();
    startChunk(bytes, "IEND");
    endChunk(bytes, start);
    return true;
}

bool fastPng(cairo_surface_t* surface, std::string& bytes) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || width <= 0 || height <= 0 || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    // A screen is mostly opaque: RGB first, RGBA when a pixel is not.
    return fastPng(data, width, height, stride, 3, bytes) || fastPng(data, width, height, stride, 4, bytes);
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
