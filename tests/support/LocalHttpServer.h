#pragma once
// A web server on 127.0.0.1 for tests that need the network: register routes on server(),
// then Start(). It listens on a free port and stops (and joins its thread) when it goes.
// StepFramesUntil runs world frames until a condition holds, bounded by wall-clock time,
// for waiting on transfers that run on the web worker thread.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/World.h"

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
