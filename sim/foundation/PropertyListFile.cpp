#include "sim/foundation/PropertyListFile.h"

#include "sim/foundation/FileOperations.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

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

// What a read found that the program cannot write back as it was: a file
// holding one is read (without it, for a UID), but never rewritten.
struct Fidelity {
    const char* loses = nullptr;  // what a rewrite would change; none when exact
    void mark(const char* what) {
        if (!loses) loses = what;
    }
};

constexpr const char* kDateOutOfRange = "a date before 1932-12-13 or after 2069-01-19";
constexpr const char* kDateFraction = "a date with a fraction of a second";
constexpr const char* kUid = "a UID value";

// A date the program keeps as it is: whole seconds within a 32-bit count from
// 2001, what libplist's date nodes hold.
void checkDate(double seconds, Fidelity& fidelity) {
    if (!(seconds >= double{INT32_MIN} && seconds <= double{INT32_MAX})) fidelity.mark(kDateOutOfRange);
    else if (seconds != std::floor(seconds)) fidelity.mark(kDateFraction);
}

// One pass over a binary list's objects, before libplist reads any of them.
// libplist stops the process (a failed assertion) when asked for the text of
// a string or key holding a NUL character, so such a list is refused (false).
// Dates libplist would change and UIDs are noted. Only called on lists
// libplist accepted, but every offset is checked all the same.
bool scanBinary(const unsigned char* b, std::size_t n, Fidelity& fidelity) {
    constexpr std::size_t kTrailer = 32;
    if (n < 8 + kTrailer) return true;
    const unsigned char* trailer = b + n - kTrailer;
    const std::size_t body = n - kTrailer;
    unsigned offsetSize = trailer[6];
    std::uint64_t count = bigEndian(trailer + 8, 8), table = bigEndian(trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || table > body || count > (body - table) / offsetSize) return true;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t at = bigEndian(b + table + i * offsetSize, offsetSize);
        if (at >= body) continue;
        if (b[at] == 0x33 && at + 9 <= body) {
            std::uint64_t bits = bigEndian(b + at + 1, 8);
            double seconds = 0;
            std::memcpy(&seconds, &bits, sizeof seconds);
            checkDate(seconds, fidelity);
            continue;
        }
        unsigned kind = b[at] >> 4;  // 5: ASCII string, 6: UTF-16 string, 8: UID
        if (kind == 8) fidelity.mark(kUid);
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
            if (unit[0] == 0 && (width == 1 || unit[1] == 0)) return false;
        }
    }
    return true;
}

// An XML date, "YYYY-MM-DDTHH:MM:SSZ", in seconds from 2001; none for any
// other form.
std::optional<double> xmlDate(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    int y, mo, d, h, mi, sec;
    char tail = 0;
    if (text.size() != 20 || std::sscanf(std::string(text).c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi,
                                         &sec, &tail) != 7 || tail != 'Z')
        return std::nullopt;
    // Days from the civil date (proleptic Gregorian).
    y -= mo <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    constexpr long long kFrom1970 = 978307200;
    return static_cast<double>(days * 86400 + h * 3600 + mi * 60 + sec - kFrom1970);
}

// libplist keeps the sign of an integer past 2^63 only in what it writes: a
// node it read from "18446744073709551615" and one from "-1" hold the same
// bits. Asked only for those.
bool isNegative(plist_t node) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    bool negative = xml && std::strstr(xml, "<integer>-");
    plist_to_xml_free(xml);
    return negative;
}

// An unsigned node past 2^63, which libplist makes only from text.
plist_t unsignedNode(std::uint64_t u) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><integer>" + std::to_string(u) +
                      "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    return node ? node : plist_new_uint(u);
}

