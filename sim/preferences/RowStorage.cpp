/*
 * Maps a preference identifier to its plist file in the settings directory, reads and writes
 * single keys there, and brings colour text into the form the colour rows store. Every read loads
 * the whole dictionary again, and writes go through setValueInFile.
 */
#include "sim/preferences/RowStorage.h"

#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <cctype>

namespace sim::preferences {

std::string preferencesPath(const std::string& identifier) { return prefs::kPreferencesDirectory + identifier + ".plist"; }

std::optional<plist::Value> storedValue(const std::string& identifier, const std::string& key) {
    plist::Dict dict = prefs::settingsDictionary(preferencesPath(identifier));
    if (const plist::Value* v = dict.get(key)) return *v;
    return std::nullopt;
}

bool storeValue(const std::string& identifier, const std::string& key, plist::Value value) {
    return prefs::setValueInFile(preferencesPath(identifier), key, std::move(value));
}

std::optional<std::string> normalizedColor(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    std::string s = text.substr(begin, end - begin);
    // "0x" is checked first, then "#", and only one prefix is removed, so "#0x123456" leaves eight
    // characters and is rejected.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
    else if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6) return std::nullopt;
    for (char& c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Digits are upper-cased in place, so " 0xa1b2c3 " becomes "#A1B2C3".
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "#" + s;
}

}  // namespace sim::preferences
