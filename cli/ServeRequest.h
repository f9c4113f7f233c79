// What a request to `umbrane serve` asks for, read from its method, path,
// query parameters and body, before anything touches the device. Names in
// paths are checked against their shape here and against the device's
// scenes and pages later; nothing in a request ever becomes a file path.
// Anything malformed or too large is answered with an error, never thrown.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli::serve {

// Bounds on what a request may carry (the HTTP library enforces the body's
// too, before it is read).
inline constexpr std::size_t kMaxBody = 16 * 1024;
inline constexpr std::size_t kMaxQuery = 1024;
inline constexpr std::size_t kMaxName = 64;
inline constexpr std::size_t kMaxText = 256;

// An answer that is not the thing asked for: a status and one line.
struct Refusal {
    int status;
    std::string message;
};

enum class Route {
    Page,             // GET /
    Asset,            // GET /page.css, /page.js
    State,            // GET /state
    Scenes,           // GET /scenes
    ScenePicture,     // GET /scene/NAME.png?mode=light|dark
    Toggle,           // POST /toggle?via=module|switch
    SettingsPage,     // GET /settings/PAGE
    SettingsGesture,  // POST /settings/PAGE
    Contrast,         // GET /contrast/NAME.json
};

// One gesture on a settings row, as `umbrane settings` takes it.
struct Gesture {
    std::string label;
    std::string kind;   // "toggle", "tap", "slide" or "color"
    std::string value;  // the slider's number or the colour
    std::optional<std::string> type;  // typed into the dialog the tap opens
    std::string press;                // then this button of it
};

struct Request {
    Route route = Route::Page;
    std::string name;  // the scene, page or asset
    std::string mode;  // "light", "dark" or "" (as the device is)
    std::string via;   // "module" or "switch"
    Gesture gesture;
};

using Params = std::multimap<std::string, std::string>;

// `path` is the decoded path without the query; `params` the decoded query.
std::variant<Request, Refusal> parseRequest(const std::string& method, const std::string& path, const Params& params,
                                            const std::string& body);

// Whether a request may come from where it says: `Host` must be the server's
// own address (127.0.0.1:PORT) and `Origin`, when sent, its own origin.
std::optional<Refusal> checkPeer(const std::string& host, const std::optional<std::string>& origin, int port);

// `{"error": message}` for a refusal.
std::string errorBody(const std::string& message);

}  // namespace cli::serve
