// SPDX-License-Identifier: MIT
// Copies of the game in processes of their own, for the tests of two copies
// on one folder. Each copy runs its part in a forked child; the test steps
// it through pipes: the copy stops at each Pause() until the test lets it
// go on, so that a test can put one copy's store between another's reading
// and writing, or start several copies' stores at the same moment.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

namespace vaskel::test {

class CopyProcess {
public:
    // Starts the copy; body runs in the child, which ends with exit code 0
    // when it returns, 1 when it throws (the text then goes to the test).
    explicit CopyProcess(const std::function<void(CopyProcess&)>& body, unsigned timeoutSeconds = 60) {
        int toTest[2];
        int toCopy[2];
        int text[2];
        if (::pipe(toTest) != 0 || ::pipe(toCopy) != 0 || ::pipe(text) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toTest[0]);
            ::close(toCopy[1]);
            ::close(text[0]);
            reached_ = toTest[1];
            goOn_ = toCopy[0];
            ::alarm(timeoutSeconds);  // a copy that hangs is ended and fails
            int code = 0;
            std::string what;
            try {
                body(*this);
            } catch (const std::exception& e) {
                what = e.what();
                code = 1;
            }
            [[maybe_unused]] const ssize_t wrote = ::write(text[1], what.data(), what.size());
            ::_exit(code);
        }
        ::close(toTest[1]);
        ::close(toCopy[0]);
        ::close(text[1]);
        reached_ = toTest[0];
        goOn_ = toCopy[1];
        text_ = text[0];
    }
    ~CopyProcess() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            Finish();
        }
    }
    CopyProcess(const CopyProcess&) = delete;
    CopyProcess& operator=(const CopyProcess&) = delete;

    // In the copy: tells the test it has come this far and waits until the
    // test lets it go on.
    void Pause() {
        const char byte = 'p';
        [[maybe_unused]] const ssize_t wrote = ::write(reached_, &byte, 1);
        char answer = 0;
        while (::read(goOn_, &answer, 1) < 0 && errno == EINTR) {
        }
    }

    // In the test: waits until the copy has come to its next Pause(); false
    // when it ended instead.
    bool WaitForPause() {
        char byte = 0;
        ssize_t got;
        while ((got = ::read(reached_, &byte, 1)) < 0 && errno == EINTR) {
        }
        return got == 1;
    }
    // In the test: lets the copy go on from its Pause().
    void GoOn() {
        const char byte = 'g';
        [[maybe_unused]] const ssize_t wrote = ::write(goOn_, &byte, 1);
    }

    // In the test: waits for the copy to end; its exit code, -1 when it was
    // ended by a signal. The text of what it threw is in Text().
    int Finish() {
        if (finished_) {
            return code_;
        }
        finished_ = true;
        ::close(goOn_);
        char buffer[512];
        ssize_t got;
        while ((got = ::read(text_, buffer, sizeof(buffer))) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0) {
                text.append(buffer, static_cast<size_t>(got));
            }
        }
        ::close(text_);
        ::close(reached_);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }

    std::string text;

private:
    pid_t pid_ = -1;
    int reached_ = -1;
    int goOn_ = -1;
    int text_ = -1;
    bool finished_ = false;
    int code_ = -1;
};

}  // namespace vaskel::test
