#pragma once
// A virtual X display (Xvfb) for window tests: started on a display number the server picks
// itself (-displayfd, so tests running side by side never race for one), made the DISPLAY of
// this process, and stopped when the object goes. `ok()` is false when no server could start.
// Windows on it draw with SDL's plain software renderer into the window's own surface
// (SDL_RENDER_DRIVER=software, SDL_FRAMEBUFFER_ACCELERATION=0): without the second, SDL backs
// the window with OpenGL through Mesa's software rasteriser, at about twice the CPU and three
// times the memory, which is not what the tests and measurements mean to look at.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "720x1080x24") {
        if (const char* old = std::getenv("DISPLAY")) previous_ = std::string(old);
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (previous_) setenv("DISPLAY", previous_->c_str(), 1);
        else unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::optional<std::string> previous_;
};

// Runs `body` in a forked child and waits up to `seconds` for it; true when it ended with exit
// code 0. The child leaves through _exit, so nothing of this process's shutdown runs there
// (the window libraries keep caches the leak checker would report).
template <class F>
bool RunInChildProcess(F body, int seconds = 60) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) _exit(body());
    int status = 0;
    for (int waited = 0; waited < seconds * 10; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

}  // namespace testsupport
