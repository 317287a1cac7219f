// SPDX-License-Identifier: MIT
#include "shell/VaskelDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>

#include "session/VaskelSession.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

static const QRgb PanelColour = qRgb(175, 70, 7);
static const QRgb AmberColour = qRgb(247, 179, 38);
static const QRgb FloorLineColour = qRgb(36, 201, 248);

static inline uint16_t To565(QRgb c) {
    return static_cast<uint16_t>(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
}

// ---------------------------------------------------------------------------
// Changed rectangles

// Plain integer tests: these run a few thousand times a tick.
static inline long Area(const QRect& r) { return static_cast<long>(r.width()) * r.height(); }

static inline bool Contains(const QRect& a, const QRect& b) {
    return a.left() <= b.left() && a.top() <= b.top() && a.right() >= b.right() && a.bottom() >= b.bottom();
}

// Overlapping, or side by side with no pixel between them.
static inline bool Touches(const QRect& a, const QRect& b) {
    return a.left() <= b.right() + 1 && b.left() <= a.right() + 1 && a.top() <= b.bottom() + 1 &&
           b.top() <= a.bottom() + 1;
}

static inline QRect Joined(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

void DamageList::Remove(int index) {
    rects[index] = rects[--count];
}

void DamageList::Add(const QRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    QRect r(QPoint(std::max(rect.left(), 0), std::max(rect.top(), 0)),
            QPoint(std::min(rect.right(), ScreenWidth - 1), std::min(rect.bottom(), ScreenHeight - 1)));
    if (r.isEmpty()) {
        return;
    }
    // Join r with every listed rectangle it overlaps or touches while the
    // joined box wastes nothing beyond what the two cover; a join can bring
    // r next to others, so the list is walked again after one.
    for (int i = 0; i < count;) {
        const QRect& other = rects[i];
        if (Contains(other, r)) {
            return;
        }
        if (Touches(r, other)) {
            const QRect joined = Joined(r, other);
            if (Area(joined) <= Area(r) + Area(other)) {
                r = joined;
                Remove(i);
                i = 0;
                continue;
            }
        }
        ++i;
    }
    if (count < Capacity) {
        rects[count++] = r;
        return;
    }
    // Full: r joins the rectangle that grows least by it.
    int best = 0;
    long bestGrowth = -1;
    for (int i = 0; i < count; ++i) {
        const long growth = Area(Joined(rects[i], r)) - Area(rects[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    const QRect joined = Joined(rects[best], r);
    Remove(best);
    Add(joined);
}

void DamageList::AddList(const DamageList& other) {
    for (const QRect& r : other) {
        Add(r);
    }
}

Sprite MakeSprite(const QImage& picture, bool keyed, QRgb key) {
    Sprite sprite;
    sprite.Pixels = picture.convertToFormat(QImage::Format_RGB16);
    if (keyed) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        sprite.Opaque.resize(static_cast<size_t>(rgb.width()) * rgb.height());
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                sprite.Opaque[static_cast<size_t>(y) * rgb.width() + x] =
                    (line[x] & 0xFFFFFF) != (key & 0xFFFFFF) ? 1 : 0;
            }
        }
        for (int y = 0; y < rgb.height(); ++y) {
            sprite.RowRuns.push_back(static_cast<uint32_t>(sprite.Runs.size()));
            const uint8_t* shows = sprite.Opaque.data() + static_cast<size_t>(y) * rgb.width();
            for (int x = 0; x < rgb.width();) {
                if (!shows[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < rgb.width() && shows[x]) {
                    ++x;
                }
                sprite.Runs.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(x - start)});
            }
        }
        sprite.RowRuns.push_back(static_cast<uint32_t>(sprite.Runs.size()));
    }
    return sprite;
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

struct PictureName {
    const char* Name;
    int W, H;
};

bool LoadList(std::vector<Sprite>& list, const char* group, const std::vector<PictureName>& names,
              bool keyed, QRgb key) {
    bool complete = true;
    list.clear();
    for (const PictureName& name : names) {
        QImage picture = ReadPicture(QLatin1String(group), QLatin1String(name.Name));
        if (picture.isNull() || picture.width() != name.W || picture.height() != name.H) {
            // Stand-in of the right size, so that the game still runs.
            picture = QImage(name.W, name.H, QImage::Format_RGB32);
            picture.fill(QColor(128, 128, 128));
            complete = false;
        }
        list.push_back(MakeSprite(picture, keyed, key));
    }
    return complete;
}

std::vector<PictureName> FigureNames(bool guard) {
    std::vector<PictureName> names = {
        {"RunLeft1", 20, 22}, {"RunLeft2", 20, 22}, {"RunLeft3", 20, 22},
        {"RunRight1", 20, 22}, {"RunRight2", 20, 22}, {"RunRight3", 20, 22},
        {"Climb1", 20, 22}, {"Climb2", 20, 22}, {"Climb3", 20, 22}, {"Dropping", 20, 22},
        {"Rope1", 20, 22}, {"RopeLeft2", 20, 22}, {"RopeRight2", 20, 22}, {"Rope3", 20, 22},
    };
    if (guard) {
        names.insert(names.end(), {{"New1", 20, 22}, {"New2", 20, 22}, {"New3", 20, 22}});
    } else {
        names.insert(names.end(), {{"DigLeft", 20, 22}, {"DigRight", 20, 22}});
    }
    return names;
}

}  // namespace

void ScreenPictures::Load() {
    bool complete = true;
    QImage original = ReadPicture(QStringLiteral("GameScreen"), QStringLiteral("originalPicture"));
    if (original.isNull()) {
        original = QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
        original.fill(QColor(40, 40, 40));
        complete = false;
    }
    Original = original.convertToFormat(QImage::Format_RGB16);

    complete &= LoadList(Tiles, "GameScreen",
                         {{"emptyTilePicture", 20, 22}, {"diggableFloorPicture", 20, 22}, {"floorPicture", 20, 22},
                          {"ladderPicture", 20, 22}, {"ropePicture", 20, 22}, {"trapDoorPicture", 20, 22},
                          {"hiddenLadderPicture", 20, 22}, {"treasurePicture", 20, 22}, {"guardPicture", 20, 22},
                          {"vaskelPicture", 20, 22}},
                         false, 0);
    std::vector<PictureName> digits;
    static const char* const DigitNames[10] = {"Digit_0", "Digit_1", "Digit_2", "Digit_3", "Digit_4",
                                               "Digit_5", "Digit_6", "Digit_7", "Digit_8", "Digit_9"};
    for (const char* name : DigitNames) {
        digits.push_back({name, 18, 16});
    }
    complete &= LoadList(Digits, "DigitsPictures", digits, false, 0);
    complete &= LoadList(Miscellaneous, "MiscellaneousPictures",
                         {{"BtnSmallActive", 35, 34}, {"BtnSmallInactive", 35, 34},
                          {"BtnLargeActive", 47, 45}, {"BtnLargeInactive", 47, 45},
                          {"MusicOn", 40, 14}, {"SoundOn", 44, 13}},
                         false, 0);
    // The lit buttons are a glowing rim around a magenta inside that does
    // not show: the face of the button beneath keeps its icon in view.
    for (const size_t lit : {size_t(0), size_t(2)}) {
        Miscellaneous[lit] = MakeSprite(Miscellaneous[lit].Pixels, true, qRgb(255, 0, 255));
    }
    complete &= LoadList(Vaskel, "VaskelPictures", FigureNames(false), true, qRgb(0, 0, 0));
    complete &= LoadList(Guard, "GuardPictures", FigureNames(true), true, qRgb(0, 0, 0));
    complete &= LoadList(Hole, "HolePictures",
                         {{"HoleDigLeft1", 20, 44}, {"HoleDigRight1", 20, 44}, {"Hole2", 20, 44},
                          {"Hole3", 20, 44}, {"Hole4", 20, 44}, {"HoleClosing1", 20, 22},
                          {"HoleClosing2", 20, 22}, {"HoleClosing3", 20, 22}, {"OpenHole", 20, 22}},
                         false, 0);
    // Frames 1 to 12 of the game-over picture stand on magenta, which does not show.
    GameOver.clear();
    for (int i = 0; i < 14; ++i) {
        std::vector<Sprite> one;
        const std::string name = (i < 10 ? "Frame_0" : "Frame_") + std::to_string(i);
        const bool keyed = i >= 1 && i <= 12;
        complete &= LoadList(one, "GameOverPictures", {{name.c_str(), 180, 35}}, keyed, qRgb(255, 0, 255));
        GameOver.push_back(std::move(one.front()));
    }
    Complete = complete;
}

int TilePicture(const GameState& g, int row, int col) {
    const bool designing = g.Game.Status == GameStatus::Designing;
    switch (g.CurrentLevel.Grid[row][col]) {
        case TileEmpty: return PicEmptyTile;
        case TileDiggableFloor: return PicDiggableFloor;
        case TileSolidFloor: return PicFloor;
        case TileLadder: return PicLadder;
        case TileRope: return PicRope;
        // In play a trap door looks like diggable floor and a hidden ladder is not there.
        case TileTrapDoor: return designing ? PicTrapDoor : PicDiggableFloor;
        case TileHiddenLadder: return designing ? PicHiddenLadder : -1;
        case TileTreasure: return PicTreasure;
        case TileGuard: return PicGuard;
        case TileHero: return PicVaskel;
        default: return -1;
    }
}

void Blit(QImage& target, const Sprite& sprite, int x, int y) {
    const int w = sprite.Width();
    const int h = sprite.Height();
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(w, target.width() - x);
    const int y1 = std::min(h, target.height() - y);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const int spriteStride = sprite.Pixels.bytesPerLine();
    const int targetStride = target.bytesPerLine();
    const uchar* src = sprite.Pixels.constBits();
    uchar* dst = target.bits();
    for (int row = y0; row < y1; ++row) {
        const uint16_t* s = reinterpret_cast<const uint16_t*>(src + row * spriteStride) + x0;
        uint16_t* d = reinterpret_cast<uint16_t*>(dst + (y + row) * targetStride) + x + x0;
        if (sprite.Opaque.empty()) {
            std::memcpy(d, s, static_cast<size_t>(x1 - x0) * 2);
        } else {
            // Copy the runs of showing pixels, cut to the visible columns.
            const uint16_t* sRow = s - x0;
            uint16_t* dRow = d - x0;
            for (uint32_t r = sprite.RowRuns[row]; r < sprite.RowRuns[row + 1]; ++r) {
                const int from = std::max<int>(sprite.Runs[r].Start, x0);
                const int to = std::min<int>(sprite.Runs[r].Start + sprite.Runs[r].Length, x1);
                if (from < to) {
                    std::memcpy(dRow + from, sRow + from, static_cast<size_t>(to - from) * 2);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing

ScreenDrawing::ScreenDrawing(GameState& g_, const ScreenPictures& pictures_)
    : BackgroundBitmap(ScreenWidth, ScreenHeight, QImage::Format_RGB16),
      FrameBitmap(ScreenWidth, ScreenHeight, QImage::Format_RGB16),
      Surface(ScreenWidth, ScreenHeight, QImage::Format_RGB16),
      Shown(ScreenWidth, ScreenHeight, QImage::Format_RGB16),
      g(g_),
      pictures(pictures_) {
    BackgroundBitmap.fill(Qt::black);
    FrameBitmap.fill(Qt::black);
    Surface.fill(Qt::black);
    Shown.fill(Qt::black);
    // "Arial" is found through fontconfig (Liberation Sans has its metrics).
    // Sizes in pixels: 10 points and 8 points on the 96-dpi screen of the game.
    panelFont = QFont(QStringLiteral("Arial"));
    panelFont.setPixelSize(13);
    panelFont.setBold(true);
    overlayFont = QFont(QStringLiteral("Arial"));
    overlayFont.setPixelSize(11);
    // Sharp small text: without full hinting the letters fall on fractions
    // of a pixel and "READ ONLY" reads as "RE AD ONLY".
    overlayFont.setStyleStrategy(QFont::NoAntialias);
    overlayFont.setHintingPreference(QFont::PreferFullHinting);
    musicFont = panelFont;
    musicFont.setStyleStrategy(QFont::NoAntialias);
    musicFont.setHintingPreference(QFont::PreferFullHinting);
}

void ScreenDrawing::DrawTile(QImage& target, int row, int col) {
    const int picture = TilePicture(g, row, col);
    if (picture < 0) {
        return;
    }
    const PixelPoint p = CellToPixel(row, col);
    Blit(target, pictures.Tiles[picture], p.X, p.Y);
    const QRect cell(p.X, p.Y, CellWidth, CellHeight);
    if (&target == &FrameBitmap) {
        frameChanged.Add(cell);
        frameOffBackground.Add(cell);
    } else if (&target == &BackgroundBitmap) {
        backgroundChanged.Add(cell);
    }
}

void ScreenDrawing::DrawPanelText(const QString& text, QRgb colour, int x, int y) {
    // Only RedrawBackground writes the panel texts, and it counts the whole
    // background as changed.
    QPainter painter(&BackgroundBitmap);
    painter.setFont(panelFont);
    const QFontMetrics metrics(panelFont);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor(PanelColour));
    painter.setPen(QColor(colour));
    painter.drawText(x, y + metrics.ascent(), text);
}

void ScreenDrawing::RedrawBackground() {
    // Never waits for the frame loop: the next copy takes whatever is here.
    std::memcpy(BackgroundBitmap.bits(), pictures.Original.constBits(),
                static_cast<size_t>(BackgroundBitmap.sizeInBytes()));
    backgroundChanged.AddAll();
    DrawPanelText(QStringLiteral("Level Map Set : ") + QString::fromLocal8Bit(g.Game.MapSetName.c_str()),
                  AmberColour, 410, 32);
    if (g.Game.Status != GameStatus::None) {
        const int32_t solved = g.CurrentLevel.SolveCount;
        if (solved == 0) {
            DrawPanelText(QStringLiteral("NOT TESTED"), qRgb(255, 0, 0), 410, 48);
        } else if (solved == 1) {
            DrawPanelText(QStringLiteral("TESTED OK"), qRgb(0, 255, 255), 410, 48);
        } else {
            DrawPanelText(QStringLiteral("SOLVED"), qRgb(0, 255, 0), 410, 48);
        }
    }
}

void ScreenDrawing::RedrawPlayField() {
    RedrawBackground();
    for (int row = 0; row < LevelRows; ++row) {
        for (int col = 0; col < LevelCols; ++col) {
            if (g.CurrentLevel.Grid[row][col] != TileEmpty) {
                DrawTile(BackgroundBitmap, row, col);
            }
        }
    }
    CopyBackground = true;
}

GameStatus ScreenDrawing::ShownStatus() const {
    // A pause shows the game as it stood when paused: a pause during the
    // wipe keeps the wipe, and no figure shows before the level has opened.
    return g.Game.Status == GameStatus::Paused ? g.Game.StatusBeforePause : g.Game.Status;
}

void ScreenDrawing::DrawFrame() {
    const GameStatus shown = ShownStatus();
    const bool wipe = shown == GameStatus::Loading || shown == GameStatus::Ending;
    if (CopyBackground || wipe) {
        CopyBackgroundToFrame();
        CopyBackground = false;
    }
    if (wipe) {
        DrawWipe();
    }
    PresentFrame();
    DrawOpenHoles();
    DrawFigures();
    DrawPanel();
}

void ScreenDrawing::CopyRect(QImage& target, const QImage& source, const QRect& rect) {
    const size_t bytes = static_cast<size_t>(rect.width()) * 2;
    const qsizetype targetStride = target.bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    uchar* to = target.bits() + rect.top() * targetStride + rect.left() * 2;
    const uchar* from = source.constBits() + rect.top() * sourceStride + rect.left() * 2;
    for (int y = 0; y < rect.height(); ++y, to += targetStride, from += sourceStride) {
        std::memcpy(to, from, bytes);
    }
}

void ScreenDrawing::CopyBackgroundToFrame() {
    // Afterwards the frame picture is the background, whole but for the
    // black of a running wipe; only where one of the two changed since the
    // last copy are there pixels to move.
    backgroundChanged.AddList(frameOffBackground);
    for (const QRect& r : backgroundChanged) {
        CopyRect(FrameBitmap, BackgroundBitmap, r);
        frameChanged.Add(r);
    }
    copiedNow.Clear();
    copiedNow.AddList(backgroundChanged);
    backgroundChanged.Clear();
    frameOffBackground.Clear();
}

namespace {

// What of [from, to) lies outside [notFrom, notTo), as two stretches, either
// of which may be empty (its end is then its start).
struct TwoStretches {
    int FirstFrom, FirstTo, SecondFrom, SecondTo;
};

TwoStretches Without(int from, int to, int notFrom, int notTo) {
    to = std::max(from, to);
    if (notFrom >= notTo) {
        return {from, to, to, to};
    }
    const int firstTo = std::clamp(notFrom, from, to);
    const int secondFrom = std::clamp(notTo, from, to);
    return {from, firstTo, secondFrom, to};
}

}  // namespace

void ScreenDrawing::DrawWipe() {
    // Outside the circle of diameter WipeSize, centred on the play field, the
    // play field is black; inside, the frame picture is left as it is.
    //
    // The black is kept from the last tick: only what the circle's edge
    // crossed since is drawn (black where the circle left, the background
    // where it came), besides the black again over what the copy of the
    // background restored. What changed is counted as two rectangles per
    // band of rows, to the left and right of the circle's centre.
    const int d = g.Game.WipeSize / 2;
    const int cx = PlayFieldWidth / 2;
    const int cy = PlayFieldHeight / 2;
    constexpr int BandRows = 16;
    const qsizetype stride = FrameBitmap.bytesPerLine() / 2;
    uint16_t* frame = reinterpret_cast<uint16_t*>(FrameBitmap.bits()) + PlayFieldTop * stride + PlayFieldLeft;
    const uint16_t* background =
        reinterpret_cast<const uint16_t*>(BackgroundBitmap.constBits()) + PlayFieldTop * stride + PlayFieldLeft;
    for (int bandTop = 0; bandTop < PlayFieldHeight; bandTop += BandRows) {
        const int bandBottom = std::min(PlayFieldHeight, bandTop + BandRows);
        QRect changedLeft;
        QRect changedRight;
        const auto note = [&](int from, int to, int y) {
            if (from < to) {
                const QRect stretch(PlayFieldLeft + from, PlayFieldTop + y, to - from, 1);
                QRect& side = (from + to) / 2 < cx ? changedLeft : changedRight;
                side = side.isEmpty() ? stretch : side.united(stretch);
            }
        };
        for (int y = bandTop; y < bandBottom; ++y) {
            uint16_t* line = frame + y * stride;
            const uint16_t* source = background + y * stride;
            // [left, right) shows the picture now, [oldLeft, oldRight) did.
            const double dy = (y + 0.5) - cy;
            int left = PlayFieldWidth;
            int right = PlayFieldWidth;
            if (std::fabs(dy) < d) {
                const double half = std::sqrt(static_cast<double>(d) * d - dy * dy);
                left = std::clamp(static_cast<int>(std::lround(cx - half)), 0, PlayFieldWidth);
                right = std::clamp(static_cast<int>(std::lround(cx + half)), 0, PlayFieldWidth);
            }
            if (left >= right) {
                left = PlayFieldWidth;
                right = PlayFieldWidth;
            }
            const int oldLeft = wipeShown ? wipeLeft[y] : 0;
            const int oldRight = wipeShown ? wipeRight[y] : PlayFieldWidth;
            const TwoStretches black = Without(oldLeft, oldRight, left, right);
            const TwoStretches shown = Without(left, right, oldLeft, oldRight);
            std::memset(line + black.FirstFrom, 0, static_cast<size_t>(black.FirstTo - black.FirstFrom) * 2);
            std::memset(line + black.SecondFrom, 0, static_cast<size_t>(black.SecondTo - black.SecondFrom) * 2);
            std::memcpy(line + shown.FirstFrom, source + shown.FirstFrom,
                        static_cast<size_t>(shown.FirstTo - shown.FirstFrom) * 2);
            std::memcpy(line + shown.SecondFrom, source + shown.SecondFrom,
                        static_cast<size_t>(shown.SecondTo - shown.SecondFrom) * 2);
            note(black.FirstFrom, black.FirstTo, y);
            note(black.SecondFrom, black.SecondTo, y);
            note(shown.FirstFrom, shown.FirstTo, y);
            note(shown.SecondFrom, shown.SecondTo, y);
            // The copy of the background counted its rectangles as changed.
            for (const QRect& copied : copiedNow) {
                const int top = copied.top() - PlayFieldTop;
                const int bottom = copied.bottom() - PlayFieldTop;
                if (y < top || y > bottom) {
                    continue;
                }
                const int from = std::max(0, copied.left() - PlayFieldLeft);
                const int to = std::min(PlayFieldWidth, copied.right() + 1 - PlayFieldLeft);
                const TwoStretches again = Without(from, to, left, right);
                std::memset(line + again.FirstFrom, 0, static_cast<size_t>(again.FirstTo - again.FirstFrom) * 2);
                std::memset(line + again.SecondFrom, 0, static_cast<size_t>(again.SecondTo - again.SecondFrom) * 2);
            }
            wipeLeft[y] = static_cast<int16_t>(left);
            wipeRight[y] = static_cast<int16_t>(right);
        }
        frameChanged.Add(changedLeft);
        frameChanged.Add(changedRight);
    }
    copiedNow.Clear();
    wipeShown = true;
    wipedThisTick = true;
}

void ScreenDrawing::EndWipe() {
    for (int y = 0; y < PlayFieldHeight; ++y) {
        const QRect leftPart(PlayFieldLeft, PlayFieldTop + y, wipeLeft[y], 1);
        const QRect rightPart(PlayFieldLeft + wipeRight[y], PlayFieldTop + y, PlayFieldWidth - wipeRight[y], 1);
        for (const QRect& part : {leftPart, rightPart}) {
            if (!part.isEmpty()) {
                CopyRect(FrameBitmap, BackgroundBitmap, part);
                frameChanged.Add(part);
            }
        }
    }
    wipeShown = false;
}

void ScreenDrawing::PresentFrame() {
    // A tick without the wipe after ticks with it: the wipe is over.
    if (wipeShown && !wipedThisTick) {
        EndWipe();
    }
    wipedThisTick = false;
    // The surface becomes the frame picture again: where the picture changed,
    // and where the last tick drew onto the surface.
    frameChanged.AddList(drawnBefore);
    frameChanged.AddList(drawnNow);  // drawn since without a finished frame
    for (const QRect& r : frameChanged) {
        CopyRect(Surface, FrameBitmap, r);
    }
    restored.AddList(frameChanged);
    frameChanged.Clear();
    drawnBefore.Clear();
    drawnNow.Clear();
    DrawFloorLine();
    DrawHotButton();
    DrawSoundIcons();
}

void ScreenDrawing::DrawFloorLine() {
    if (g.Game.Status == GameStatus::None) {
        return;
    }
    // The polygon (71, 420) - (630, 430) with its outline: both ends included.
    const uint16_t colour = To565(FloorLineColour);
    drawnNow.Add(QRect(71, 420, 560, 11));
    for (int y = 420; y <= 430; ++y) {
        uint16_t* line = reinterpret_cast<uint16_t*>(Surface.scanLine(y));
        std::fill(line + 71, line + 631, colour);
    }
}

void ScreenDrawing::DrawHotButton() {
    const int k = g.Game.HotButton;
    if (k >= 1 && k <= 7) {
        Put(pictures.Miscellaneous[0], 15, 60 * k);
    }
}

void ScreenDrawing::DrawSoundIcons() {
    if (g.Options.MusicOn) {
        Put(pictures.Miscellaneous[4], 13, 276);
    }
    if (g.Options.SoundOn) {
        Put(pictures.Miscellaneous[5], 11, 337);
    }
}

void ScreenDrawing::Put(const Sprite& sprite, int x, int y) {
    Blit(Surface, sprite, x, y);
    drawnNow.Add(QRect(x, y, sprite.Width(), sprite.Height()));
}

bool ScreenDrawing::FiguresShown() const {
    const GameStatus s = ShownStatus();
    return s != GameStatus::None && s != GameStatus::Loading && s != GameStatus::Ending && s != GameStatus::GameOver;
}

void ScreenDrawing::DrawOpenHoles() {
    if (!FiguresShown()) {
        return;
    }
    for (const HoleRecord& hole : g.Game.Holes) {
        if (hole.Closing) {
            continue;
        }
        const int frame = HoleFrame(g, hole);
        if (frame < 0 || frame >= static_cast<int>(pictures.Hole.size())) {
            continue;
        }
        PixelPoint p = CellToPixel(hole.Row, hole.Col);
        if (hole.Digging) {
            p.Y -= CellHeight;  // the digging pictures cover the cell above too
        }
        Put(pictures.Hole[frame], p.X, p.Y);
    }
}

void ScreenDrawing::DrawClosingHoles() {
    if (!FiguresShown()) {
        return;
    }
    for (const HoleRecord& hole : g.Game.Holes) {
        if (!hole.Closing) {
            continue;
        }
        const int frame = HoleFrame(g, hole);
        if (frame < 0 || frame >= static_cast<int>(pictures.Hole.size())) {
            continue;
        }
        const PixelPoint p = CellToPixel(hole.Row, hole.Col);
        Put(pictures.Hole[frame], p.X, p.Y);
    }
}

void ScreenDrawing::DrawGuards() {
    if (!FiguresShown()) {
        return;
    }
    for (int i = 0; i < g.Game.GuardCount && i < MaxGuards; ++i) {
        const int frame = GuardFrame(g, i);
        if (frame >= 0 && frame < static_cast<int>(pictures.Guard.size())) {
            Put(pictures.Guard[frame], g.Game.Guards[i].X, g.Game.Guards[i].Y);
        }
    }
}

void ScreenDrawing::DrawHero() {
    if (!FiguresShown() || !g.Game.HeroVisible) {
        return;
    }
    const int frame = HeroFrame(g);
    if (frame >= 0 && frame < static_cast<int>(pictures.Vaskel.size())) {
        Put(pictures.Vaskel[frame], g.Game.Hero.X, g.Game.Hero.Y);
    }
}

void ScreenDrawing::DrawFigures() {
    DrawGuards();
    DrawHero();
    DrawClosingHoles();
}

void ScreenDrawing::DrawNumber(int value, int digits, int x, int y) {
    // A number too large for its field (a resumed game may bring any) is
    // shown as the largest the field holds: it never spills over the labels.
    int largest = 1;
    for (int i = 0; i < digits && largest <= INT32_MAX / 10; ++i) {
        largest *= 10;
    }
    const int shown = std::clamp(value, 0, largest - 1);
    char text[32];
    std::snprintf(text, sizeof(text), "%0*d", digits, shown);
    for (const char* c = text; *c; ++c, x += 18) {
        Put(pictures.Digits[*c - '0'], x, y);
    }
}

void ScreenDrawing::DrawScore() { DrawNumber(g.Game.Score, 7, 182, 444); }
void ScreenDrawing::DrawLives() { DrawNumber(g.Game.Lives, 3, 380, 444); }
void ScreenDrawing::DrawLevelNumber() { DrawNumber(g.Game.LevelNumber, 3, 562, 444); }

void ScreenDrawing::DrawGameOver() {
    if (g.Game.Status != GameStatus::GameOver) {
        return;
    }
    int frame = 0;
    if (g.Game.GameOverBounces > 0) {
        frame = std::clamp(g.Game.GameOverFrame / 2, 0, 13);
    }
    Put(pictures.GameOver[frame], 254, 226);
}

const Sprite& ScreenDrawing::TextSprite(TextStyle style, const QString& text) {
    const auto cacheKey = std::make_pair(static_cast<int>(style), text);
    auto found = textCache.find(cacheKey);
    if (found != textCache.end()) {
        return found->second;
    }
    const QFont& font = style == MusicText ? musicFont : overlayFont;
    const QColor colour = style == MusicText ? QColor(AmberColour) : QColor(Qt::white);
    const QFontMetrics metrics(font);
    const int w = std::max(1, metrics.horizontalAdvance(text) + 2);
    const int h = std::max(1, metrics.height());
    // Drawn on a key colour that no text colour of the overlays uses.
    const QRgb key = qRgb(1, 2, 3);
    QImage stamp(w, h, QImage::Format_RGB32);
    stamp.fill(key);
    {
        QPainter painter(&stamp);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(0, metrics.ascent(), text);
    }
    if (textCache.size() > 256) {
        textCache.clear();
    }
    return textCache.emplace(cacheKey, MakeSprite(stamp, true, key)).first->second;
}

const Sprite& ScreenDrawing::PausedSign() {
    if (pausedSign.Pixels.isNull()) {
        // Amber letters of the panel in a dark box with an amber rim, like
        // the digit fields: it reads at a glance and stands out of the panel.
        const QString text = QStringLiteral("PAUSED");
        const QFontMetrics metrics(panelFont);
        const int w = metrics.horizontalAdvance(text) + 10;
        const int h = metrics.height() + 2;
        QImage stamp(w, h, QImage::Format_RGB32);
        stamp.fill(QColor(10, 8, 20));
        QPainter painter(&stamp);
        painter.setPen(QColor(AmberColour));
        painter.drawRect(0, 0, w - 1, h - 1);
        painter.setFont(panelFont);
        painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
        painter.end();
        pausedSign = MakeSprite(stamp, false, 0);
    }
    return pausedSign;
}

void ScreenDrawing::DrawPausedSign() {
    if (g.Game.Status != GameStatus::Paused) {
        return;
    }
    // At the right end of the panel's second line, beside the level status.
    const Sprite& sign = PausedSign();
    Put(sign, PausedSignRight - sign.Width(), PausedSignTop);
}

void ScreenDrawing::DrawStateOverlay() {
    const QString text = QStringLiteral("State: ") + QLatin1String(StatusOverlayText(g.Game.Status));
    Put(TextSprite(OverlayText, text), 475, 5);
}

void ScreenDrawing::DrawFpsOverlay() {
    Put(TextSprite(OverlayText, QStringLiteral("FPS: %1").arg(Fps)), ScreenWidth - 60, 5);
}

void ScreenDrawing::DrawWritableOverlay() {
    const QString text = g.Game.WriteOverride ? QStringLiteral("WRITABLE") : QStringLiteral("READ ONLY");
    Put(TextSprite(OverlayText, text), 410, 5);
}

void ScreenDrawing::DrawMusicOverlay() {
    if (!g.Options.MusicOn) {
        return;
    }
    // With no music at all the overlay says so by naming nothing.
    const QString text = QStringLiteral("Music: ") + QString::fromLocal8Bit(MusicName.c_str());
    // Above the map set panel, whose rim starts at MusicCaptionBottom: the
    // caption's letters never run onto it.
    const Sprite& caption = TextSprite(MusicText, text);
    Put(caption, 410, std::max(0, MusicCaptionBottom - caption.Height()));
}

void ScreenDrawing::DrawPanel() {
    DrawScore();
    DrawLives();
    DrawLevelNumber();
    DrawGameOver();
    DrawPausedSign();
    if (g.Game.ShowDiagnostics) {
        DrawStateOverlay();
        DrawFpsOverlay();
        DrawWritableOverlay();
    } else if (g.Game.WriteOverride) {
        DrawWritableOverlay();
    }
    DrawMusicOverlay();
}

// Brings shown up to date with the surface within rect and gives the box
// around the pixels that changed. Rows that are alike are passed over with
// one memcmp each; of the others only the stretch from the first to the last
// changed pixel is copied.
static QRect BringUpToDate(const QImage& surface, QImage& shown, const QRect& rect) {
    int top = -1;
    int bottom = -1;
    int left = rect.right() + 1;
    int right = rect.left() - 1;
    const size_t bytes = static_cast<size_t>(rect.width()) * 2;
    const uchar* surfaceBits = surface.constBits();
    uchar* shownBits = shown.bits();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const uint16_t* now = reinterpret_cast<const uint16_t*>(surfaceBits + y * surface.bytesPerLine());
        uint16_t* before = reinterpret_cast<uint16_t*>(shownBits + y * shown.bytesPerLine());
        if (std::memcmp(now + rect.left(), before + rect.left(), bytes) == 0) {
            continue;
        }
        int first = rect.left();
        while (now[first] == before[first]) {
            ++first;
        }
        int last = rect.right();
        while (now[last] == before[last]) {
            --last;
        }
        std::memcpy(before + first, now + first, static_cast<size_t>(last - first + 1) * 2);
        if (top < 0) {
            top = y;
        }
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) {
        return QRect();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

const DamageList& ScreenDrawing::FinishFrame() {
    shownChanged.Clear();
    restored.AddList(drawnNow);
    for (const QRect& candidate : restored) {
        shownChanged.Add(BringUpToDate(Surface, Shown, candidate));
    }
    restored.Clear();
    // What was drawn onto the surface this tick is put back at the next present.
    drawnBefore.AddList(drawnNow);
    drawnNow.Clear();
    return shownChanged;
}

void ScreenDrawing::MarkAllChanged() {
    backgroundChanged.AddAll();
    frameChanged.AddAll();
    drawnNow.AddAll();
}

}  // namespace vaskel
