/*
 * Turns property-list values from settings and profile files into the bools, floats and strings
 * callers ask for. Each ForKey lookup returns the caller's fallback when the key is missing or
 * holds a type with no conversion. Strings are read leniently: leading blanks are skipped and only
 * the leading decimal number counts, so trailing text is ignored. setValueInFile reads the file
 * again, sets one key and writes the whole dictionary back.
 */
#include "common/SettingsFile.h"

#include "common/Host.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace prefs {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

// Narrowing a double beyond float's range is not defined by the language;
// the platform gives an infinity of the same sign.
float narrow(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Length of the decimal number at the start of `text` (sign, digits, point,
// digits, exponent); 0 when there is none.
std::size_t numberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // A sign or point with no digits is no number. "+" and "." give 0 here.
    if (digits == 0) return 0;
    // The exponent is taken only when digits follow it, so "2e" has length 1 and "2e+5" has length
    // 4.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

bool stringBoolValue(std::string_view text) {
    std::size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i == text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

float stringFloatValue(std::string_view text) {
    text.remove_prefix(skipBlanks(text));
    std::size_t length = numberPrefix(text);
    if (length == 0) return 0;
    std::string_view number = text.substr(0, length);
    bool negative = number.front() == '-';
    // The sign is stripped because from_chars accepts no leading '+'. It is put back as a negation
    // afterwards.
    if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value unchanged when out of range, so strtod supplies the result. "1e400"
    // becomes infinity.
    if (error == std::errc::result_out_of_range)
        value = std::strtod(std::string(number).c_str(), nullptr);
    else if (error != std::errc() || end != number.data() + number.size())
        value = 0;
    return narrow(negative ? -value : value);
}

std::optional<bool> boolValue(const plist::Value& value) {
    if (const bool* b = value.as<bool>()) return *b;
    if (const std::int64_t* i = value.as<std::int64_t>()) return *i != 0;
    if (const double* d = value.as<double>()) return *d != 0;
    if (const std::string* s = value.as<std::string>()) return stringBoolValue(*s);
    // Any other alternative (data, date, array, dictionary, the unsigned integer) gives none, and
    // the ForKey callers use their fallback.
    return std::nullopt;
}

std::optional<float> floatValue(const plist::Value& value) {
    if (const bool* b = value.as<bool>()) return *b ? 1.0f : 0.0f;
    // Integers beyond 2^24 round: 16777217 becomes 16777216.
    if (const std::int64_t* i = value.as<std::int64_t>()) return static_cast<float>(*i);
    if (const double* d = value.as<double>()) return narrow(*d);
    if (const std::string* s = value.as<std::string>()) return stringFloatValue(*s);
    return std::nullopt;
}

// Whenever readPropertyList gives none, the result is an empty dictionary, so every lookup falls
// back.
plist::Dict settingsDictionary(const std::string& path) { return host::readPropertyList(path).value_or(plist::Dict{}); }

bool boolForKey(const plist::Dict& dictionary, const std::string& key, bool fallback) {
    const plist::Value* value = dictionary.get(key);
    if (!value) return fallback;
    return boolValue(*value).value_or(fallback);
}

float floatForKey(const plist::Dict& dictionary, const std::string& key, float fallback) {
    const plist::Value* value = dictionary.get(key);
    if (!value) return fallback;
    return floatValue(*value).value_or(fallback);
}

std::string stringForKey(const plist::Dict& dictionary, const std::string& key, const std::string& fallback) {
    const plist::Value* value = dictionary.get(key);
    if (!value) return fallback;
    // Strings are not converted from other types; a number stored under the key gives the
    // fallback.
    if (const std::string* s = value->as<std::string>()) return *s;
    return fallback;
}

bool setValueInFile(const std::string& path, const std::string& key, plist::Value value) {
    // The file is read right before the write, so the other keys it holds now are kept. An
    // unreadable file is rewritten holding only this key.
    plist::Dict dictionary = settingsDictionary(path);
    dictionary.set(key, std::move(value));
    return host::writePropertyList(dictionary, path);
}

}  // namespace prefs
