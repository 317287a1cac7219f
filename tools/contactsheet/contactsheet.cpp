// SPDX-License-Identifier: MIT
// Draws every level of a built-in map set, small, on one picture:
//
//   contactsheet <levels folder> <set> <tile pictures folder> <output .png>
//                [--columns N] [--scale PERCENT]
//
// The tile pictures are the game's own (diggableFloorPicture.png, ladderPicture.png,
// ... as the artwork generator writes them into <build>/assets/images/GameScreen).
// Each level is drawn at its full 560 x 352 and scaled down (25 % unless told),
// numbered in its top left corner, its combined difficulty (measured on its
// shipped route, as levels/README.md tells) in the top right one, and its
// stranding cells tinted orange. A level with a guard walled in or a chest
// a guard can lock away gets a red frame, a mirror image a yellow one. A line
// under the levels gives the set's figures.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/levelstats/VaskelLevelStats.h"

using namespace vaskel;

namespace {

constexpr int TileW = 20;
constexpr int TileH = 22;

// Tile pictures by tile code, as the game screen draws the level at its start.
bool LoadTiles(const QString& folder, std::array<QImage, 10>& tiles) {
    static const char* const names[10] = {"emptyTilePicture",    "diggableFloorPicture", "floorPicture",    "ladderPicture",
                                          "ropePicture",         "trapDoorPicture",      "hiddenLadderPicture",
                                          "treasurePicture",     "guardPicture",         "vaskelPicture"};
    for (int i = 0; i < 10; ++i) {
        tiles[static_cast<size_t>(i)] = QImage(folder + "/" + names[i] + ".png");
        if (tiles[static_cast<size_t>(i)].isNull()) {
            std::fprintf(stderr, "contactsheet: cannot read %s/%s.png\n", folder.toLocal8Bit().constData(), names[i]);
            return false;
        }
    }
    return true;
}

QImage DrawLevel(const LevelGrid& grid, const std::array<QImage, 10>& tiles) {
    QImage picture(LevelCols * TileW, LevelRows * TileH, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t tile = grid[r][c] < 10 ? grid[r][c] : 0;
            painter.drawImage(c * TileW, r * TileH, tiles[tile]);
        }
    }
    return picture;
}

// The level's combined difficulty on its shipped route; negative when it
// ships none.
double Difficulty(const std::filesystem::path& programFolder, const std::string& set, const LevelSource& level) {
    std::string text;
    std::vector<ScriptCommand> shipped;
    uint32_t seed = 1;
    if (!ReadTextFile(level.SolutionPath, text) || !ParseScript(text, shipped) || !ParseSolutionSeed(text, seed)) {
        return -1.0;
    }
    return MeasureDifficulty(programFolder, set, level.Number, shipped, seed, {}).Combined();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    int columns = 5;
    int scale = 25;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--columns" && i + 1 < argc) {
            columns = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--scale" && i + 1 < argc) {
            scale = std::clamp(std::atoi(argv[++i]), 5, 100);
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() != 4) {
        std::fprintf(stderr,
                     "usage: contactsheet <levels folder> <set> <tile pictures folder> <output .png>\n"
                     "                    [--columns N] [--scale PERCENT]\n");
        return 2;
    }
    // Text needs fonts, and fonts need the application object; no window opens.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::vector<LevelSource> levels;
    std::string error;
    if (!LoadLevelSources(std::filesystem::path(args[0]) / args[1], levels, error) || levels.empty()) {
        std::fprintf(stderr, "contactsheet: %s\n", error.empty() ? "no levels" : error.c_str());
        return 1;
    }
    std::array<QImage, 10> tiles;
    if (!LoadTiles(QString::fromStdString(args[2]), tiles)) {
        return 1;
    }

    const int cellW = LevelCols * TileW * scale / 100;
    const int cellH = LevelRows * TileH * scale / 100;
    const int gap = 4;
    const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
    const int footer = 18;
    QImage sheet(columns * (cellW + gap) + gap, rows * (cellH + gap) + gap + footer, QImage::Format_RGB32);
    sheet.fill(QColor(24, 24, 24));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);

    std::vector<LevelRecord> records;
    for (const LevelSource& level : levels) {
        LevelRecord record;
        record.Grid = level.Grid;
        records.push_back(record);
    }
    ScratchProgramFolder scratch;
    WriteMapSetFile(MapSetPath(scratch.Path(), args[1]), records);

    std::vector<LevelGrid> grids;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelGrid& grid = levels[i].Grid;
        grids.push_back(grid);
        const int x = gap + static_cast<int>(i % static_cast<size_t>(columns)) * (cellW + gap);
        const int y = gap + static_cast<int>(i / static_cast<size_t>(columns)) * (cellH + gap);
        const QImage level = DrawLevel(grid, tiles).scaled(cellW, cellH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(x, y, level);
        for (const StrandingCell& cell : StrandingCells(grid)) {
            painter.fillRect(QRectF(x + cell.Cell.Col * cellW / static_cast<double>(LevelCols),
                                    y + cell.Cell.Row * cellH / static_cast<double>(LevelRows),
                                    cellW / static_cast<double>(LevelCols), cellH / static_cast<double>(LevelRows)),
                             QColor(255, 140, 0, 110));
        }
        const bool faulty = !WalledInGuards(grid).empty() || !ChestsThatCanBeLockedAway(grid).empty();
        if (faulty || IsMirrorSymmetric(grid)) {
            painter.setPen(QPen(faulty ? QColor(230, 40, 40) : QColor(240, 220, 40), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(x + 1, y + 1, cellW - 2, cellH - 2);
        }
        painter.fillRect(x, y, 20, 12, QColor(0, 0, 0, 160));
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QRect(x, y, 20, 12), Qt::AlignCenter, QString::number(levels[i].Number));
        const double difficulty = Difficulty(scratch.Path(), args[1], levels[i]);
        if (difficulty >= 0) {
            painter.fillRect(x + cellW - 30, y, 30, 12, QColor(0, 0, 0, 160));
            painter.drawText(QRect(x + cellW - 30, y, 30, 12), Qt::AlignCenter, QString::number(difficulty, 'f', 1));
        }
    }
    const SetFigures figures = MeasureSet(grids);
    char caption[256];
    std::snprintf(caption, sizeof(caption), "%s: %zu levels, closest pair %d and %d (%.0f %% alike), %d mirrored",
                  args[1].c_str(), levels.size(), figures.LargestSimilarityFirst, figures.LargestSimilaritySecond,
                  figures.LargestSimilarity * 100.0, figures.MirrorSymmetric);
    painter.setPen(QColor(220, 220, 220));
    painter.drawText(QRect(gap, sheet.height() - footer, sheet.width() - 2 * gap, footer),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(caption));
    painter.end();
    if (!sheet.save(QString::fromStdString(args[3]))) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", args[3].c_str());
        return 1;
    }
    return 0;
}
