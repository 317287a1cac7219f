// SPDX-License-Identifier: MIT
// The pictures of the game screen and everything drawn with them: the
// background with the artwork, the panel texts and the tiles; the frame
// picture the rules draw changed cells into; and the surface the frame loop
// composes each tick (frame picture, floor line, buttons, sprites, digits,
// game-over picture, text overlays) and the window shows.
//
// All three pictures are 640 x 480 in 16-bit 5-6-5. Sprites are prepared once
// in the same format with a mask for their colour key, so that a blit is a
// plain copy of the pixels that show.
//
// The 16-bit surface is the picture of the game. The window shows a copy of
// it, brought up to date only where the surface changed: every picture knows
// the rectangles that changed in it since it was last passed on, so a tick of
// play moves a few thousand pixels instead of whole frames. Within those
// rectangles the pixels that really differ are found by comparing the surface
// with the copy (a figure drawn again in the same place changes nothing on
// the screen), and the window repaints only the boxes around them. The
// toolkit turns the 16-bit pixels of those boxes into the screen's format as
// it paints them into the window's own picture, which keeps them; so each
// changed pixel is converted once, and no 32-bit copy of the frame is kept.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// A picture ready for blitting: 16-bit pixels and, for a keyed picture, one
// byte per pixel that is 1 where the pixel shows.
struct Sprite {
    struct Run {
        uint16_t Start;
        uint16_t Length;
    };
    QImage Pixels;                // Format_RGB16
    std::vector<uint8_t> Opaque;  // empty: every pixel shows
    // The stretches of showing pixels, row by row: row y has the runs from
    // RowRuns[y] to RowRuns[y + 1]. Only for a keyed picture.
    std::vector<Run> Runs;
    std::vector<uint32_t> RowRuns;
    int Width() const { return Pixels.width(); }
    int Height() const { return Pixels.height(); }
};

// Rectangles of the 640 x 480 picture that may have changed. A rectangle that
// overlaps or touches one already listed is joined with it when the box
// around the two is no larger than the two together, so a figure's old and
// new places, or a row of digits, make one rectangle. Past the capacity a new
// rectangle joins the one it grows least.
class DamageList {
public:
    static constexpr int Capacity = 128;

    void Add(const QRect& rect);  // clipped to the screen; empty ones are dropped
    void AddAll() { Add(QRect(0, 0, ScreenWidth, ScreenHeight)); }
    void AddList(const DamageList& other);
    void Clear() { count = 0; }
    bool Empty() const { return count == 0; }
    int Count() const { return count; }
    const QRect* begin() const { return rects; }
    const QRect* end() const { return rects + count; }

private:
    void Remove(int index);

    QRect rects[Capacity];
    int count = 0;
};

// Makes a sprite of a picture; pixels of exactly the key colour do not show
// when keyed is set.
Sprite MakeSprite(const QImage& picture, bool keyed, QRgb key);

// The tile pictures, in the order of the pictures of the game screen.
enum TilePictureIndex {
    PicEmptyTile, PicDiggableFloor, PicFloor, PicLadder, PicRope,
    PicTrapDoor, PicHiddenLadder, PicTreasure, PicGuard, PicVaskel,
    TilePictureCount,
};

// Every picture of the game screen, loaded once from the resources.
struct ScreenPictures {
    QImage Original;                          // the screen artwork, RGB16
    std::vector<Sprite> Tiles;                // TilePictureIndex order
    std::vector<Sprite> Digits;               // DigitsPictures
    std::vector<Sprite> Miscellaneous;        // MiscellaneousPictures
    std::vector<Sprite> Vaskel;               // VaskelPictures
    std::vector<Sprite> Guard;                // GuardPictures
    std::vector<Sprite> Hole;                 // HolePictures
    std::vector<Sprite> GameOver;             // GameOverPictures
    bool Complete = false;                    // every picture came from the resources

    void Load();
};

// Picture of a cell of the current level, by its tile code and the status
// (trap doors and hidden ladders look different in the designer); -1 for none.
int TilePicture(const GameState& g, int row, int col);

// Copies a sprite onto a 16-bit picture, clipped to the picture.
void Blit(QImage& target, const Sprite& sprite, int x, int y);

// The drawing of the game screen.
class ScreenDrawing {
public:
    ScreenDrawing(GameState& g, const ScreenPictures& pictures);

