// What the server reads from a request before it touches the device: routes,
// names, query parameters and gesture bodies, and where a request may come
// from. Everything malformed is a refusal with a status, never an exception.
#include "cli/ServeRequest.h"

#include <gtest/gtest.h>

namespace {

using cli::serve::Params;
using cli::serve::Refusal;
using cli::serve::Request;
using cli::serve::Route;

// One request and what parseRequest should make of it. A status of 200 means a Request is
// expected, with the given route and name. Any other status means a Refusal with that status is
// expected, and route and name are then unused, so those cases just put Route::Page and "".
struct Case {
    const char* method;
    const char* path;
    Params params;
    const char* body;
    int status;  // 200: parsed
    Route route;
    const char* name;
};

// Each case is parsed on its own. Accepted paths lose their prefix and their ".png" or ".json"
// suffix to give the name. Names with slashes, dots, a leading dash or nothing at all are refused
// as 404 rather than resolved.
TEST(ServeRequestTest, RoutesNamesAndRefusals) {
    // A value of exactly kMaxQuery characters; the case that sends it as "via" expects 414, so
    // this length is already past the bound.
    const std::string big(cli::serve::kMaxQuery, 'x');
    const Case cases[] = {
        {"GET", "/", {}, "", 200, Route::Page, ""},
        {"GET", "/page.js", {}, "", 200, Route::Asset, "page.js"},
        {"GET", "/scenes", {}, "", 200, Route::Scenes, ""},
        {"GET", "/scene/lock-screen.png", {}, "", 200, Route::ScenePicture, "lock-screen"},
        {"GET", "/scene/lock-screen.png", {{"mode", "dark"}}, "", 200, Route::ScenePicture, "lock-screen"},
        {"POST", "/toggle", {{"via", "module"}}, "", 200, Route::Toggle, ""},
        {"GET", "/settings/blur-profiles", {}, "", 200, Route::SettingsPage, "blur-profiles"},
        {"POST", "/settings/root", {}, R"({"label":"Dark Dock","gesture":"toggle"})", 200, Route::SettingsGesture, "root"},
        {"GET", "/contrast/home-screen.json", {}, "", 200, Route::Contrast, "home-screen"},
        // Names never become paths.
        {"GET", "/scene/../etc/passwd.png", {}, "", 404, Route::Page, ""},
        {"GET", "/scene/a/b.png", {}, "", 404, Route::Page, ""},
        {"GET", "/scene/.png", {}, "", 404, Route::Page, ""},
        {"GET", "/settings/", {}, "", 404, Route::Page, ""},
        {"GET", "/settings/-x", {}, "", 404, Route::Page, ""},
        {"GET", "/etc/passwd", {}, "", 404, Route::Page, ""},
        {"GET", "/scene/lock-screen.png/", {}, "", 404, Route::Page, ""},
        // Methods, parameters and bounds.
        {"GET", "/toggle", {}, "", 405, Route::Page, ""},
        {"DELETE", "/scenes", {}, "", 405, Route::Page, ""},
        {"GET", "/scene/lock-screen.png", {{"mode", "dim"}}, "", 400, Route::Page, ""},
        {"GET", "/scene/lock-screen.png", {{"mode", "dark"}, {"mode", "light"}}, "", 400, Route::Page, ""},
        {"GET", "/scene/lock-screen.png", {{"scale", "9"}}, "", 400, Route::Page, ""},
        {"POST", "/toggle", {{"via", "remote"}}, "", 400, Route::Page, ""},
        {"POST", "/toggle", {{"via", big}}, "", 414, Route::Page, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        // The result holds either a Request or a Refusal, so every malformed input is checked as a
        // value and never caught as an exception.
        auto parsed = cli::serve::parseRequest(c.method, c.path, c.params, c.body);
        if (c.status != 200) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(parsed));
            EXPECT_EQ(std::get<Refusal>(parsed).status, c.status);
            // Every refusal must carry a message, not only a status.
            EXPECT_FALSE(std::get<Refusal>(parsed).message.empty());
            continue;
        }
        // The streamed message is built only when the assertion fails, that is, when parsed does
        // not hold a Request.
        ASSERT_TRUE(std::holds_alternative<Request>(parsed)) << std::get<Refusal>(parsed).message;
        EXPECT_EQ(std::get<Request>(parsed).route, c.route);
        EXPECT_EQ(std::get<Request>(parsed).name, c.name);
    }
}

// Parameters left out take defaults. A toggle with no "via" acts as the switch. A picture with no
// "mode" gets an empty mode, and the server test shows that it then draws in the device's current
// mode.
TEST(ServeRequestTest, TakesDefaultsFromTheCommands) {
    auto toggle = std::get<Request>(cli::serve::parseRequest("POST", "/toggle", {}, ""));
    EXPECT_EQ(toggle.via, "switch");
    auto picture = std::get<Request>(cli::serve::parseRequest("GET", "/scene/home-screen.png", {}, ""));
    EXPECT_EQ(picture.mode, "");
}

