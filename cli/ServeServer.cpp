/*
 * Wires an HTTP server to the served device. Each request first passes a pre-routing check of its
 * Host and Origin headers; then its query is parsed from the raw target and handed, with method,
 * path and body, to parseRequest. A parsed Request goes to ServedDevice::answer, and a Refusal
 * becomes a JSON error body. Errors the library raises itself, and exceptions escaping a handler,
 * are turned into the same JSON error shape. bind must run before listen, because it records the
 * port that checkPeer compares the Host header against.
 */
#include "cli/ServeServer.h"

#include "cli/Failure.h"

#include <httplib.h>

namespace cli::serve {

namespace {

// The message of an error the HTTP library answered itself.
std::string messageFor(int status) {
    // Only the statuses listed get their own line; any other, such as 503, gets the generic line
    // with its number.
    switch (status) {
        case 400: return "the request is malformed";
        case 404: return "no such address";
        case 413: return "the body is longer than " + std::to_string(kMaxBody) + " bytes";
        case 414: return "the address is too long";
        default: return "the request cannot be answered (HTTP " + std::to_string(status) + ")";
    }
}

void answerWith(httplib::Response& res, const Response& answer) {
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace

Server::Server(ServedDevice& device) : device_(device), http_(std::make_unique<httplib::Server>()) {
    httplib::Server& http = *http_;
    // The library refuses a longer body itself, before route sees it; the error handler below then
    // words that refusal with the 413 line.
    http.set_payload_max_length(kMaxBody);
    http.set_default_headers({{"Cache-Control", "no-store"},
                              {"X-Content-Type-Options", "nosniff"},
                              {"Content-Security-Policy", "default-src 'self'; img-src 'self' data: blob:"}});
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
        // The query alone: the library also files a form body's fields
        // under the parameters.
        Params params;
        // Without a '?' in the target, params stays empty.
        std::size_t query = req.target.find('?');
        if (query != std::string::npos) httplib::detail::parse_query_text(req.target.substr(query + 1), params);
        auto parsed = parseRequest(req.method, req.path, params, req.body);
        if (auto* refusal = std::get_if<Refusal>(&parsed)) {
            answerWith(res, {refusal->status, "application/json", errorBody(refusal->message)});
            return;
        }
        answerWith(res, device_.answer(std::get<Request>(parsed)));
    };
    // Where a request comes from is checked before anything else is read.
    http.set_pre_routing_handler([this, route](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> origin;
        if (req.has_header("Origin")) origin = req.get_header_value("Origin");
        // port_ is still 0 until bind has succeeded, so a Host check made before then compares
        // against port 0.
        if (std::optional<Refusal> refusal = checkPeer(req.get_header_value("Host"), origin, port_)) {
            answerWith(res, {refusal->status, "application/json", errorBody(refusal->message)});
            return httplib::Server::HandlerResponse::Handled;
        }
        // A request that announces no body has none (the library would
        // refuse a POST without a length, as `curl -X POST` sends it).
        if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding")) {
            route(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled lets the library read the announced body, bounded by the payload limit, and
        // dispatch it to the method handlers below, which call the same route.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every method is routed on any path, so parseRequest alone decides which method and path
    // pairs are served and how the others are refused.
    http.Get(".*", route);
    http.Post(".*", route);
    http.Put(".*", route);
    http.Patch(".*", route);
    http.Delete(".*", route);
    http.Options(".*", route);
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) {
            // A response that already carries a body, such as a refusal written by route or by the
            // pre-routing check, is left as it is; only the library's bare error statuses get a
            // JSON body here.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(errorBody(messageFor(res.status)), "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
    // ServedDevice::answer already catches Failure and std::exception, so this handles whatever
    // still escapes; the answer uses a fixed line, not the exception's text.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(errorBody("the request failed inside the server"), "application/json");
    });
}

Server::~Server() = default;

int Server::bind(int port) {
    bool bound = false;
    if (port == 0) {
        // A negative result from the library means no port was bound, hence the check against
        // zero.
        port = http_->bind_to_any_port("127.0.0.1");
        bound = port > 0;
    } else {
        bound = http_->bind_to_port("127.0.0.1", port);
    }
    if (!bound) throw Failure("cannot listen on 127.0.0.1:" + std::to_string(port));
    // Recorded only after a successful bind, for the Host check in the pre-routing handler.
    port_ = port;
    return port;
}

// Blocks until stop() is called or serving fails.
bool Server::listen() { return http_->listen_after_bind(); }
void Server::stop() { http_->stop(); }
bool Server::running() const { return http_->is_running(); }

}  // namespace cli::serve