    // The pictures are drawn only through the operations below, which keep
    // count of what changed in them.
    QImage BackgroundBitmap;  // artwork, panel texts, tiles
    QImage FrameBitmap;       // the background plus the cells changed since
    QImage Surface;           // the composed frame, 16-bit: what the player sees
    QImage Shown;             // the surface as the window was last told to show it

    // What the panel needs from the screen's other parts.
    int Fps = 0;
    std::string MusicName;

    // The whole background goes into the frame picture at the next frame
    // (the play field was drawn afresh, or the screen was just shown).
    bool CopyBackground = false;

    // Cells and background.
    void DrawTile(QImage& target, int row, int col);
    void RedrawBackground();
    void RedrawPlayField();

    // The picture of the game after a tick of the rules: the background
    // where it changed (every tick of a wipe), the wipe, the frame picture
    // with the floor line and buttons, the holes, the figures and the panel.
    // The cells the tick changed are drawn into the frame picture before.
    void DrawFrame();

    // The drawing steps of one tick, in DrawFrame's order.
    void CopyBackgroundToFrame();
    void DrawWipe();
    void PresentFrame();   // frame picture, floor line, hot button, sound icons
    void DrawOpenHoles();
    void DrawFigures();    // guards, hero, closing holes
    void DrawPanel();      // score, lives, level number, game over, overlays
    // The end of a tick: brings Shown up to date with the surface and gives
    // the rectangles of it that changed, for the window to repaint (empty
    // when nothing did).
    const DamageList& FinishFrame();
    // Counts every pixel of every picture as changed (after drawing into
    // them by other means than the operations here).
    void MarkAllChanged();

    // The separate steps, public for tests.
    void DrawFloorLine();
    void DrawHotButton();
    void DrawSoundIcons();
    void DrawGuards();
    void DrawHero();
    void DrawClosingHoles();
    void DrawNumber(int value, int digits, int x, int y);
    void DrawScore();
    void DrawLives();
    void DrawLevelNumber();
    void DrawGameOver();
    // The sign on the panel while the game is paused, so that a pause is
    // not taken for a hang: its right edge and top.
    static constexpr int PausedSignRight = 632;
    static constexpr int PausedSignTop = 47;
    void DrawPausedSign();
    // The "Music: ..." caption ends above this row, where the map set
    // panel's rim begins.
    static constexpr int MusicCaptionBottom = 27;
    void DrawStateOverlay();
    void DrawFpsOverlay();
    void DrawWritableOverlay();
    void DrawMusicOverlay();

private:
    enum TextStyle { OverlayText, MusicText };
    // Overlay texts are drawn once into a keyed sprite and kept.
    const Sprite& TextSprite(TextStyle style, const QString& text);
    const Sprite& PausedSign();
    Sprite pausedSign;
    void DrawPanelText(const QString& text, QRgb colour, int x, int y);
    // The status the picture shows: a paused game's is the one it paused in.
    GameStatus ShownStatus() const;
    bool FiguresShown() const;
    // A sprite onto the surface, its rectangle noted.
    void Put(const Sprite& sprite, int x, int y);
    void CopyRect(QImage& target, const QImage& source, const QRect& rect);

    // What changed, and where the pictures differ from each other.
    DamageList backgroundChanged;  // background rebuilt or drawn into
    DamageList frameChanged;       // frame picture changed since the last present
    DamageList frameOffBackground; // frame picture differs from the background
    DamageList drawnBefore;        // drawn onto the surface in the last tick
    DamageList drawnNow;           // drawn onto the surface in this tick
    DamageList restored;           // surface put back from the frame picture
    DamageList shownChanged;       // rectangles of Shown changed by FinishFrame
    DamageList copiedNow;          // restored by the last copy of the background

    // The black of the wipe, kept from tick to tick while wipeShown: on each
    // row of the play field the frame picture is black left of wipeLeft and
    // from wipeRight on. The copy of the background leaves it alone, so a
    // tick of the wipe draws only what the circle's edge crossed.
    std::array<int16_t, PlayFieldHeight> wipeLeft{};
    std::array<int16_t, PlayFieldHeight> wipeRight{};
    bool wipeShown = false;     // the frame picture holds the wipe's black
    bool wipedThisTick = false;  // DrawWipe ran since the last PresentFrame
    // Puts the background back where the wipe left black.
    void EndWipe();

    GameState& g;
    const ScreenPictures& pictures;
    QFont panelFont;
    QFont overlayFont;
    QFont musicFont;
    std::map<std::pair<int, QString>, Sprite> textCache;
};

}  // namespace vaskel
