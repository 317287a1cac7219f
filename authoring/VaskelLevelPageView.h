// SPDX-License-Identifier: MIT
// The level page view shared by the level browser and the level organizer:
// twelve thumbnail slots of 140 x 80 with their captions and status marks, the
// scrollable page index on the left with one entry of mini maps per page, the
// map set and level number captions, and the selection rules of the pages.
//
// The window that shows it owns one view; the view makes its controls on
// that window at their places at 1x and tells it about clicks on thumbnails.
// The window grows them with the game screen; the pictures are drawn at 1x
// and shown grown pixel by pixel.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include "authoring/core/VaskelLevelPages.h"

namespace vaskel {

// A picture that shows its bitmap and reports the mouse: a thumbnail or a
// page index entry. Tag is the level of a thumbnail, the page of an entry.
class PagePicture : public QWidget {
    Q_OBJECT
public:
    PagePicture(QWidget* parent, int w, int h);

    QImage Bitmap;
    int32_t Tag = 0;
    // The keys held (Ctrl, Shift) when a mouse button last came up over it.
    Qt::KeyboardModifiers ReleaseModifiers;

signals:
    // The left button went down and up again on the picture (not the second
    // press of a double click).
    void clicked(PagePicture* picture);
    void doubleClicked(PagePicture* picture);
    // Any button came up over the picture.
    void released(PagePicture* picture, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Qt::MouseButtons pressed;
};

// One of the twelve places of a page.
struct ThumbnailSlot {
    PagePicture* Picture = nullptr;  // thumb1Picture to thumb12Picture
    QLabel* Label = nullptr;         // thumb1Label to thumb12Label
    QLabel* SolvedMark = nullptr;
    QLabel* TestedMark = nullptr;
    QLabel* NotTestedMark = nullptr;
};

class LevelPageView : public QObject {
    Q_OBJECT
public:
    // Makes the slots, the page index and the two captions on the form.
    explicit LevelPageView(QWidget* form);

    LevelPages Pages;
    std::string MapSetName;
    std::array<ThumbnailSlot, LevelsPerPage> Slots;  // Slots[0] is slot 1
    QScrollArea* pageIndexScroller;
    std::vector<PagePicture*> PageEntries;           // entry p shows page p
    QLabel* levelMapSetLabel;
    QLabel* levelNumberLabel;

    // The thumbnail tile pictures, read from the artwork; tests may give their own.
    void SetThumbTiles(const ThumbTiles& tiles) { thumbTiles = tiles; }
    const ThumbTiles& ThumbTilePictures() const { return thumbTiles; }

    // Reads the whole set and shows the page that holds the selected level
    // (page 1 without one), with the page index and both captions.
    void Open(const std::filesystem::path& folder, const std::string& mapSetName, int32_t selectedLevel = 0);

    void LoadAllLevels(const std::filesystem::path& folder);
    // Empties the slots and draws the levels of the page starting at first.
    void ShowPage(int32_t first);
    void DrawThumbnail(int slot, int32_t level);
    // Makes one entry per page and draws them all.
    void BuildPageIndex();
    void DrawPageEntry(int32_t page);
    // Makes the number of entries match the pages and draws every entry
    // again: after a level moved or went, every page may show other levels.
    void RedrawPageIndex();
    void SelectPage(int32_t page);
    void ClickThumbnail(int32_t level);
    void UpdateLevelNumber();

    // Scrolls the page index, if need be, so that the entry of page p shows.
    void EnsurePageEntryVisible(int32_t page);

signals:
    void thumbnailClicked(int32_t level);
    void thumbnailDoubleClicked(int32_t level);
    void thumbnailReleased(int32_t level, Qt::MouseButton button);

private:
    // The scale the window is shown at, and the place of a page entry in the
    // page index at that scale: the index lies in a scrolled area, which
    // places its entries itself.
    qreal Scale() const;
    QRect PageEntryPlace(int32_t page) const;
    void EmptySlot(int slot);
    void PageThumbnailClick(PagePicture* entry);
    void ResizeIndex();

    QWidget* form;
    QWidget* indexContent;
    ThumbTiles thumbTiles{};
    std::array<QPixmap, 3> markPictures;
};

}  // namespace vaskel
