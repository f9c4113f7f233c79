#include "sim/foundation/PropertyListFile.h"

#include "sim/foundation/FileOperations.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace sim {

namespace {

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

constexpr int kMaxDepth = 256;  // deeper nesting is treated as malformed

// Strings are UTF-8 everywhere in the host; a file whose text is not (raw
// bytes in a binary list's ASCII string, say) is malformed, as the platform's
// own reader finds it.
bool isUtf8(const char* s) {
    auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        unsigned c = *p++;
        if (c < 0x80) continue;
        int more = c >= 0xf0 && c <= 0xf4 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 && c < 0xe0 ? 1 : -1;
        if (more < 0 || c > 0xf4) return false;
        unsigned code = c & (0x3f >> more);
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xc0) != 0x80) return false;
            code = code << 6 | (*p & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10ffff))) return false;
        if (code >= 0xd800 && code <= 0xdfff) return false;
    }
    return true;
}

std::uint64_t bigEndian(const unsigned char* p, unsigned size) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < size; ++i) v = v << 8 | p[i];
    return v;
}

// libplist stops the process (a failed assertion) when asked for the text of
// a string or key holding a NUL character. XML may hold none at all; a binary
// list that does is refused before any of its strings is read. Only called on
// lists libplist accepted, but every offset is checked all the same.
bool binaryHasNulInStrings(const unsigned char* b, std::size_t n) {
    constexpr std::size_t kTrailer = 32;
    if (n < 8 + kTrailer) return false;
    const unsigned char* trailer = b + n - kTrailer;
    const std::size_t body = n - kTrailer;
    unsigned offsetSize = trailer[6];
    std::uint64_t count = bigEndian(trailer + 8, 8), table = bigEndian(trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || table > body || count > (body - table) / offsetSize) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t at = bigEndian(b + table + i * offsetSize, offsetSize);
        if (at >= body) continue;
        unsigned kind = b[at] >> 4;  // 5: ASCII string, 6: UTF-16 string
        if (kind != 5 && kind != 6) continue;
        std::uint64_t length = b[at] & 0xf, start = at + 1;
        if (length == 0xf) {  // the length follows as an integer object
            if (start >= body || b[start] >> 4 != 1 || (b[start] & 0xf) > 3) continue;
            unsigned size = 1u << (b[start] & 0xf);
            if (start + 1 + size > body) continue;
            length = bigEndian(b + start + 1, size);
            start += 1 + size;
        }
        const std::uint64_t width = kind == 6 ? 2 : 1;
        if (length > (body - start) / width) continue;
        for (std::uint64_t j = 0; j < length; ++j) {
            const unsigned char* unit = b + start + j * width;
            if (unit[0] == 0 && (width == 1 || unit[1] == 0)) return true;
        }
    }
    return false;
}

// Dates keep whole seconds: the XML form holds no more, and libplist's
// microseconds do not survive a rewrite unchanged.
std::optional<plist::Value> fromNode(plist_t node, int depth) {
    if (!node || depth > kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return plist::Value(b != 0);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return plist::Value(static_cast<long long>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return plist::Value(d);
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            if (!s) return plist::Value(std::string());
            if (std::strlen(s) != length || !isUtf8(s)) return std::nullopt;
            return plist::Value(std::string(s, length));
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            plist::Data d;
            d.bytes.assign(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + length);
            std::free(bytes);
            return plist::Value(std::move(d));
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return plist::Value(plist::Date{static_cast<double>(sec) + (usec >= 500000    ? 1
                                                                        : usec <= -500000 ? -1
                                                                                          : 0)});
        }
        case PLIST_ARRAY: {
            plist::Array a;
            uint32_t n = plist_array_get_size(node);
            a.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                auto item = fromNode(plist_array_get_item(node, i), depth + 1);
                if (!item) return std::nullopt;
                a.push_back(std::move(*item));
            }
            return plist::Value(std::move(a));
        }
        case PLIST_DICT: {
            plist::Dict d;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                if (!val) {
                    std::free(key);
                    break;
                }
                auto item = key && isUtf8(key) ? fromNode(val, depth + 1) : std::nullopt;
                if (!item) {
                    std::free(key);
                    std::free(it);
                    return std::nullopt;
                }
                d.set(key ? key : "", std::move(*item));
                std::free(key);
            }
            std::free(it);
            return plist::Value(std::move(d));
        }
        default:
            return std::nullopt;
    }
}

plist_t toNode(const plist::Value& value) {
    struct Visitor {
        plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
        plist_t operator()(std::int64_t i) const { return plist_new_uint(static_cast<uint64_t>(i)); }
        plist_t operator()(double d) const { return plist_new_real(d); }
        plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
        plist_t operator()(const plist::Data& d) const {
            return plist_new_data(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
        }
        plist_t operator()(const plist::Date& d) const {
            double t = std::isfinite(d.seconds) ? std::round(d.seconds) : 0;
            return plist_new_date(static_cast<int32_t>(std::clamp(t, double{INT32_MIN}, double{INT32_MAX})), 0);
        }
        plist_t operator()(const plist::Array& a) const {
            plist_t node = plist_new_array();
            for (const auto& item : a) plist_array_append_item(node, toNode(item));
            return node;
        }
        plist_t operator()(const plist::Dict& d) const {
            plist_t node = plist_new_dict();
            for (const auto& [k, v] : d) plist_dict_set_item(node, k.c_str(), toNode(v));
            return node;
        }
    };
    return std::visit(Visitor{}, value.v);
}

std::atomic<unsigned> tempCounter{0};

}  // namespace

std::optional<plist::Value> parsePropertyList(const char* bytes, std::size_t length) {
    if (!bytes || length < 8 || length > UINT32_MAX) return std::nullopt;
    plist_t root = nullptr;
    const bool binary = plist_is_binary(bytes, static_cast<uint32_t>(length));
    if (binary)
        plist_from_bin(bytes, static_cast<uint32_t>(length), &root);
    else if (!std::memchr(bytes, 0, length))
        plist_from_xml(bytes, static_cast<uint32_t>(length), &root);
    PlistPtr owner(root);
    if (!root || (binary && binaryHasNulInStrings(reinterpret_cast<const unsigned char*>(bytes), length)))
        return std::nullopt;
    return fromNode(root, 0);
}

std::optional<plist::Value> readPropertyListValue(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    std::string bytes = buffer.str();
    return parsePropertyList(bytes.data(), bytes.size());
}

std::optional<plist::Dict> readPropertyListFile(const std::filesystem::path& path) {
    auto value = readPropertyListValue(path);
    if (!value || !value->is<plist::Dict>()) return std::nullopt;
    return std::move(*value->as<plist::Dict>());
}

std::string toXml(const plist::Value& value) {
    PlistPtr node(toNode(value));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    std::string out(xml ? xml : "", length);
    plist_to_xml_free(xml);
    return out;
}

std::string toBinary(const plist::Value& value) {
    PlistPtr node(toNode(value));
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(node.get(), &bin, &length);
    std::string out(bin ? bin : "", bin ? length : 0);
    plist_to_bin_free(bin);
    return out;
}

bool writePropertyListFile(const plist::Value& value, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string xml = toXml(value);
    std::filesystem::path temp = path;
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(tempCounter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < xml.size()) {
        ssize_t n = ::write(fd, xml.data() + written, xml.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == xml.size() && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    noteFileChange();
    return ok;
}

}  // namespace sim
