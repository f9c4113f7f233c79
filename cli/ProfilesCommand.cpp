/*
 * Checks the app and blur profiles of a device folder as the libraries would read them, and
 * reports what each gets wrong. checkProfiles gathers the candidates for each kind: built-in names
 * from the device, and user copies listed in the profile selection file. It narrows them to any
 * names asked for, then hands each one to a Checker, which appends ProfileFinding entries to a
 * single shared ProfileCheck. App profiles go through parseProfileColour and a contrast test of
 * four colour pairs; blur profiles go through type and range tests of their keys. runProfilesCheck
 * prints the findings and turns them into an exit status, and addProfilesCommand registers all
 * this as `profiles check`.
 */
#include "cli/ProfilesCommand.h"

#include "cli/DeviceFolder.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/render/Contrast.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <set>

namespace cli {

namespace fs = std::filesystem;

namespace {

// The platform's grey, what `colorFromHexString:` answers for what it cannot read.
constexpr render::Rgba kGrey{0.5, 0.5, 0.5, 1};

// The six characters isspace treats as blank in the C locale, tested directly, so the trim gives
// the same result whatever the current locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The leading hexadecimal digits of a pair, as a number; 0 when it starts with none.
unsigned hexPair(std::string_view pair, bool& clean) {
    // Expects upper-case input, as parseProfileColour passes it: letters map by c - 'A' + 10, so
    // 'A' to 'F' give 10 to 15. Reading stops at the first non-digit and clears `clean`, so "3G"
    // gives 3 and "G3" gives 0. `clean` is only ever cleared, so one flag covers all three pairs.
    unsigned value = 0;
    for (std::size_t i = 0; i < pair.size(); ++i) {
        char c = pair[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            clean = false;
            break;
        }
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    }
    return value;
}

// Two decimals then ":1", so 4.5 prints as "4.50:1".
std::string ratioText(double r) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f:1", r);
    return buffer;
}

// %g drops trailing zeros: 1 prints as "1" and 0.25 as "0.25".
std::string numberText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The value as a finding shows it: strings quoted, booleans as YES or NO, numbers plain. A null
// pointer means the key is absent.
std::string shown(const plist::Value* v) {
    if (!v) return "(missing)";
    if (const std::string* s = v->as<std::string>()) return "\"" + *s + "\"";
    if (const bool* b = v->as<bool>()) return *b ? "YES" : "NO";
    if (const std::int64_t* i = v->as<std::int64_t>()) return std::to_string(*i);
    if (const std::uint64_t* u = v->as<std::uint64_t>()) return std::to_string(*u);
    if (const double* d = v->as<double>()) return numberText(*d);
    return "(not a string, number or boolean)";
}

// A profile to check: its kind, name, where it comes from and its file.
struct Candidate {
    profiles::Kind kind;
    std::string name;
    // True for a name from the user list in the profile selection file; it picks userCopyPath over
    // builtInPath and the "user copy" label.
    bool userCopy = false;
};

const char* kindName(profiles::Kind kind) { return kind == profiles::Kind::App ? "app" : "blur"; }

// Checks one candidate at a time and appends its findings to the caller's ProfileCheck, which it
// holds by reference and so must not outlive.
class Checker {
public:
    Checker(sim::Device& device, ProfileCheck& result) : device_(device), result_(result) {}

    void check(const Candidate& c) {
        ++result_.profiles;
        // find reads kind, name and source through current_, so it is set before any finding of
        // this candidate. It points at the caller's element and is only meaningful during this
        // call.
        current_ = &c;
        std::optional<std::string> path =
            c.userCopy ? profiles::userCopyPath(c.kind, c.name) : profiles::builtInPath(c.kind, c.name);
        // No path means the name cannot be a file name; returning find's void result ends this
        // candidate with one finding.
        if (!path) return find("name", c.name, "cannot name a file: the libraries never read it");
        sim::PropertyListRead read = sim::readPropertyList(device_.files(), *path);
        if (read.status == sim::PropertyListRead::Missing)
            return find("file", *path, "missing: every key takes its fallback");
        // A file that reads but whose top value is not a dictionary gives one finding for the
        // whole file, and no key is then checked.
        const plist::Dict* dict = read.value ? read.value->as<plist::Dict>() : nullptr;
        if (!dict) return find("file", *path, "not a readable property-list dictionary: every key takes its fallback");
        if (c.kind == profiles::Kind::App) checkApp(*dict);
        else checkBlur(*dict);
    }

private:
    void find(std::string what, std::string value, std::string problem) {
        result_.findings.push_back({kindName(current_->kind), current_->name,
                                    current_->userCopy ? "user copy" : "built-in", std::move(what), std::move(value),
                                    std::move(problem)});
    }

