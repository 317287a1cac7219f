// SPDX-License-Identifier: MIT
// The stopwatch of scripts/measure.sh: an X client that starts a program,
// watches its windows' pixels reach the X server (the Damage extension),
// clicks and types into it as a player would (the XTEST extension) and
// reads from /proc how much processor time the program has used at each of
// those moments, all its threads together.
//
//   x-measure [--click FX,FY] [--play SECONDS] [--keys] [--settle MS]
//             [--picture FILE] -- PROGRAM [ARGUMENTS...]
//
// The steps, each after the one before:
//   shown   the program is started; the first pixels drawn in its first
//           window of a reasonable size (a window that names another
//           process in _NET_WM_PID is not the program's) end the step. Prints "shown_cpu_ms",
//           the processor time from its start until then.
//   click   (--click) after SETTLE ms the pointer clicks the first window at
//           FX,FY, fractions of its width and height; the first pixels of
//           another window end the step. Prints "click_cpu_ms", the
//           processor time from the click until then.
//   play    (--play) after SETTLE ms, SECONDS of the program running in its
//           last shown window. With --keys, F2 begins a game first and the
//           arrow keys keep the hero moving, one every half second, with F2
//           every two seconds (a new game, should the last one have ended).
//           Prints "cpu_s", the processor time of the SECONDS,
//           and "updates_per_s", how often the window's pixels changed in
//           them, which tells a game in play from one that waits.
// With --picture the last shown window's pixels at the end of the play (or
// of the last step) are written to FILE as a PPM picture, to see what was
// measured. At the end "peak_kb", the most memory the program held, and for
// each of its threads "thread_cpu_s NAME SECONDS", the processor time it
// used since the start; then the program is ended. The program is stopped
// (SIGSTOP) for each reading, so that a reading is of that moment and not
// of a moment later. Exit codes: 0 done, 1 the program did not show what
// was waited for, 2 bad arguments.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of every thread of the process, in seconds: the sum of the
// threads' run times in /proc/PID/task/*/schedstat, which the kernel keeps
// in nanoseconds (the ticks of /proc/PID/stat are 10 ms, too coarse for a
// start-up of a few tens of milliseconds).
double ProcessorSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) {
        return 0;
    }
    long long nanoseconds = 0;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        long long running = 0;
        if (in >> running) {
            nanoseconds += running;
        }
    }
    closedir(folder);
    return nanoseconds / 1e9;
}

// Each thread's name and processor time since the program started, in
// seconds, for telling where the time goes.
std::vector<std::pair<std::string, double>> ThreadSeconds(pid_t pid) {
    std::vector<std::pair<std::string, double>> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) {
        return threads;
    }
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream name(tasks + "/" + entry->d_name + "/comm");
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        std::string text;
        long long running = 0;
        if (std::getline(name, text) && in >> running) {
            for (char& c : text) {
                if (c == ' ') {
                    c = '_';
                }
            }
            threads.emplace_back(text, running / 1e9);
        }
    }
    closedir(folder);
    return threads;
}

// The most memory the process has held (VmHWM), in kilobytes.
long PeakKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

struct Rectangle {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Meets(int x, int y, int width, int height) const {
        return x < X + Width && X < x + width && y < Y + Height && Y < y + height;
    }
};

class Measurement {
public:
    Measurement(Display* display_, pid_t program_) : display(display_), program(program_) {
        XDamageQueryExtension(display, &damageEvent, &damageError);
    }

    // Stops the program, reads its processor time and lets it go on.
    double ReadStopped() {
        if (ended) {
            return 0;
        }
        kill(program, SIGSTOP);
        int status = 0;
        if (waitpid(program, &status, WUNTRACED) == program && (WIFEXITED(status) || WIFSIGNALED(status))) {
            ended = true;  // it ended before it could be stopped
            return 0;
        }
        const double seconds = ProcessorSeconds(program);
        kill(program, SIGCONT);
        return seconds;
    }

    // Handles the X events until the deadline; with `until`, stops early
    // when it returns true (checked after every event).
    template <typename Condition>
    bool Wait(Clock::time_point deadline, Condition until) {
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                Handle(event);
                if (until()) {
                    return true;
                }
            }
            if (Ended()) {
                return false;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left < 50 ? left : 50));
        }
    }

    // The first window of a reasonable size mapped after `after` windows
    // were, and whether pixels were drawn in it since.
    Window NewWindow(size_t after) const { return mapped.size() > after ? mapped[after] : 0; }
    size_t WindowsMapped() const { return mapped.size(); }
    const Rectangle& Place(Window window) const { return places.at(window); }
    bool Drawn(Window window) const {
        auto found = drawnWindows.find(window);
        return found != drawnWindows.end() && found->second;
    }

    // Counting of the updates of one window: a change of its pixels at a
    // moment (of the server's clock) other than the last one counted.
    void CountUpdates(Window window) {
        counted = window;
        updates = 0;
        lastUpdate = 0;
    }
    long Updates() const { return updates; }

    bool Ended() {
        if (ended) {
            return true;
        }
        int status = 0;
        if (waitpid(program, &status, WNOHANG) == program && (WIFEXITED(status) || WIFSIGNALED(status))) {
            ended = true;
        }
        return ended;
    }

