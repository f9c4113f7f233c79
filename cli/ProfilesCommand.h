// `umbrane profiles check`: the app profiles and blur profiles of a device
// folder (built-in and user copies) checked as the libraries would read them,
// and the app colours against the contrast the renderer's rule asks of text.
#pragma once

#include "cli/Options.h"
#include "sim/render/RenderTree.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// An app profile's colour as the application library parses it
// (`colorFromHexString:`), and why it fell back to grey, when it did.
struct ParsedColour {
    render::Rgba colour;
    std::string problem;  // empty: parsed as written
};
// `value` is the key's value, or none when the key is missing.
ParsedColour parseProfileColour(const plist::Value* value);

// One thing a profile gets wrong.
struct ProfileFinding {
    std::string kind;     // "app" or "blur"
    std::string profile;  // its name
    std::string source;   // "built-in" or "user copy"
    std::string what;     // the key or pair: "textColor on primaryColor"
    std::string value;    // what the profile holds: "#777777 on #000000"
    std::string problem;  // "contrast 2.10:1, should be at least 4.5:1"
};

struct ProfileCheck {
    int profiles = 0;  // checked
    std::vector<ProfileFinding> findings;
    std::vector<std::string> unknownNames;  // asked for but found in neither kind
};

// Checks every profile on the device, or those named (either kind).
ProfileCheck checkProfiles(sim::Device& device, const std::vector<std::string>& names);

struct ProfilesOptions {
    DeviceOptions device;
    std::vector<std::string> names;
};

void addProfilesCommand(CLI::App& app);

// Prints the findings and a summary; returns the exit status: 0 when every
// profile passes, 1 when any misses, 2 when a name names no profile.
int runProfilesCheck(const ProfilesOptions& options, std::ostream& out);

}  // namespace cli