    void checkApp(const plist::Dict& dict) {
        using namespace prefs::key;
        // Every colour key is parsed, even a missing one, because a failed parse still yields
        // grey, and that grey takes part in the contrast pairs below.
        std::map<std::string, ParsedColour> colours;
        for (const char* key : {kPrimaryColor, kSecondaryColor, kTextColor, kSecondaryTextColor, kTintColor}) {
            const plist::Value* v = dict.get(key);
            ParsedColour parsed = parseProfileColour(v);
            if (!parsed.problem.empty()) find(key, shown(v), parsed.problem);
            colours[key] = parsed;
        }
        // Each text colour is paired with its ground and the least ratio it must reach: the text
        // pairs use the accessible ratio, tint on primary the single-mode one.
        struct Pair {
            const char* text;
            const char* ground;
            double least;
        } pairs[] = {
            {kTextColor, kPrimaryColor, render::kAccessibleRatio},
            {kTextColor, kSecondaryColor, render::kAccessibleRatio},
            {kSecondaryTextColor, kPrimaryColor, render::kAccessibleRatio},
            {kTintColor, kPrimaryColor, render::kSingleModeRatio},
        };
        for (const Pair& p : pairs) {
            const render::Rgba& text = colours[p.text].colour;
            const render::Rgba& ground = colours[p.ground].colour;
            double ratio = render::contrastRatio(text, ground);
            // Judged as printed, to two decimals, as the renderer's report does.
            if (std::round(ratio * 100) / 100 >= p.least) continue;
            find(std::string(p.text) + " on " + p.ground, render::hexColour(text) + " on " + render::hexColour(ground),
                 "contrast " + ratioText(ratio) + ", should be at least " + ratioText(p.least));
        }
    }

    // Each key in profiles::kBlurKeys is checked by its own type and maximum, then the two overlay
    // alphas against 0 to 1, then the outline flag.
    void checkBlur(const plist::Dict& dict) {
        for (const profiles::BlurKey& key : profiles::kBlurKeys) {
            if (key.flag) checkFlag(dict, key.key);
            else checkNumber(dict, key.key, key.maximum);
        }
        using namespace prefs::key;
        checkNumber(dict, kHeaderOverlayAlpha, 1);
        checkNumber(dict, kBodyOverlayAlpha, 1);
        checkFlag(dict, kOutlineBoarder);
    }

    void checkFlag(const plist::Dict& dict, const std::string& key) {
        const plist::Value* v = dict.get(key);
        // A missing key is no finding; anything present that is not a boolean is one.
        if (!v || v->as<bool>()) return;
        find(key, shown(v), "not a boolean: should be YES or NO");
    }

    // An absent key passes. Doubles and both integer kinds count as numbers. NaN fails the range
    // test because every comparison with it is false, so it is reported as out of range.
    void checkNumber(const plist::Dict& dict, const std::string& key, double maximum) {
        const plist::Value* v = dict.get(key);
        if (!v) return;
        std::optional<double> number;
        if (const double* d = v->as<double>()) number = *d;
        if (const std::int64_t* i = v->as<std::int64_t>()) number = static_cast<double>(*i);
        if (const std::uint64_t* u = v->as<std::uint64_t>()) number = static_cast<double>(*u);
        std::string range = "should be a number from 0 to " + numberText(maximum);
        if (!number) return find(key, shown(v), "not a number: " + range);
        if (!(*number >= 0 && *number <= maximum)) find(key, shown(v), "out of range: " + range);
    }

    sim::Device& device_;
    ProfileCheck& result_;
    const Candidate* current_ = nullptr;
};

std::vector<std::string> builtInNames(sim::Device& device, profiles::Kind kind) {
    return kind == profiles::Kind::App ? appProfiles(device) : blurProfiles(device);
}

// User profile names listed under this kind's key in the profile selection file. An unreadable
// file or a missing or non-array entry gives none, and non-string entries are skipped.
std::vector<std::string> userNames(sim::Device& device, profiles::Kind kind) {
    std::vector<std::string> names;
    auto selection = sim::readPropertyListFile(device.files(), prefs::kProfileSelectionFile);
    if (!selection) return names;
    const plist::Value* list = selection->get(profiles::info(kind).userListKey);
    const plist::Array* array = list ? list->as<plist::Array>() : nullptr;
    if (!array) return names;
    for (const plist::Value& v : *array)
        if (const std::string* s = v.as<std::string>()) names.push_back(*s);
    return names;
}

}  // namespace