struct BodyCase {
    const char* body;
    // A substring that the refusal message must contain; an empty string means the body must
    // parse.
    const char* error;  // "" when it parses
};

// Each body is posted to the root settings page. Bad JSON, a non-object, unknown fields, a missing
// label, an unknown gesture, a value or press where the gesture takes none, and non-string labels
// all give 400, each with its own wording.
TEST(ServeRequestTest, GestureBodies) {
    const BodyCase cases[] = {
        {R"({"label":"Blur Radius.","gesture":"slide","value":12.5})", ""},
        {R"({"label":"Text Color","gesture":"color","value":"#1C1C1E"})", ""},
        {R"({"label":"Copy Profile","gesture":"tap","type":"Night","press":"Copy"})", ""},
        {R"({"label":"Copy Profile","gesture":"tap","type":""})", ""},
        {"", "not JSON"},
        {"{", "not JSON"},
        {"\"label\"", "JSON object"},
        {R"({"label":"\u00ff\u0000","gesture":"toggle","x":1})", "unknown body field \"x\""},
        {"{\"label\":\"\xff\",\"gesture\":\"toggle\"}", "not JSON"},
        {R"({"gesture":"toggle"})", "needs the row's \"label\""},
        {R"({"label":"Dark Dock","gesture":"swipe"})", "toggle, tap, slide or color"},
        {R"({"label":"Dark Dock","gesture":"toggle","value":"1"})", "takes no \"value\""},
        {R"({"label":"Blur Radius.","gesture":"slide"})", "needs a \"value\""},
        {R"({"label":["Dark Dock"],"gesture":"toggle"})", "must be a string"},
        {R"({"label":"Dark Dock","gesture":"toggle","press":"OK"})", "dialog a tap opens"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.body);
        auto parsed = cli::serve::parseRequest("POST", "/settings/root", {}, c.body);
        // The first character is the terminator exactly when the expected error is empty.
        if (!*c.error) {
            EXPECT_TRUE(std::holds_alternative<Request>(parsed));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Refusal>(parsed));
        EXPECT_EQ(std::get<Refusal>(parsed).status, 400);
        EXPECT_NE(std::get<Refusal>(parsed).message.find(c.error), std::string::npos) << std::get<Refusal>(parsed).message;
    }
    // Half of kMaxBody opening brackets is within the size limit but deeply nested; the case
    // expects 400, not 413, so nesting is refused on its own grounds.
    std::string deep(cli::serve::kMaxBody / 2, '[');
    EXPECT_EQ(std::get<Refusal>(cli::serve::parseRequest("POST", "/settings/root", {}, deep)).status, 400);
    // One byte past kMaxBody is refused as too large (413) whatever the bytes are.
    std::string large(cli::serve::kMaxBody + 1, ' ');
    EXPECT_EQ(std::get<Refusal>(cli::serve::parseRequest("POST", "/settings/root", {}, large)).status, 413);
}

struct PeerCase {
    const char* host;
    std::optional<std::string> origin;
    bool allowed;
};

TEST(ServeRequestTest, OnlyItsOwnLoopbackAddress) {
    const PeerCase cases[] = {
        {"127.0.0.1:8080", std::nullopt, true},
        {"127.0.0.1:8080", "http://127.0.0.1:8080", true},
        {"localhost:8080", std::nullopt, false},
        {"127.0.0.1:8081", std::nullopt, false},
        {"127.0.0.1", std::nullopt, false},
        {"evil.example:8080", std::nullopt, false},
        {"", std::nullopt, false},
        {"127.0.0.1:8080", "http://evil.example", false},
        {"127.0.0.1:8080", "null", false},
        {"127.0.0.1:8080", "http://localhost:8080", false},
        {"127.0.0.1:8080", "https://127.0.0.1:8080", false},
    };
    for (const PeerCase& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.origin.value_or("(no origin)"));
        // An empty optional means the peer is allowed; otherwise it holds the refusal.
        auto refusal = cli::serve::checkPeer(c.host, c.origin, 8080);
        EXPECT_EQ(!refusal, c.allowed);
        if (refusal) {
            EXPECT_EQ(refusal->status, 403);
        }
    }
}

TEST(ServeRequestTest, ErrorsAreOneLineOfJson) {
    // The newline inside the message becomes a space, and the quotes are escaped. So A, newline, B
    // inside quotes comes out as "A B" in escaped quotes, in one JSON object ended by a single
    // newline.
    EXPECT_EQ(cli::serve::errorBody("no row labelled \"A\nB\""), "{\"error\":\"no row labelled \\\"A B\\\"\"}\n");
}

}  // namespace
