// SPDX-License-Identifier: MIT
// What the tests of the windowed game share: a program folder of their own
// with a small map set, answers to modal windows, and plain test pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "global/VaskelGlobal.h"
#include "shell/VaskelDraw.h"

namespace vaskel::test {

// A fresh program folder under the temporary folder, removed afterwards.
class TempGameFolder {
public:
    TempGameFolder();
    ~TempGameFolder();
    const std::filesystem::path& Path() const { return path; }
    // Writes a map set of the levels given as level text.
    void WriteMapSet(const std::string& name, const std::vector<std::string>& levels) const;
    std::vector<uint8_t> ReadFile(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path;
};

// Runs answer on the next modal window that opens (polling the event loop),
// so that a test can go on through a dialog the game opens and waits for.
void WhenModal(std::function<void(QWidget*)> answer);

// While it lives, every modal window that opens is closed at once (its
// answer is "no"), for tests that end games without looking at the dialogs.
class ModalCloser {
public:
    ModalCloser();
    ~ModalCloser();
    int Closed() const { return closed; }

private:
    QTimer* poll;
    int closed = 0;
};

// Pictures of plain, different colours, so that every picture can be told
// apart on the screen: tiles, digits, buttons, icons, holes and game-over
// frames are solid; figures and frames 1 to 12 have a one-pixel ring of
// their key colour around a solid inside.
ScreenPictures MakeTestPictures();

// The colour every test picture of the list and index is filled with.
QRgb TestColour(int list, int index);
enum TestList { ListTiles, ListDigits, ListMisc, ListVaskel, ListGuard, ListHole, ListGameOver };

// The 16-bit pixel at (x, y) of a picture, back to 8-bit channels.
QRgb PixelAt(const QImage& image, int x, int y);
// The colour after a trip through 16 bits.
QRgb Through565(QRgb colour);

// The contrast of two colours as readers of small text need it: from 1 (the
// same colour) to 21 (black on white).
double ContrastRatio(QRgb a, QRgb b);

// A playable small level: hero on the floor, one chest, one guard far away.
extern const char* const SmallLevel;

}  // namespace vaskel::test