// Example: " #1a2b3c\n" trims to "#1a2b3c" and upper-cases to "#1A2B3C". Dropping the "#" leaves
// six digits, and channel 0 reads "1A" = 26, giving 26/255, about 0.102.
ParsedColour parseProfileColour(const plist::Value* value) {
    if (!value) return {kGrey, "missing: falls back to grey"};
    const std::string* text = value->as<std::string>();
    if (!text) return {kGrey, "not a string: falls back to grey"};
    std::string_view trimmed = *text;
    while (!trimmed.empty() && isBlank(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && isBlank(trimmed.back())) trimmed.remove_suffix(1);
    std::string s(trimmed);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string expected = "six hexadecimal digits, optionally after \"#\" or \"0x\": falls back to grey";
    // Measured before any prefix is removed: "#FFF" is too short here, while "#12345" passes here
    // and fails below as 5 characters.
    if (s.size() <= 5) return {kGrey, "too short for " + expected};
    std::string_view digits = s;
    // "0X" is stripped before "#", so "0x#A1B2C3" also reaches six digits.
    if (digits.starts_with("0X")) digits.remove_prefix(2);
    if (digits.starts_with("#")) digits.remove_prefix(1);
    if (digits.size() != 6) return {kGrey, std::to_string(digits.size()) + " characters, not " + expected};
    bool clean = true;
    // Single-precision division, as the library divides.
    auto channel = [&](std::size_t at) {
        return static_cast<double>(static_cast<float>(hexPair(digits.substr(at, 2), clean)) / 255.0f);
    };
    render::Rgba colour{channel(0), channel(2), channel(4), 1};
    // A pair with a non-digit keeps what it read so far rather than turning grey: "1G2B3C" gives
    // channels 1, 0x2B and 0x3C out of 255.
    if (!clean)
        return {colour, "not all hexadecimal digits: each pair is read up to its first other character, giving " +
                            render::hexColour(colour)};
    return {colour, ""};
}

// Candidates run app before blur, and within each kind built-in before user copies, so findings
// come in that order. A name can match several candidates, in both kinds or as a built-in and its
// user copy, and every one of them is checked.
ProfileCheck checkProfiles(sim::Device& device, const std::vector<std::string>& names) {
    ProfileCheck result;
    std::vector<Candidate> candidates;
    for (profiles::Kind kind : {profiles::Kind::App, profiles::Kind::Blur}) {
        for (const std::string& n : builtInNames(device, kind)) candidates.push_back({kind, n, false});
        for (const std::string& n : userNames(device, kind)) candidates.push_back({kind, n, true});
    }
    // An empty list checks every candidate. Otherwise, names that match nothing go to
    // unknownNames, and the rest filter the candidates.
    if (!names.empty()) {
        for (const std::string& n : names)
            if (std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.name == n; }))
                result.unknownNames.push_back(n);
        std::erase_if(candidates, [&](const Candidate& c) {
            return std::find(names.begin(), names.end(), c.name) == names.end();
        });
    }
    Checker checker(device, result);
    for (const Candidate& c : candidates) checker.check(c);
    return result;
}

// Any unknown name ends the run with status 2 before a single finding is printed.
int runProfilesCheck(const ProfilesOptions& options, std::ostream& out) {
    auto device = openDevice(options.device.root.empty() ? kDefaultRoot : options.device.root,
                             settingsFrom(options.device));
    ProfileCheck result = checkProfiles(*device, options.names);
    if (!result.unknownNames.empty()) {
        for (const std::string& n : result.unknownNames)
            std::cerr << "umbrane: no app or blur profile named \"" << n << "\"\n";
        return 2;
    }
    // Keyed by kind, source and name, so a profile with several findings counts once, while a
    // built-in and its user copy of the same name count separately.
    std::set<std::string> missing;
    for (const ProfileFinding& f : result.findings) {
        out << f.kind << " profile \"" << f.profile << "\" (" << f.source << "): " << f.what << ": " << f.value << ": "
            << f.problem << "\n";
        missing.insert(f.kind + "/" + f.source + "/" + f.profile);
    }
    if (missing.empty()) {
        out << "All " << result.profiles << " profiles pass.\n";
        return 0;
    }
    out << missing.size() << " of " << result.profiles << " profiles miss (" << result.findings.size()
        << (result.findings.size() == 1 ? " finding" : " findings") << ").\n";
    return 1;
}

// options is shared because CLI11 fills it and runs the callback after this function returns. A
// non-zero status leaves as CLI::RuntimeError, which run returns as the exit code.
void addProfilesCommand(CLI::App& app) {
    auto options = std::make_shared<ProfilesOptions>();
    CLI::App* profilesCmd = app.add_subcommand("profiles", "Look after the blur profiles and app profiles of a device folder");
    // `profiles` alone, without `check`, is a parse error.
    profilesCmd->require_subcommand(1);
    CLI::App* check = profilesCmd->add_subcommand(
        "check",
        "Check app profiles (each colour parses; text, secondary text and tint read on the grounds at 4.5:1, tint "
        "3:1) and blur profiles (every key of its type and in the editor's range). Exit status: 0 all pass, 1 a "
        "profile misses, 2 bad arguments");
    check->add_option("names", options->names, "Profiles to check, of either kind (default: every one)");
    addDeviceOptions(check, options->device);
    check->callback([options] {
        int status = runProfilesCheck(*options, std::cout);
        if (status != 0) throw CLI::RuntimeError(status);
    });
}

}  // namespace cli
