// SPDX-License-Identifier: MIT
// The ending signals of the system: an interrupt from the terminal (Ctrl+C),
// a request to terminate and the hang-up at the end of a session end the
// game the way the intro screen's Exit does, from the event loop, never in
// the middle of writing a file.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace vaskel {

// Asks the sound library to leave the signals alone. It must be called
// before the library is first started.
void KeepSignalsFromSoundLibrary();

// While it lives, SIGINT, SIGTERM and SIGHUP are caught and reported by
// signalled() from the event loop. The handler itself only writes the signal
// number into a pipe. Only one watch may exist at a time.
class SignalWatch : public QObject {
    Q_OBJECT
public:
    explicit SignalWatch(QObject* parent = nullptr);
    ~SignalWatch() override;

    // False when the pipe or the handlers could not be set up; the signals
    // then keep the system's default action.
    bool IsActive() const { return active; }
    // The first signal that arrived, 0 while none has.
    int Received() const { return received; }

signals:
    void signalled(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* notifier = nullptr;
    bool active = false;
    int received = 0;
};

}  // namespace vaskel