// Dates keep whole seconds within a 32-bit count: the XML form holds no
// more, and libplist's microseconds do not survive a rewrite unchanged. Arrays
// and dictionaries are walked with libplist's iterators: an index walks its
// list from the start. A UID (an archive's reference, which the program has
// no value for) is left out of what is read.
std::optional<plist::Value> fromNode(plist_t node, int depth, Fidelity& fidelity) {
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
            if (u <= INT64_MAX || isNegative(node)) return plist::Value(static_cast<long long>(u));
            plist::Value big;
            big.v = std::uint64_t{u};
            return big;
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
            if (usec != 0) fidelity.mark(kDateFraction);
            double rounded = static_cast<double>(sec) + (usec >= 500000 ? 1 : usec <= -500000 ? -1 : 0);
            // Kept within what a date node can hold, so a rewrite gives it back unchanged.
            return plist::Value(plist::Date{std::clamp(rounded, double{INT32_MIN}, double{INT32_MAX})});
        }
        case PLIST_ARRAY: {
            plist::Array a;
            plist_array_iter it = nullptr;
            plist_array_new_iter(node, &it);
            std::unique_ptr<void, decltype(&std::free)> owner(it, &std::free);
            for (;;) {
                plist_t itemNode = nullptr;
                plist_array_next_item(node, it, &itemNode);
                if (!itemNode) break;
                if (plist_get_node_type(itemNode) == PLIST_UID) {
                    fidelity.mark(kUid);
                    continue;
                }
                auto item = fromNode(itemNode, depth + 1, fidelity);
                if (!item) return std::nullopt;
                a.push_back(std::move(*item));
            }
            return plist::Value(std::move(a));
        }
        case PLIST_DICT: {
            plist::Dict::Items items;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            std::unique_ptr<void, decltype(&std::free)> owner(it, &std::free);
            for (;;) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
                if (!val) break;
                if (plist_get_node_type(val) == PLIST_UID) {
                    fidelity.mark(kUid);
                    continue;
                }
                auto item = key && isUtf8(key) ? fromNode(val, depth + 1, fidelity) : std::nullopt;
                if (!item) return std::nullopt;
                items.emplace_back(key ? key : "", std::move(*item));
            }
            return plist::Value(plist::Dict::fromItems(std::move(items)));
        }
        default:
            return std::nullopt;
    }
}

plist_t toNode(const plist::Value& value) {
    struct Visitor {
        plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
        plist_t operator()(std::int64_t i) const { return plist_new_uint(static_cast<uint64_t>(i)); }
        plist_t operator()(std::uint64_t u) const { return u <= INT64_MAX ? plist_new_uint(u) : unsignedNode(u); }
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

// libplist parses by recursion, and expands an object a binary list refers to
// from several places once per reference. Before it runs, the structure is
// measured without recursion: nesting deeper than kMaxDepth, or more values
// than kMaxValues once expanded, make the list malformed.
// Room for the largest lists a device keeps (an application list of 200,000
// names), while a list of a few hundred bytes that expands past it is refused
// before libplist spends time on it.
constexpr std::uint64_t kMaxValues = 262'144;

// Binary: the object table is a graph from the top object; its height and
// expanded size are found in one post-order pass, and a cycle fails it.
bool binaryWithinBounds(const unsigned char* b, std::size_t n) {
    constexpr std::size_t kTrailer = 32;
    if (n < 8 + kTrailer) return true;  // libplist refuses it on its own
    const unsigned char* trailer = b + n - kTrailer;
    const std::size_t body = n - kTrailer;
    const unsigned offsetSize = trailer[6], refSize = trailer[7];
    const std::uint64_t count = bigEndian(trailer + 8, 8), top = bigEndian(trailer + 16, 8),
                        table = bigEndian(trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 || table > body ||
        count > (body - table) / offsetSize || top >= count)
        return false;
    auto offset = [&](std::uint64_t i) { return bigEndian(b + table + i * offsetSize, offsetSize); };
    // The references of a container object: [first, first + total) as refSize-byte entries.
    auto references = [&](std::uint64_t object, std::uint64_t& first, std::uint64_t& total) {
        std::uint64_t at = offset(object);
        total = 0;
        if (at >= body) return true;
        unsigned kind = b[at] >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true;
        std::uint64_t length = b[at] & 0xf, start = at + 1;
        if (length == 0xf) {
            if (start >= body || b[start] >> 4 != 1 || (b[start] & 0xf) > 3) return false;
            unsigned size = 1u << (b[start] & 0xf);
            if (start + 1 + size > body) return false;
            length = bigEndian(b + start + 1, size);
            start += 1 + size;
        }
        if (kind == 0xD) {
            if (length > UINT64_MAX / 2) return false;
            length *= 2;
        }
        if (length > (body - start) / refSize) return false;
        first = start;
        total = length;
        return true;
    };
    struct Seen {
        std::uint32_t height = 0;
        std::uint64_t values = 0;
        std::uint8_t state = 0;  // 0 new, 1 open, 2 measured
    };
    std::vector<Seen> seen(count);
    struct Frame {
        std::uint64_t object, first, total, next;
    };
    std::vector<Frame> stack;
    auto enter = [&](std::uint64_t object) {
        Frame f{object, 0, 0, 0};
        if (!references(object, f.first, f.total)) return false;
        seen[object].state = 1;
        stack.push_back(f);
        return true;
    };
    if (!enter(top)) return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < f.total) {
            std::uint64_t child = bigEndian(b + f.first + f.next * refSize, refSize);
            ++f.next;
            if (child >= count) return false;
            if (seen[child].state == 1) return false;  // a cycle
            if (seen[child].state == 0 && !enter(child)) return false;
            continue;
        }
        Seen& me = seen[f.object];
        me.height = 1;
        me.values = 1;
        for (std::uint64_t i = 0; i < f.total; ++i) {
            const Seen& c = seen[bigEndian(b + f.first + i * refSize, refSize)];
            me.height = std::max(me.height, c.height + 1);
            me.values = std::min(kMaxValues + 1, me.values + c.values);
        }
        me.state = 2;
        if (me.height > kMaxDepth + 1 || me.values > kMaxValues) return false;
        stack.pop_back();
    }
    return true;
}

