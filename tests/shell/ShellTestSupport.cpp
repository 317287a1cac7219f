// SPDX-License-Identifier: MIT
#include "ShellTestSupport.h"

#include <algorithm>
#include <cmath>

#include <fstream>
#include <random>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "ui/VaskelCore.h"

namespace vaskel::test {

// Gives the shell tests a small level, a throwaway game folder, answers to modal windows, a full
// set of synthetic pictures and ways to measure pixels. TempGameFolder makes its folders on
// construction and removes them on destruction, so files are written and read back while it lives.
// The two modal helpers poll with a timer and must be set up before the call that opens the
// window, since that call blocks. TestColour ties a colour to a picture list and index, so a test
// can tell from a pixel which picture was drawn.
const char* const SmallLevel =
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "..........H........h........\n"
    "..........H........h.....G..\n"
    "..P.......H...$....h....====\n"
    "###########T################\n"
    "============================\n";

TempGameFolder::TempGameFolder() {
    std::random_device device;
    // Two random numbers in the name keep test runs side by side out of each other's folders.
    path = std::filesystem::temp_directory_path() /
           ("vaskel-shell-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path / "Level Maps");
    std::filesystem::create_directories(path / "High Scores");
    std::filesystem::create_directories(path / "Music");
}

TempGameFolder::~TempGameFolder() {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::filesystem::remove_all(path, ec);
}

void TempGameFolder::WriteMapSet(const std::string& name, const std::vector<std::string>& levels) const {
    std::vector<LevelRecord> records;
    for (const std::string& text : levels) {
        LevelRecord record;
        ParseLevelText(text, record.Grid);
        records.push_back(record);
    }
    // An empty file stands at the set's path before RewriteMapSet runs; an older set of that name
    // is emptied first.
    std::ofstream(MapSetPath(path, name), std::ios::binary).close();
    RewriteMapSet(path, name, records);
}

// A file that is missing gives an empty vector, just as an empty file does.
std::vector<uint8_t> TempGameFolder::ReadFile(const std::filesystem::path& relative) const {
    std::ifstream in(path / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns at once; the answer runs later, from the event loop of the modal window. A window that
// was already modal at the call is passed over, so a second one opened on top of it can be
// answered.
void WhenModal(std::function<void(QWidget*)> answer) {
    QWidget* before = QApplication::activeModalWidget();
    QTimer* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, answer]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            // Stopped before the answer runs, because the answer may open a window with its own
            // event loop, where another tick would call it again.
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start();
}

// Unlike WhenModal, this goes on polling and rejects one visible dialog after another, counting
// them. Modal widgets that are not a QDialog fail the cast and are left open.
ModalCloser::ModalCloser() : poll(new QTimer()) {
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [this]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
            ++closed;
            dialog->reject();
        }
    });
    poll->start();
}

ModalCloser::~ModalCloser() {
    // Deleting the timer also ends its connection, so no tick can reach the destroyed object.
    delete poll;
}

// Red depends on the list alone and green on the index alone, so two different pairs never share a
// colour. List 1, index 2 gives red 48, green 40, blue 32. Green stays within a byte up to index
// 19, red up to list 9.
QRgb TestColour(int list, int index) {
    // Distinct colours that survive 16 bits unchanged (multiples of 8 and 4).
    const int r = 8 * (3 + list * 3);
    const int gch = 4 * (4 + index * 3);
    const int b = 8 * (1 + (list + index) % 30);
    return qRgb(r, gch, b);
}

static QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The one pixel border holds the key colour and the inside the picture's own: a 20 by 22 picture
// keeps 18 by 20 pixels of colour.
static QImage Ringed(int w, int h, QRgb colour, QRgb key) {
    QImage image = Solid(w, h, key);
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

ScreenPictures MakeTestPictures() {
    ScreenPictures p;
    p.Original = Solid(ScreenWidth, ScreenHeight, qRgb(16, 32, 48)).convertToFormat(QImage::Format_RGB16);
    for (int i = 0; i < 10; ++i) {
        p.Tiles.push_back(MakeSprite(Solid(20, 22, TestColour(ListTiles, i)), false, 0));
        p.Digits.push_back(MakeSprite(Solid(18, 16, TestColour(ListDigits, i)), false, 0));
    }
    const QSize misc[6] = {{35, 34}, {35, 34}, {47, 45}, {47, 45}, {40, 14}, {44, 13}};
    for (int i = 0; i < 6; ++i) {
        p.Miscellaneous.push_back(MakeSprite(Solid(misc[i].width(), misc[i].height(), TestColour(ListMisc, i)), false, 0));
    }
    for (int i = 0; i < 16; ++i) {
        // Black as the key cannot clash with the inside, as TestColour has a red of at least 24
        // here.
        p.Vaskel.push_back(MakeSprite(Ringed(20, 22, TestColour(ListVaskel, i), qRgb(0, 0, 0)), true, qRgb(0, 0, 0)));
    }
    for (int i = 0; i < 17; ++i) {
        p.Guard.push_back(MakeSprite(Ringed(20, 22, TestColour(ListGuard, i), qRgb(0, 0, 0)), true, qRgb(0, 0, 0)));
    }
    for (int i = 0; i < 9; ++i) {
        // The first five hole pictures are 44 pixels high, twice the height of a tile; the other
        // four are 22.
        p.Hole.push_back(MakeSprite(Solid(20, i < 5 ? 44 : 22, TestColour(ListHole, i)), false, 0));
    }
    for (int i = 0; i < 14; ++i) {
        // The first and last of the 14 pictures are solid and unkeyed; the twelve between have a
        // magenta border as their key.
        const bool keyed = i >= 1 && i <= 12;
        const QRgb magenta = qRgb(255, 0, 255);
        p.GameOver.push_back(keyed ? MakeSprite(Ringed(180, 35, TestColour(ListGameOver, i), magenta), true, magenta)
                                   : MakeSprite(Solid(180, 35, TestColour(ListGameOver, i)), false, 0));
    }
    p.Complete = true;
    return p;
}

QRgb PixelAt(const QImage& image, int x, int y) {
    // Forces full alpha so that the result compares equal to a qRgb value.
    return image.pixel(x, y) | 0xFF000000u;
}

// Lets Qt do the rounding to 16 bits and back, so an expected colour goes through the same loss as
// a pixel of a Format_RGB16 image.
QRgb Through565(QRgb colour) {
    QImage one(1, 1, QImage::Format_RGB16);
    one.fill(QColor(colour));
    return one.pixel(0, 0) | 0xFF000000u;
}

// The lighter colour is always the numerator, so the order of the arguments does not matter. Equal
// colours give 1; black and white give 1.05 / 0.05 = 21.
double ContrastRatio(QRgb a, QRgb b) {
    auto luminance = [](QRgb c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace vaskel::test