private:
    void Handle(const XEvent& event) {
        if (event.type == MapNotify) {
            const Window window = event.xmap.window;
            XWindowAttributes attributes;
            if (!event.xmap.override_redirect && OwnWindow(window) &&
                XGetWindowAttributes(display, window, &attributes) &&
                attributes.width * attributes.height >= 100 * 100 && !places.count(window)) {
                places[window] = {attributes.x, attributes.y, attributes.width, attributes.height};
                drawnWindows[window] = false;
                mapped.push_back(window);
            }
        } else if (event.type == ConfigureNotify) {
            auto found = places.find(event.xconfigure.window);
            if (found != places.end()) {
                found->second = {event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                                 event.xconfigure.height};
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const XRectangle& area = damage.area;
            for (Window window : mapped) {
                if (places[window].Meets(area.x, area.y, area.width, area.height)) {
                    drawnWindows[window] = true;
                    if (window == counted && damage.timestamp != lastUpdate) {
                        lastUpdate = damage.timestamp;
                        ++updates;
                    }
                }
            }
        }
    }

    // False for a window that says (in _NET_WM_PID) it is another
    // program's; a window that does not say is taken as the program's.
    bool OwnWindow(Window window) {
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool own = true;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && format == 32 && count == 1) {
            own = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == program;
        }
        if (data != nullptr) {
            XFree(data);
        }
        return own;
    }

    Display* display;
    pid_t program;
    int damageEvent = 0;
    int damageError = 0;
    std::vector<Window> mapped;
    std::map<Window, Rectangle> places;
    std::map<Window, bool> drawnWindows;
    Window counted = 0;
    long updates = 0;
    Time lastUpdate = 0;
    bool ended = false;
};

void TapKey(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void Click(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// Writes the screen's pixels inside the rectangle as a binary PPM picture.
bool SavePicture(Display* display, const Rectangle& place, const char* file) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), place.X, place.Y,
                              static_cast<unsigned>(place.Width), static_cast<unsigned>(place.Height), AllPlanes,
                              ZPixmap);
    if (!image) {
        return false;
    }
    std::FILE* out = std::fopen(file, "wb");
    if (!out) {
        XDestroyImage(image);
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", place.Width, place.Height);
    // The shift of a colour's lowest bit in the pixel, from its mask.
    auto shift = [](unsigned long mask) {
        int bits = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++bits;
        }
        return bits;
    };
    const int red = shift(image->red_mask), green = shift(image->green_mask), blue = shift(image->blue_mask);
    std::vector<unsigned char> line(static_cast<size_t>(place.Width) * 3);
    for (int y = 0; y < place.Height; ++y) {
        for (int x = 0; x < place.Width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x * 3] = static_cast<unsigned char>((pixel & image->red_mask) >> red);
            line[x * 3 + 1] = static_cast<unsigned char>((pixel & image->green_mask) >> green);
            line[x * 3 + 2] = static_cast<unsigned char>((pixel & image->blue_mask) >> blue);
        }
        std::fwrite(line.data(), 1, line.size(), out);
    }
    XDestroyImage(image);
    return std::fclose(out) == 0;
}

// A window may be gone by the time its size is asked for: that window is
// simply not counted, and the measurement goes on.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "Usage: x-measure [--click FX,FY] [--play SECONDS] [--keys] [--settle MS] [--picture FILE] "
                 "-- PROGRAM [ARGUMENTS...]\n");
    return 2;
}

