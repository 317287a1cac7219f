// SPDX-License-Identifier: MIT
#include "XSession.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vaskel::e2e {

namespace {

// A window that went away between two questions is no reason to stop.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The name a window carries, or an empty one.
std::string NameOf(Display* display, ::Window window) {
    char* title = nullptr;
    // The call can succeed and still give no string, so both are tested.
    if (!XFetchName(display, window, &title) || !title) {
        return {};
    }
    // The text is copied before XFree gives Xlib's memory back.
    std::string name = title;
    XFree(title);
    return name;
}

// The named, viewable window at or below a top-level one: the window itself
// without a window manager, the client inside its frame with one.
::Window NamedClient(Display* display, ::Window window, int depth = 0) {
    XWindowAttributes attributes;
    // A window that has gone away makes this call fail, and it is then passed over like one that
    // is not shown.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return 0;
    }
    if (!NameOf(display, window).empty()) {
        return window;
    }
    // The top-level window has depth 0, so names are looked for down to three levels below it and
    // no deeper.
    if (depth >= 3) {
        return 0;
    }
    ::Window rootReturn = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(display, window, &rootReturn, &parent, &children, &count)) {
        // XQueryTree lists children from the bottom of the stack to the top, so counting down
        // tries the topmost first. The test before the decrement also copes with a count of 0.
        for (unsigned int i = count; i-- > 0 && !found;) {
            found = NamedClient(display, children[i], depth + 1);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    // The steady clock is not moved when the system time is set, so the limit stays true.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // The condition is tested before the time, so it is tried at least once even with a limit
        // of 0, and once more after the last pause.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        Pause(50);
    }
}

// ---------------------------------------------------------------------------
// The server

