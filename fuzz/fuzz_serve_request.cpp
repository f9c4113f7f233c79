// What `umbrane serve` reads from a request: the path and query as the HTTP
// library decodes them, and the body. No input may crash, and every answer
// is either a request whose names keep their shape or a refusal with a 4xx
// status and a one-line message.
#include "cli/ServeRequest.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The next line of the input (the rest when there is no newline).
std::string line(std::string& rest) {
    std::size_t end = rest.find('\n');
    std::string first = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0) return 0;
    static const char* const methods[] = {"GET", "POST", "PUT", "DELETE", "OPTIONS", "HEAD"};
    std::string method = methods[data[0] % 6];
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string path = httplib::detail::decode_url(line(rest), false);
    httplib::Params params;
    httplib::detail::parse_query_text(line(rest), params);
    std::string host = line(rest), origin = line(rest);

    auto parsed = cli::serve::parseRequest(method, path, cli::serve::Params(params.begin(), params.end()), rest);
    if (auto* refusal = std::get_if<cli::serve::Refusal>(&parsed)) {
        check(refusal->status >= 400 && refusal->status < 500, "a refusal outside 4xx");
        check(!refusal->message.empty(), "a refusal without a message");
        std::string body = cli::serve::errorBody(refusal->message);
        check(body.find('\n') == body.size() - 1, "an error body of more than one line");
    } else {
        const auto& request = std::get<cli::serve::Request>(parsed);
        check(request.name.find('/') == std::string::npos && request.name.find("..") == std::string::npos,
              "a name that could be a path");
        check(request.name.size() <= cli::serve::kMaxName, "a name longer than the bound");
        check(request.gesture.label.size() <= cli::serve::kMaxText, "a label longer than the bound");
    }
    auto peer = cli::serve::checkPeer(host, origin.empty() ? std::nullopt : std::optional<std::string>(origin), 8080);
    check(!peer || peer->status == 403, "a peer refused other than with 403");
    check(peer || host == "127.0.0.1:8080", "a foreign host let through");
    return 0;
}