// XML: the nesting of array and dict elements, counted in one pass that
// steps over comments, CDATA, declarations and empty elements; dates a
// rewrite would change are noted on the way.
bool xmlWithinBounds(const char* text, std::size_t n, Fidelity& fidelity) {
    std::string_view s(text, n);
    int depth = 0;
    std::uint64_t elements = 0;
    for (std::size_t i = s.find('<'); i != std::string_view::npos; i = s.find('<', i)) {
        std::string_view rest = s.substr(i);
        std::size_t end;
        if (rest.starts_with("<!--")) end = s.find("-->", i + 4);
        else if (rest.starts_with("<![CDATA[")) end = s.find("]]>", i + 9);
        else end = s.find('>', i + 1);
        if (end == std::string_view::npos) return true;  // malformed; libplist refuses it
        std::string_view tag = s.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') continue;
        bool closing = tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        bool empty = !closing && tag.back() == '/';
        std::size_t nameEnd = tag.find_first_of(" \t\r\n/");
        std::string_view name = tag.substr(0, nameEnd);
        if (++elements > kMaxValues * 2) return false;
        if (name == "date" && !closing && !empty) {
            std::size_t close = s.find('<', i);
            std::optional<double> date = xmlDate(s.substr(i, close == std::string_view::npos ? close : close - i));
            if (date) checkDate(*date, fidelity);
            else fidelity.mark(kDateOutOfRange);
        }
        if (empty || (name != "array" && name != "dict")) continue;
        depth += closing ? -1 : 1;
        if (depth > kMaxDepth) return false;
    }
    return true;
}

}  // namespace

std::optional<plist::Value> parsePropertyList(const char* bytes, std::size_t length, const char** loses) {
    if (loses) *loses = nullptr;
    if (!bytes || length < 8 || length > kMaxFileBytes) return std::nullopt;
    plist_t root = nullptr;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes);
    const bool binary = plist_is_binary(bytes, static_cast<uint32_t>(length));
    Fidelity fidelity;
    if (binary) {
        if (!binaryWithinBounds(raw, length) || !scanBinary(raw, length, fidelity)) return std::nullopt;
        plist_from_bin(bytes, static_cast<uint32_t>(length), &root);
    } else if (!std::memchr(bytes, 0, length)) {
        if (!xmlWithinBounds(bytes, length, fidelity)) return std::nullopt;
        plist_from_xml(bytes, static_cast<uint32_t>(length), &root);
    }
    PlistPtr owner(root);
    if (!root) return std::nullopt;
    auto value = fromNode(root, 0, fidelity);
    if (value && loses) *loses = fidelity.loses;
    return value;
}

PropertyListRead readPropertyList(const DeviceFiles& files, std::string_view path) {
    FileContents contents = files.read(path);
    if (contents.status == ReadStatus::Missing) return {PropertyListRead::Missing, std::nullopt, {}};
    if (contents.status != ReadStatus::Ok) return {PropertyListRead::Unreadable, std::nullopt, {}};
    const char* loses = nullptr;
    auto value = parsePropertyList(contents.bytes.data(), contents.bytes.size(), &loses);
    return {value ? PropertyListRead::Ok : PropertyListRead::Unreadable, std::move(value), loses ? loses : ""};
}

