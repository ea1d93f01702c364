#pragma once
// A web server on 127.0.0.1 for tests that need the network: register routes on server(),
// then Start(). It listens on a free port and stops (and joins its thread) when it goes.
// RecordingHttpServer is such a server that keeps every request it is sent and answers from a
// table of paths. StepFramesUntil runs world frames until a condition holds, bounded by
// wall-clock time, for waiting on transfers that run on the web worker thread.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace testsupport {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // One request per connection: a kept-alive idle connection would hold the server's
        // stop for its whole keep-alive timeout (5 s).
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
    }
    ~LocalHttpServer() {
        if (!thread_.joinable()) return;
        // stop() only acts once the listen loop runs.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A request as the server saw it.
struct RecordedRequest {
    std::string method, path, target, body;
    httplib::Headers headers;
    // The header's value, empty when the request had none.
    std::string header(const std::string& name) const {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Records every GET and POST it is sent, to any path, and answers each with JSON: the answer
// set for its path, else the fallback (200 "{}" unless given), or a redirect set for its path.
// Answers may be changed while it runs.
class RecordingHttpServer {
public:
    explicit RecordingHttpServer(int fallbackStatus = 200, std::string fallbackBody = "{}")
        : fallback_{fallbackStatus, std::move(fallbackBody)} {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back({req.method, req.path, req.target, req.body, req.headers});
            if (const auto moved = redirects_.find(req.path); moved != redirects_.end()) {
                res.set_redirect(moved->second);
                return;
            }
            const auto it = answers_.find(req.path);
            const Reply& reply = it == answers_.end() ? fallback_ : it->second;
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        http_.server().Get(".*", handler);
        http_.server().Post(".*", handler);
    }

    // The answer to requests for `path`.
    void Answer(const std::string& path, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = {status, std::move(body)};
    }
    // The answer to requests for paths without one of their own.
    void AnswerOthers(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        fallback_ = {status, std::move(body)};
    }
    // Requests for `path` are sent on to `target`.
    void Redirect(const std::string& path, std::string target) {
        std::lock_guard<std::mutex> lock(mutex_);
        redirects_[path] = std::move(target);
    }

    void Start() { http_.Start(); }
    std::vector<RecordedRequest> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    int port() const { return http_.port(); }
    std::string Url(const std::string& path) const { return http_.Url(path); }

private:
    struct Reply {
        int status = 200;
        std::string body;
    };
    std::mutex mutex_;
    Reply fallback_;
    std::map<std::string, Reply> answers_;
    std::map<std::string, std::string> redirects_;
    std::vector<RecordedRequest> seen_;
    // Declared last so that it stops (and its handlers finish) before the state they use goes.
    LocalHttpServer http_;
};

// Steps 60 fps frames until `done` holds or `wallSeconds` of real time have passed.
inline bool StepFramesUntil(const std::function<bool()>& done, double wallSeconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::World::Get().Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