// Ends the program: asked first, then made to.
void EndProgram(Measurement& measurement, pid_t program) {
    if (measurement.Ended()) {
        return;  // already gone, and its number may be another's now
    }
    kill(program, SIGCONT);
    kill(program, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (!measurement.Ended() && Clock::now() < deadline) {
        usleep(10000);
    }
    if (!measurement.Ended()) {
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool click = false;
    double clickX = 0, clickY = 0;
    double playSeconds = 0;
    bool keys = false;
    int settleMs = 500;
    const char* picture = nullptr;
    int first = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            first = i + 1;
            break;
        }
        if (i + 1 >= argc && option != "--keys") {
            return Usage();
        }
        if (option == "--click") {
            click = std::sscanf(argv[++i], "%lf,%lf", &clickX, &clickY) == 2;
            if (!click || clickX < 0 || clickX > 1 || clickY < 0 || clickY > 1) {
                return Usage();
            }
        } else if (option == "--play") {
            playSeconds = std::atof(argv[++i]);
            if (playSeconds <= 0) {
                return Usage();
            }
        } else if (option == "--settle") {
            settleMs = std::atoi(argv[++i]);
        } else if (option == "--picture") {
            picture = argv[++i];
        } else if (option == "--keys") {
            keys = true;
        } else {
            return Usage();
        }
    }
    if (first == 0 || first >= argc) {
        return Usage();
    }

    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XDamageQueryExtension(display, &event, &error) ||
        !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "x-measure: no X display with the Damage and XTEST extensions\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // Every change of the screen's pixels, as a rectangle of the screen.
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    const pid_t program = fork();
    if (program == 0) {
        close(ConnectionNumber(display));
        // The figures alone go to the standard output; what the program
        // says on its own goes nowhere (its errors still to the standard
        // error).
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
            close(nowhere);
        }
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "x-measure: cannot start %s\n", argv[first]);
        _exit(127);
    }
    if (program < 0) {
        std::perror("x-measure");
        return 1;
    }
    Measurement measurement(display, program);
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "x-measure: %s\n", what);
        EndProgram(measurement, program);
        return 1;
    };

    // Shown: the first pixels of the first window.
    const auto limit = Clock::now() + std::chrono::seconds(60);
    if (!measurement.Wait(limit, [&]() {
            const Window window = measurement.NewWindow(0);
            return window != 0 && measurement.Drawn(window);
        })) {
        return fail("the program showed no window");
    }
    std::printf("shown_cpu_ms %.2f\n", measurement.ReadStopped() * 1000);
    Window shown = measurement.NewWindow(0);

    if (click) {
        measurement.Wait(Clock::now() + std::chrono::milliseconds(settleMs), []() { return false; });
        const Rectangle& place = measurement.Place(shown);
        const size_t before = measurement.WindowsMapped();
        const double atClick = measurement.ReadStopped();
        Click(display, place.X + static_cast<int>(clickX * place.Width),
              place.Y + static_cast<int>(clickY * place.Height));
        if (!measurement.Wait(Clock::now() + std::chrono::seconds(30), [&]() {
                const Window window = measurement.NewWindow(before);
                return window != 0 && measurement.Drawn(window);
            })) {
            return fail("the click opened no window");
        }
        std::printf("click_cpu_ms %.2f\n", (measurement.ReadStopped() - atClick) * 1000);
        shown = measurement.NewWindow(before);
    }

    if (playSeconds > 0) {
        measurement.Wait(Clock::now() + std::chrono::milliseconds(settleMs), []() { return false; });
        static const KeySym Moves[] = {XK_Right, XK_Up, XK_Down, XK_Left};
        if (keys) {
            // A new game, and once its level is shown a first move, which
            // ends the wait for the player.
            TapKey(display, XK_F2);
            measurement.Wait(Clock::now() + std::chrono::milliseconds(1500), []() { return false; });
            TapKey(display, XK_Right);
            measurement.Wait(Clock::now() + std::chrono::milliseconds(300), []() { return false; });
        }
        measurement.CountUpdates(shown);
        const double atStart = measurement.ReadStopped();
        const auto start = Clock::now();
        const auto end = start + std::chrono::milliseconds(static_cast<long>(playSeconds * 1000));
        for (int step = 1;; ++step) {
            const auto next = start + std::chrono::milliseconds(100 * step);
            if (measurement.Wait(next < end ? next : end, [&]() { return measurement.Ended(); }) ||
                Clock::now() >= end) {
                break;
            }
            if (keys && step % 5 == 0) {
                TapKey(display, Moves[(step / 5) % 4]);
            }
            if (keys && step % 20 == 0) {
                TapKey(display, XK_F2);
            }
        }
        if (measurement.Ended()) {
            return fail("the program ended while it was measured");
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("cpu_s %.4f\nupdates_per_s %.1f\n", measurement.ReadStopped() - atStart,
                    measurement.Updates() / seconds);
    }

    if (picture && !SavePicture(display, measurement.Place(shown), picture)) {
        return fail("the picture could not be written");
    }
    std::printf("peak_kb %ld\n", PeakKilobytes(program));
    for (const auto& [name, seconds] : ThreadSeconds(program)) {
        std::printf("thread_cpu_s %s %.4f\n", name.c_str(), seconds);
    }
    std::fflush(stdout);
    EndProgram(measurement, program);
    XCloseDisplay(display);
    return 0;
}
