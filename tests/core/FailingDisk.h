// SPDX-License-Identifier: MIT
// Running a piece of the game in a child process against a disk that fails:
// a file size limit that makes every write past it fail as a full disk does,
// or a user without the rights of the one who made the files, so that a
// folder marked read-only really is read-only (root ignores the marks).
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

namespace vaskel::test {

struct ChildDisk {
    long FileSizeLimit = -1;      // bytes a file may grow to; -1 for no limit
    bool WithoutRootRights = false;  // root steps down to "nobody" first
    int TimeoutSeconds = 20;      // a child that hangs is killed and fails
};

struct ChildOutcome {
    bool Finished = false;  // ended by itself (not killed, not hung)
    int ExitCode = -1;
    std::string Text;       // what the body left in its text
};

// Exit codes of a body that has no other use for them.
constexpr int ChildSetUpFailed = 120;
constexpr int ChildThrewSomethingElse = 121;

// Runs body in a forked child and returns how it ended. The body returns the
// child's exit code and may leave a text (a message it met) for the parent.
inline ChildOutcome RunInChild(const ChildDisk& disk, const std::function<int(std::string&)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::alarm(static_cast<unsigned>(disk.TimeoutSeconds));
        int code = 0;
        std::string text;
        if (disk.FileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{static_cast<rlim_t>(disk.FileSizeLimit), static_cast<rlim_t>(disk.FileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                code = ChildSetUpFailed;
            }
        }
        if (code == 0 && disk.WithoutRootRights && ::geteuid() == 0) {
            constexpr uid_t Nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
                code = ChildSetUpFailed;
            }
        }
        if (code == 0) {
            try {
                code = body(text);
            } catch (const std::exception& e) {
                text = e.what();
                code = ChildThrewSomethingElse;
            }
        }
        size_t at = 0;
        while (at < text.size()) {
            const ssize_t wrote = ::write(pipeEnds[1], text.data() + at, text.size() - at);
            if (wrote <= 0) {
                break;
            }
            at += static_cast<size_t>(wrote);
        }
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        outcome.Text.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.Finished = WIFEXITED(status);
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace vaskel::test
