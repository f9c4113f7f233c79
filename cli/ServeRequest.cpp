#include "cli/ServeRequest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace cli::serve {

namespace {

using nlohmann::json;

// Every refusal made with it is a 400.
Refusal bad(const std::string& message) { return {400, message}; }

// Scene and page names: letters, digits and dashes, as the command line
// names them (a page may also be named by its class).
bool nameShaped(std::string_view name) {
    // A name that is empty, longer than kMaxName or starts with a dash is refused. Only ASCII
    // letters, digits and dashes pass, so "home-2" passes and "../x" does not.
    if (name.empty() || name.size() > kMaxName || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "/scene/NAME.png" gives NAME; none when the path has another shape.
std::optional<std::string> between(std::string_view path, std::string_view prefix, std::string_view suffix) {
    // The length test stops prefix and suffix overlapping. "/scene/.png" still passes it and gives
    // an empty name, which nameShaped then refuses.
    if (!startsWith(path, prefix) || !endsWith(path, suffix) || path.size() < prefix.size() + suffix.size())
        return std::nullopt;
    return std::string(path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()));
}

struct Shape {
    Route route;
    const char* method;
    std::vector<std::string> params;  // the query parameters it takes
};

// Each pair counts as key plus value plus two bytes for "=" and "&". The whole query is measured
// before any key is judged, so an oversize query is a 414 even when it has unknown keys.
std::optional<Refusal> checkParams(const Params& params, const std::vector<std::string>& allowed) {
    std::size_t length = 0;
    for (const auto& [key, value] : params) length += key.size() + value.size() + 2;
    if (length > kMaxQuery) return Refusal{414, "the query is longer than " + std::to_string(kMaxQuery) + " bytes"};
    for (const auto& [key, value] : params) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return bad("unknown query parameter \"" + key + "\"");
        // Params may hold a key more than once; a repeat is refused rather than letting one value
        // win.
        if (params.count(key) > 1) return bad("query parameter \"" + key + "\" given more than once");
    }
    return std::nullopt;
}

// An absent key and an empty value both give the empty string.
std::string param(const Params& params, const std::string& key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

// A text field of the gesture body; none when absent.
std::variant<std::optional<std::string>, Refusal> textField(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) return std::optional<std::string>();
    // Only "value" accepts a JSON number, which is kept as its JSON text: 0.5 becomes "0.5".
    if (it->is_number() && std::string_view(key) == "value") return std::optional<std::string>(it->dump());
    if (!it->is_string()) return bad(std::string("\"") + key + "\" must be a string");
    const std::string& text = it->get_ref<const std::string&>();
    if (text.size() > kMaxText)
        return bad(std::string("\"") + key + "\" is longer than " + std::to_string(kMaxText) + " bytes");
    return std::optional<std::string>(text);
}

std::variant<Gesture, Refusal> parseGesture(const std::string& text) {
    // The size is checked on the raw text before parsing. With allow_exceptions false, malformed
    // JSON becomes a discarded value instead of a throw.
    if (text.size() > kMaxBody) return Refusal{413, "the body is longer than " + std::to_string(kMaxBody) + " bytes"};
    json body = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded()) return bad("the body is not JSON");
    if (!body.is_object()) return bad("the body must be a JSON object with \"label\" and \"gesture\"");
    static const std::array<std::string_view, 5> keys = {"label", "gesture", "value", "type", "press"};
    for (const auto& [key, value] : body.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return bad("unknown body field \"" + key + "\"");

    // Indexes follow `keys`: 0 label, 1 gesture, 2 value, 3 type, 4 press.
    std::array<std::optional<std::string>, 5> fields;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto field = textField(body, keys[i].data());
        if (auto* refusal = std::get_if<Refusal>(&field)) return *refusal;
        fields[i] = std::get<0>(field);
    }
    Gesture g;
    if (!fields[0] || fields[0]->empty()) return bad("the body needs the row's \"label\"");
    g.label = *fields[0];
    // A missing "gesture" becomes empty, which is not among the kinds and so is refused.
    g.kind = fields[1].value_or("");
    static const std::array<std::string_view, 4> kinds = {"toggle", "tap", "slide", "color"};
    if (std::find(kinds.begin(), kinds.end(), g.kind) == kinds.end())
        return bad("\"gesture\" must be toggle, tap, slide or color");
    bool valued = g.kind == "slide" || g.kind == "color";
    // A value must be present exactly for slide and color: a tap with a value, or a slide without
    // one, is a 400.
    if (valued != fields[2].has_value())
        return bad(valued ? "a " + g.kind + " gesture needs a \"value\"" : "a " + g.kind + " gesture takes no \"value\"");
    g.value = fields[2].value_or("");
    if ((fields[3] || fields[4]) && g.kind != "tap") return bad("\"type\" and \"press\" answer the dialog a tap opens");
    // type stays optional, so an absent type differs from an empty one; press falls back to empty.
    g.type = fields[3];
    g.press = fields[4].value_or("");
    return g;
}

}  // namespace