std::optional<plist::Dict> readPropertyListFile(const DeviceFiles& files, std::string_view path) {
    auto read = readPropertyList(files, path);
    if (!read.value || !read.value->is<plist::Dict>()) return std::nullopt;
    return std::move(*read.value->as<plist::Dict>());
}

namespace {

// Host paths are device paths of a device whose root is the host's.
const DeviceFiles& hostFiles() {
    static const DeviceFiles files("/");
    return files;
}

std::string absoluteText(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::absolute(path, ec).string();
}

}  // namespace

std::optional<plist::Value> readPropertyListValue(const std::filesystem::path& path) {
    return readPropertyList(hostFiles(), absoluteText(path)).value;
}

std::optional<plist::Dict> readPropertyListFile(const std::filesystem::path& path) {
    return readPropertyListFile(hostFiles(), absoluteText(path));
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

namespace {

// What XML 1.0 can carry in text: no control characters but tab and line ends.
bool xmlSafe(const std::string& s) {
    return std::none_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f;
    });
}

struct Writable {
    bool valid = true;   // every string is UTF-8 without NUL
    bool xml = true;     // and XML can carry each
};

void inspect(const plist::Value& value, Writable& w) {
    auto text = [&](const std::string& s) {
        if (s.find('\0') != std::string::npos || !isUtf8(s.c_str())) w.valid = false;
        else if (!xmlSafe(s)) w.xml = false;
    };
    if (auto s = value.as<std::string>()) text(*s);
    else if (auto a = value.as<plist::Array>())
        for (const auto& item : *a) inspect(item, w);
    else if (auto d = value.as<plist::Dict>())
        for (const auto& [k, v] : *d) {
            text(k);
            inspect(v, w);
        }
}

std::string unreadableName(const std::string& name) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    return name + ".unreadable-" + stamp;
}

// A file in the way that cannot be read is kept under a name that says so and
// when, rather than overwritten; a folder in the way makes the write fail. A
// file that reads but is not a dictionary, or holds what a rewrite would
// change, is left as it is: `refusal` says why.
int prepareTarget(const DeviceFiles& files, std::string_view path, std::string& refusal) {
    auto st = files.status(path);
    if (!st || S_ISDIR(st->st_mode)) return 0;
    PropertyListRead current = readPropertyList(files, path);
    if (current.status == PropertyListRead::Ok) {
        if (!current.value->is<plist::Dict>()) {
            refusal = std::string("it holds ") + (current.value->is<plist::Array>() ? "an array" : "a single value") +
                      ", not a dictionary; the file is left as it is";
            return EEXIST;
        }
        if (!current.inexact.empty()) {
            refusal = "it holds " + current.inexact + ", which a rewrite would change; the file is left as it is";
            return EEXIST;
        }
    }
    if (current.status != PropertyListRead::Unreadable) return 0;
    std::string target = unreadableName(std::string(path));
    for (int n = 2; files.status(target); ++n) target = unreadableName(std::string(path)) + "-" + std::to_string(n);
    if (int error = files.rename(path, target)) return error;
    std::string aside = target.substr(target.rfind('/') + 1);
    files.notice(std::string(path) + " could not be read; it was moved aside to " + aside + " and written afresh");
    return 0;
}

}  // namespace

std::optional<std::string> fileBytes(const plist::Value& value) {
    Writable w;
    inspect(value, w);
    if (!w.valid) return std::nullopt;
    // A string XML cannot carry (a control character) is kept in the binary form.
    return w.xml ? toXml(value) : toBinary(value);
}

bool writePropertyListFile(const plist::Value& value, const DeviceFiles& files, std::string_view path) {
    std::optional<std::string> bytes = fileBytes(value);
    std::string refusal;
    int error = bytes ? prepareTarget(files, path, refusal) : EILSEQ;
    if (!error) error = files.write(path, *bytes);
    noteFileChange();
    if (!refusal.empty()) files.noteFailedWrite(path, refusal);
    else if (error) files.noteFailedWrite(path, error);
    return error == 0;
}

bool writePropertyListFile(const plist::Value& value, const std::filesystem::path& path) {
    return writePropertyListFile(value, hostFiles(), absoluteText(path));
}

}  // namespace sim
