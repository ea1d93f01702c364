#pragma once
// Runs a body in a forked child that is killed with SIGKILL right after it, so only what the
// body made durable on disk survives; the parent then reopens the key-value store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/PlayerPrefs.h"

namespace testsupport {

template <class F>
void RunInKilledProcess(F body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Forget anything this process holds in memory and read what the disk has.
    engine::PlayerPrefs::DiscardAndClose();
}

}  // namespace testsupport
