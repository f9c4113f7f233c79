// The HTTP side of `umbrane serve`: a server on 127.0.0.1 only that checks
// where each request comes from, bounds what it may carry, reads what it asks
// for and hands it to the served device. The HTTP library does the protocol;
// this file only routes.
#pragma once

#include "cli/ServedDevice.h"

#include <memory>

namespace httplib {
class Server;
}

namespace cli::serve {

class Server {
public:
    explicit Server(ServedDevice& device);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1:port (0: a free port the system picks) and returns the
    // port; throws Failure when it cannot.
    int bind(int port);
    // Answers requests until stop(); returns false when it could not serve.
    bool listen();
    // Safe from any thread; lets listen() return once running requests end.
    void stop();
    bool running() const;

private:
    ServedDevice& device_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

}  // namespace cli::serve
