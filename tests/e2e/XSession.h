// SPDX-License-Identifier: MIT
// A private X server, with or without a window manager (openbox), the game as
// a process on it, and the player's hands: pointer moves, clicks and key
// presses sent through the X test extension, exactly as the server would get
// them from devices.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace vaskel::e2e {

// Polls until the condition holds, for at most the given time.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

// A top-level window as the X server sees it: in root coordinates.
struct TopWindow {
    ::Window Id = 0;
    std::string Name;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

class VirtualDisplay {
public:
    // With windowManager, openbox manages the windows (frames, stacking,
    // focus) as on a player's desktop; IsUp() waits until it has taken over.
    VirtualDisplay(int width, int height, bool windowManager = false);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool IsUp() const { return display != nullptr; }
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    // The mapped top-level windows with this name (WM_NAME).
    std::vector<TopWindow> Windows(const std::string& windowName) const;
    // Waits until exactly one such window is mapped and returns it.
    bool WaitForWindow(const std::string& windowName, TopWindow& window, int timeoutMs = 30000) const;
    // The same for windows of that name and size: the intro and the game
    // screen share the game's name.
    std::vector<TopWindow> SizedWindows(const std::string& windowName, int width, int height) const;
    bool WaitForSizedWindow(const std::string& windowName, int width, int height, TopWindow& window,
                            int timeoutMs = 30000) const;
    bool WaitForNoSizedWindow(const std::string& windowName, int width, int height, int timeoutMs = 30000) const;
    // The colour the screen shows at (x, y), as 0xRRGGBB.
    unsigned long PixelAt(int x, int y) const;
    // The name of the window a player sees at (x, y) of the screen: the
    // topmost one there, looked up through a window manager's frame.
    std::string TopmostAt(int x, int y) const;
    // Waits until no such window is mapped.
    bool WaitForNoWindow(const std::string& windowName, int timeoutMs = 30000) const;

    void MovePointer(int x, int y);
    // Press and release of the left button at (x, y) of the screen.
    void Click(int x, int y);
    // Click at (x, y) inside a window.
    void ClickIn(const TopWindow& window, int x, int y) { Click(window.X + x, window.Y + y); }
    // One press and release of a key, with the modifiers held around it.
    void Key(unsigned long keysym, std::initializer_list<unsigned long> modifiers = {});
    // Types plain letters and digits; capitals with Shift.
    void Type(const std::string& text);
    // Sends the window manager's request to close a window.
    void AskToClose(const TopWindow& window);
    // Destroys a window from outside, as any X client can.
    void Destroy(const TopWindow& window);
    // Asks for a new size of a window, as a window manager would give it.
    void Resize(const TopWindow& window, int width, int height);
    // The colour of a pixel of the screen, as 0xRRGGBB.
    unsigned long Pixel(int x, int y) const;

private:
    pid_t server = -1;
    pid_t manager = -1;
    Display* display = nullptr;
    std::string name;
    int width;
    int height;
};

// The game started as a process of its own on the display.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& program, const std::string& displayName,
                const std::filesystem::path& log, const std::map<std::string, std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return pid; }
    void Signal(int number);
    // Waits for the process to end; true with its wait status in status.
    bool WaitForExit(int timeoutMs, int& status);

private:
    pid_t pid = -1;
    bool ended = false;
};

}  // namespace vaskel::e2e
