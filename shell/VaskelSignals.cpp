// SPDX-License-Identifier: MIT
#include "shell/VaskelSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <SDL.h>

#include "data/VaskelFileIO.h"

namespace vaskel {

namespace {

const int WatchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The pipe between the handler and the event loop: [0] read, [1] write.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will end the game.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool MakePipe() {
    if (pipe(signalPipe) != 0) {
        return false;
    }
    for (const int fd : signalPipe) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

void ClosePipe() {
    for (int& fd : signalPipe) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

// What the signals did before the watch took them.
struct sigaction previousActions[3];

void SetHandlers(void (*handler)(int), struct sigaction* previous = nullptr) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        struct sigaction before = {};
        sigaction(WatchedSignals[i], nullptr, &before);
        if (previous) {
            previous[i] = before;
        }
        // A signal ignored when the game started (as under nohup) stays ignored.
        if (before.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(WatchedSignals[i], &action, nullptr);
    }
}

void RestoreHandlers() {
    for (int i = 0; i < 3; ++i) {
        sigaction(WatchedSignals[i], &previousActions[i], nullptr);
    }
}

}  // namespace

void KeepSignalsFromSoundLibrary() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SignalWatch::SignalWatch(QObject* parent) : QObject(parent) {
    if (signalPipe[0] >= 0 || !MakePipe()) {
        return;
    }
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SignalWatch::ReadPipe);
    SetHandlers(WriteSignalToPipe, previousActions);
    active = true;
}

SignalWatch::~SignalWatch() {
    if (!active) {
        return;
    }
    if (received == 0) {
        RestoreHandlers();
    }
    notifier->setEnabled(false);
    ClosePipe();
}

void SignalWatch::ReadPipe() {
    unsigned char byte = 0;
    int first = 0;
    while (read(signalPipe[0], &byte, 1) == 1) {
        if (first == 0) {
            first = byte;
        }
    }
    if (first == 0 || received != 0) {
        return;
    }
    received = first;
    // Whatever an open window was about to store is dropped, not written
    // while the program ends (the window returns as if closed).
    HoldStores();
    // A second signal while the game is ending finds the default action:
    // the player who presses Ctrl+C twice gets his terminal back at once.
    SetHandlers(SIG_DFL);
    emit signalled(received);
}

}  // namespace vaskel