VirtualDisplay::VirtualDisplay(int width_, int height_, bool windowManager) : width(width_), height(height_) {
    // The pipe brings the display number back: with -displayfd the server picks a free display
    // itself and writes its number to the given descriptor.
    int ready[2];
    if (pipe(ready) != 0) {
        return;
    }
    server = fork();
    if (server == 0) {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        execl(VASKEL_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        // Reached only if the program could not be started. _exit skips the exit handlers and
        // buffered output that the child inherited from the test.
        _exit(127);
    }
    // The parent has to close its own writing end. Otherwise a server that dies early would not
    // end the stream, and the loop below would wait out its whole limit.
    close(ready[1]);
    if (server < 0) {
        close(ready[0]);
        return;
    }
    // The server writes its display number when it accepts connections.
    std::string number;
    pollfd waiting = {ready[0], POLLIN, 0};
    // The number is read byte by byte up to the line end, so ":" and "99" become ":99". The 30
    // seconds apply to each byte, and the end of the stream also stops the loop.
    while (poll(&waiting, 1, 30000) > 0) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(ready[0]);
    // Without a number there is nothing to connect to; the destructor still ends the server
    // process.
    if (number.empty()) {
        return;
    }
    name = ":" + number;
    // Xlib's default handler ends the whole process on an error, so this one is set before the
    // first connection. It applies to all displays of the process.
    XSetErrorHandler(IgnoreXErrors);
    display = XOpenDisplay(name.c_str());
    if (!display || !windowManager) {
        return;
    }
    manager = fork();
    if (manager == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // Set in the child alone, so the test's own environment stays as it was.
        setenv("DISPLAY", name.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The manager has taken over once it announces itself on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool managed = manager > 0 && WaitFor(
        [&]() {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // The call also succeeds when the property does not exist; the item count shows
            // whether a window was really announced.
            const bool there = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                                  XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                               items == 1;
            if (data) {
                XFree(data);
            }
            return there;
        },
        30000);
    // A display without the manager that was asked for counts as not started: the connection is
    // closed and set to null, and the destructor ends both processes.
    if (!managed) {
        XCloseDisplay(display);
        display = nullptr;
    }
}

VirtualDisplay::~VirtualDisplay() {
    // The manager is ended before the server it is connected to, and the test's own connection is
    // closed in between. Each waitpid collects its child, so no zombie process remains.
    if (manager > 0) {
        kill(manager, SIGTERM);
        int status = 0;
        waitpid(manager, &status, 0);
    }
    if (display) {
        XCloseDisplay(display);
    }
    if (server > 0) {
        kill(server, SIGTERM);
        int status = 0;
        waitpid(server, &status, 0);
    }
}

// The result follows the server's stacking, lowest window first. With a window manager each entry
// describes the client and not its frame.
std::vector<TopWindow> VirtualDisplay::Windows(const std::string& windowName) const {
    std::vector<TopWindow> found;
    if (!display) {
        return found;
    }
    const ::Window root = DefaultRootWindow(display);
    ::Window rootReturn = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    XSync(display, False);
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const ::Window client = NamedClient(display, children[i]);
        if (!client || NameOf(display, client) != windowName) {
            continue;
        }
        XWindowAttributes attributes;
        XGetWindowAttributes(display, client, &attributes);
        TopWindow window;
        window.Id = client;
        window.Name = windowName;
        ::Window child = 0;
        // A client's own position is relative to its frame, so its corner is translated into
        // coordinates of the root window.
        XTranslateCoordinates(display, client, root, 0, 0, &window.X, &window.Y, &child);
        window.Width = attributes.width;
        window.Height = attributes.height;
        found.push_back(window);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

bool VirtualDisplay::WaitForWindow(const std::string& windowName, TopWindow& window, int timeoutMs) const {
    return WaitFor(
        [&]() {
            const std::vector<TopWindow> found = Windows(windowName);
            // Exactly one window must match: with two of the same name the wait goes on. The
            // caller's window is written only on success.
            if (found.size() != 1) {
                return false;
            }
            window = found.front();
            return true;
        },
        timeoutMs);
}

// Tells windows with the same name apart by their size, compared exactly and without the frame.
std::vector<TopWindow> VirtualDisplay::SizedWindows(const std::string& windowName, int w, int h) const {
    std::vector<TopWindow> found;
    for (const TopWindow& window : Windows(windowName)) {
        if (window.Width == w && window.Height == h) {
            found.push_back(window);
        }
    }
    return found;
}

bool VirtualDisplay::WaitForSizedWindow(const std::string& windowName, int w, int h, TopWindow& window,
                                        int timeoutMs) const {
    return WaitFor(
        [&]() {
            const std::vector<TopWindow> found = SizedWindows(windowName, w, h);
            if (found.size() != 1) {
                return false;
            }
            window = found.front();
            return true;
        },
        timeoutMs);
}

bool VirtualDisplay::WaitForNoSizedWindow(const std::string& windowName, int w, int h, int timeoutMs) const {
    return WaitFor([&]() { return SizedWindows(windowName, w, h).empty(); }, timeoutMs);
}

// Reads from the root window, so the value is what the screen shows at the point, whichever window
// is there. 0 stands for black as well as for no display or a failed read.
unsigned long VirtualDisplay::PixelAt(int x, int y) const {
    if (!display) {
        return 0;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        return 0;
    }
    // Keeps the lower 24 bits, the colour, so that any bits above them do not disturb a
    // comparison.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

std::string VirtualDisplay::TopmostAt(int x, int y) const {
    if (!display) {
        return {};
    }
    XSync(display, False);
    const ::Window root = DefaultRootWindow(display);
    int insideX = 0;
    int insideY = 0;
    ::Window top = 0;
    // The root's child that holds the point and is highest in the stacking.
    if (!XTranslateCoordinates(display, root, root, x, y, &insideX, &insideY, &top) || !top) {
        return {};
    }
    // Under a window manager the root's child is the frame, so the name has to be looked for
    // inside it.
    const ::Window client = NamedClient(display, top);
    return client ? NameOf(display, client) : std::string();
}

bool VirtualDisplay::WaitForNoWindow(const std::string& windowName, int timeoutMs) const {
    return WaitFor([&]() { return Windows(windowName).empty(); }, timeoutMs);
}

void VirtualDisplay::MovePointer(int x, int y) {
    XTestFakeMotionEvent(display, 0, x, y, CurrentTime);
    XSync(display, False);
    // XSync returns when the server has handled the event, not when the program has reacted to it;
    // the pause leaves time for that.
    Pause(60);
}

void VirtualDisplay::Click(int x, int y) {
    // A button event has no position of its own and falls where the pointer stands, so the move
    // comes first.
    MovePointer(x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Pause(60);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    Pause(120);
}

// The modifiers go down before the key and come up after it, so the program sees the key with all
// of them held. A keysym is turned into a physical key only, so a capital letter needs Shift among
// the modifiers.
void VirtualDisplay::Key(unsigned long keysym, std::initializer_list<unsigned long> modifiers) {
    for (const unsigned long modifier : modifiers) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    }
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XSync(display, False);
    Pause(40);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (const unsigned long modifier : modifiers) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    }
    XSync(display, False);
    Pause(80);
}

// "B7" is sent as Shift with the b key, then the 7 key. Characters other than ASCII letters and
// digits are passed over.
void VirtualDisplay::Type(const std::string& text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            Key(XK_a + (c - 'A'), {XK_Shift_L});
        } else if (c >= 'a' && c <= 'z') {
            Key(XK_a + (c - 'a'));
        } else if (c >= '0' && c <= '9') {
            Key(XK_0 + (c - '0'));
        }
    }
}

// Sends the message a window manager sends when its close button is pressed. The program decides
// what to do with it, so the window may still be there on return.
void VirtualDisplay::AskToClose(const TopWindow& window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.Id;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display, window.Id, False, NoEventMask, &event);
    XSync(display, False);
}

// Takes the window away from outside, without asking the program as AskToClose does.
void VirtualDisplay::Destroy(const TopWindow& window) {
    XDestroyWindow(display, window.Id);
    XSync(display, False);
}

void VirtualDisplay::Resize(const TopWindow& window, int w, int h) {
    if (!display) {
        return;
    }
    // A window manager may take over this request and carry it out later, so the new size has to
    // be waited for.
    XResizeWindow(display, window.Id, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSync(display, False);
}

// Takes the same steps as PixelAt and gives the same value for a point.
unsigned long VirtualDisplay::Pixel(int x, int y) const {
    if (!display) {
        return 0;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        return 0;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

// ---------------------------------------------------------------------------
// The game

GameProcess::GameProcess(const std::filesystem::path& program, const std::string& displayName,
                         const std::filesystem::path& log, const std::map<std::string, std::string>& environment) {
    pid = fork();
    // The parent returns here, also when the fork failed; the other methods do nothing with a pid
    // that is not above 0.
    if (pid != 0) {
        return;
    }
    // As if started from a terminal: the ending signals have their defaults.
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        // Ignored signals stay ignored in the program that execl starts, and so does the blocked
        // set cleared below. Without both steps the game might not see a signal sent by the test.
        signal(number, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The log is appended to, so several runs can share one file. If it cannot be opened, the game
    // keeps the test's own output.
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (output >= 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // SDL then plays into nothing, and no sound device is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    // Applied last, so a test can replace any value set above and can give the two removed folders
    // again.
    for (const auto& [key, value] : environment) {
        setenv(key.c_str(), value.c_str(), 1);
    }
    execl(program.c_str(), program.filename().c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

GameProcess::~GameProcess() {
    // Once the process has been collected its number may belong to another one, so it must not be
    // signalled again. SIGKILL cannot be caught, so the wait that follows ends.
    if (pid > 0 && !ended) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

void GameProcess::Signal(int number) {
    if (pid > 0 && !ended) {
        kill(pid, number);
    }
}

bool GameProcess::WaitForExit(int timeoutMs, int& status) {
    if (pid <= 0) {
        return false;
    }
    return WaitFor(
        [&]() {
            // A process can be collected once only, so later calls answer from the flag and leave
            // status as the caller passed it.
            if (ended) {
                return true;
            }
            // WNOHANG returns at once while the game still runs, which leaves the time limit to
            // WaitFor. The status is the raw value, to be read with WIFEXITED and the like.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
            }
            return ended;
        },
        timeoutMs);
}

}  // namespace vaskel::e2e
