// SPDX-License-Identifier: MIT
// What the tests of the level browser and the organizer share: map sets of
// numbered levels, a screen that records sounds and notices, and clicks at
// window pixels as a player makes them.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "authoring/core/VaskelLevelPages.h"
#include "global/VaskelGlobal.h"

namespace vaskel::test {

// A level that can be told apart from the others: a ladder in row 1 at the
// column of its number (mod 28), a rope in row 2 at the column of its number
// div 28, and its number in the first reserved byte.
LevelRecord NumberedLevel(int number, int32_t solveCount = 0);
std::vector<LevelRecord> NumberedLevels(int count);
// The levels as the bytes of a map set file.
std::vector<uint8_t> SetBytes(const std::vector<LevelRecord>& levels);
// Writes the levels as the map set of that name in the folder.
void WriteLevels(const std::filesystem::path& folder, const std::string& name,
                 const std::vector<LevelRecord>& levels);

// The screen behind the windows: it records the effects, notices and
// messages reported to it instead of playing and showing them.
class RecordingScreen : public EventCarrier {
public:
    std::vector<SoundEffect> Sounds;
    std::vector<std::string> Notices;
    std::vector<std::string> Messages;

    void CarryOut(GameState& g) override {
        for (const GameEvent& event : g.Events) {
            if (event.Kind == GameEventKind::Sound) {
                Sounds.push_back(event.Effect);
            } else if (event.Kind == GameEventKind::Notice) {
                Notices.push_back(event.Text);
            } else if (event.Kind == GameEventKind::Message) {
                Messages.push_back(event.Text);
            }
        }
        g.Events.clear();
    }
};

// While it lives, no file of this process can grow: every write fails as on
// a full disk (a failure root cannot step around). Files already written
// keep what they hold.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    unsigned long long oldLimit = 0;
    void (*oldHandler)(int) = nullptr;
};

// Shows the window and waits until it is on the screen.
void ShowWindow(QWidget* window);
// A press and release of the button at a pixel of the window's client area.
void ClickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// The mouse moving, no button down, onto a pixel of the window: the control
// under it is told, as the platform tells it.
void MoveOver(QWidget* window, QPoint at);
// Two quick clicks at a pixel, as the platform reports them.
void DoubleClickAt(QWidget* window, QPoint at);
// The window as it looks on the screen.
QImage WindowPicture(QWidget* window);

// Pixel places of the page views.
QPoint SlotCentre(int slot);
// The centre of page entry p while the page index is not scrolled.
QPoint PageEntryCentre(int page);
// The top left pixel of page entry p in the window (index not scrolled).
QPoint PageEntryCorner(int page);

}  // namespace vaskel::test