std::variant<Request, Refusal> parseRequest(const std::string& method, const std::string& path, const Params& params,
                                            const std::string& body) {
    // An overlong path is answered as no such address before any matching.
    if (path.size() > kMaxName + 32) return Refusal{404, "no such address"};
    Request request;
    std::optional<Shape> shape;
    if (path == "/" || path == "/index.html") {
        shape = Shape{Route::Page, "GET", {}};
    } else if (path == "/page.css" || path == "/page.js") {
        shape = Shape{Route::Asset, "GET", {}};
        request.name = path.substr(1);
    } else if (path == "/state") {
        shape = Shape{Route::State, "GET", {}};
    } else if (path == "/scenes") {
        shape = Shape{Route::Scenes, "GET", {}};
    } else if (path == "/toggle") {
        shape = Shape{Route::Toggle, "POST", {"via"}};
    } else if (auto scene = between(path, "/scene/", ".png")) {
        shape = Shape{Route::ScenePicture, "GET", {"mode"}};
        request.name = *scene;
    } else if (auto contrast = between(path, "/contrast/", ".json")) {
        shape = Shape{Route::Contrast, "GET", {}};
        request.name = *contrast;
    } else if (auto page = between(path, "/settings/", "")) {
        // Any method other than POST maps to the page route, whose GET requirement then refuses it
        // with 405; a PUT is told "takes GET only".
        shape = Shape{method == "POST" ? Route::SettingsGesture : Route::SettingsPage, method == "POST" ? "POST" : "GET",
                      {}};
        request.name = *page;
    }
    if (!shape) return Refusal{404, "no such address"};
    if (method != shape->method) return Refusal{405, path + " takes " + shape->method + " only"};
    // Routes that carry a name need it to be name-shaped. A bad name is a 404, like an unknown
    // address, not a 400.
    if (shape->route != Route::Page && shape->route != Route::Asset && shape->route != Route::State &&
        shape->route != Route::Scenes && shape->route != Route::Toggle && !nameShaped(request.name))
        return Refusal{404, "no such address"};
    if (auto refusal = checkParams(params, shape->params)) return *refusal;
    request.route = shape->route;

    if (request.route == Route::ScenePicture) {
        // An empty mode passes, whether the parameter was absent or given empty.
        request.mode = param(params, "mode");
        if (!request.mode.empty() && request.mode != "light" && request.mode != "dark")
            return bad("mode must be light or dark");
    }
    if (request.route == Route::Toggle) {
        // An absent via means switch; a via given empty is refused.
        request.via = params.count("via") ? param(params, "via") : "switch";
        if (request.via != "module" && request.via != "switch") return bad("via must be module or switch");
    }
    if (request.route == Route::SettingsGesture) {
        auto gesture = parseGesture(body);
        if (auto* refusal = std::get_if<Refusal>(&gesture)) return *refusal;
        request.gesture = std::get<Gesture>(gesture);
    }
    return request;
}

std::optional<Refusal> checkPeer(const std::string& host, const std::optional<std::string>& origin, int port) {
    const std::string self = "127.0.0.1:" + std::to_string(port);
    // Host must match exactly: "localhost:PORT", or the right host with another port, is refused.
    if (host != self) return Refusal{403, "requests must be addressed to " + self};
    // A request with no Origin passes; one with an Origin must name this same address over http.
    if (origin && *origin != "http://" + self) return Refusal{403, "requests from other sites are refused"};
    return std::nullopt;
}

std::string errorBody(const std::string& message) {
    // One line, whatever the message holds.
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Newlines were already turned into spaces. The replace handler makes dump substitute the
    // replacement character for invalid UTF-8 instead of throwing, and the trailing newline ends
    // the body.
    return json{{"error", line}}.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace cli::serve
