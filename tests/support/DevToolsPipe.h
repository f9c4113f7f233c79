// Headless Chromium driven through its DevTools pipe, for tests that look at
// a page in a real browser: commands go in as JSON on one pipe, answers and
// events come back on the other, each message ended by a NUL byte. The
// browser runs in its own process group with a fresh profile folder and is
// killed, with its helpers, when the pipe goes.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class DevToolsPipe {
public:
    using json = nlohmann::json;

    // Starts `program` headless with `profile` as its user-data folder and
    // attaches to its first page; none when it does not start or answer.
    static std::unique_ptr<DevToolsPipe> launch(const std::filesystem::path& program,
                                                const std::filesystem::path& profile);
    ~DevToolsPipe();
    DevToolsPipe(const DevToolsPipe&) = delete;
    DevToolsPipe& operator=(const DevToolsPipe&) = delete;

    // Sends a command to the attached page (or to the browser when
    // `toBrowser`) and waits for its answer's "result"; none on an error
    // answer, a closed pipe or when `limit` passes.
    std::optional<json> call(const std::string& method, const json& params = json::object(), bool toBrowser = false,
                             std::chrono::milliseconds limit = std::chrono::seconds(60));

    // Evaluates a script in the page, awaiting it when it gives a promise;
    // its value, or none when it threw or timed out.
    std::optional<json> evaluate(const std::string& expression,
                                 std::chrono::milliseconds limit = std::chrono::seconds(60));

    // Evaluates `condition` every tenth of a second until it is true; false
    // when `limit` passes first.
    bool waitFor(const std::string& condition, std::chrono::milliseconds limit = std::chrono::seconds(120));

    // Every event received so far, in order.
    const std::vector<json>& events() const { return events_; }
    // Console errors, uncaught exceptions and error log entries of the page.
    std::vector<std::string> pageErrors() const;

private:
    DevToolsPipe() = default;
    bool send(const json& message);
    // Reads one message; none when the pipe closed or `deadline` passed.
    std::optional<json> receive(std::chrono::steady_clock::time_point deadline);

    int pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int nextId_ = 1;
    std::string session_;
    std::string buffer_;
    std::vector<json> events_;
};

}  // namespace testing_support
