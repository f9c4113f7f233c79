#include "sim/foundation/PropertyListFile.h"

#include <plist/plist.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace sim {

namespace {

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

constexpr int kMaxDepth = 256;  // deeper nesting is treated as malformed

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
            char* s = nullptr;
            plist_get_string_val(node, &s);
            plist::Value v(std::string(s ? s : ""));
            std::free(s);
            return v;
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
            return plist::Value(plist::Date{sec + usec / 1e6});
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
                auto item = fromNode(val, depth + 1);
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
            auto sec = static_cast<int32_t>(d.seconds);
            return plist_new_date(sec, static_cast<int32_t>((d.seconds - sec) * 1e6));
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
    if (plist_is_binary(bytes, static_cast<uint32_t>(length)))
        plist_from_bin(bytes, static_cast<uint32_t>(length), &root);
    else
        plist_from_xml(bytes, static_cast<uint32_t>(length), &root);
    PlistPtr owner(root);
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
    return ok;
}

}  // namespace sim
