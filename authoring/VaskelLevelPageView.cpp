// SPDX-License-Identifier: MIT
#include "authoring/VaskelLevelPageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

// Draws the pages of a level map set into a window: a grid of thumbnail slots for the page shown,
// and beside it a scrolling index with one small picture per page. Pages holds the levels, the
// selection and the current page; the view changes it first and then redraws the slots and index
// entries concerned. Open must run before there is anything to show, as it loads the levels and
// builds the index. Pictures are composed in 1x bitmaps, which PagePicture stretches to the
// widget's size, and mouse events come back as signals carrying the picture's Tag.
const QColor Maroon(128, 0, 0);
const QColor LabelAmber(247, 179, 38);
const QColor IndexBackground(26, 28, 44);

// The thumbnail tile pictures, by tile code 1 to 9.
const char* const ThumbTileNames[9] = {
    "thumbDiggableFloorPicture", "thumbSolidFloorPicture",   "thumbLadderPicture",
    "thumbRopePicture",          "thumbTrapDoorPicture",     "thumbHiddenLadderPicture",
    "thumbTreasurePicture",      "thumbGuardPicture",        "thumbVaskelPicture",
};

// The status marks: solved, tested, not tested.
const char* const MarkNames[3] = {"markSolvedPicture", "markTestedPicture", "markNotTestedPicture"};

// Decodes the nine tile pictures once into plain pixel arrays, so that composing a thumbnail needs
// no QPainter. Tile code 1 lies at index 0, and pixel (x, y) at y * ThumbTileSize + x.
ThumbTiles LoadThumbTiles() {
    ThumbTiles tiles{};
    for (size_t i = 0; i < tiles.size(); ++i) {
        const QImage picture = LoadPicture(QStringLiteral("LevelBrowser"), QLatin1String(ThumbTileNames[i]),
                                           ThumbTileSize, ThumbTileSize)
                                   .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < ThumbTileSize; ++y) {
            for (int x = 0; x < ThumbTileSize; ++x) {
                // A picture smaller than the tile is filled up with black, and the alpha byte is
                // forced to opaque.
                const bool inside = x < picture.width() && y < picture.height();
                tiles[i][static_cast<size_t>(y * ThumbTileSize + x)] =
                    inside ? (picture.pixel(x, y) | 0xFF000000u) : PageColour::Black;
            }
        }
    }
    return tiles;
}

// Gives direct access to the image's pixels, with the row length counted in pixels: bytesPerLine /
// 4 holds only for 32-bit formats such as RGB32. The result points into the image, so it may be
// used only while the image lives and keeps its buffer.
PixelRows RowsOf(QImage& image) {
    return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

// The mark starts hidden; DrawThumbnail shows the one that fits the level's solve count.
QLabel* MakeMark(QWidget* form, const QString& name, const QPixmap& picture, int x, int y) {
    QLabel* mark = new QLabel(form);
    mark->setObjectName(name);
    mark->setPixmap(picture);
    mark->setGeometry(x, y, 8, 8);
    mark->hide();
    return mark;
}

QLabel* MakeCaption(QWidget* form, const QString& name, int x, int y, int pixelSize, bool italic,
                    const QColor& colour) {
    QLabel* label = new QLabel(form);
    label->setObjectName(name);
    label->move(x, y);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

// ---------------------------------------------------------------------------

PagePicture::PagePicture(QWidget* parent, int w, int h)
    : QWidget(parent), Bitmap(w, h, QImage::Format_RGB32) {
    Bitmap.fill(QColor(192, 192, 192));
    resize(w, h);
    // paintEvent covers the whole widget with an opaque bitmap, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagePicture::paintEvent(QPaintEvent*) {
    // The bitmap is drawn at 1x; in a grown window each of its pixels
    // becomes a sharp block.
    QPainter painter(this);
    painter.drawImage(rect(), Bitmap);
}

void PagePicture::mousePressEvent(QMouseEvent* event) {
    // Remembers each button pressed on this picture, so that a release counts as a click only if
    // its press began here too.
    pressed |= event->button();
}

void PagePicture::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    const bool wasPressed = pressed.testFlag(button);
    pressed &= ~Qt::MouseButtons(button);
    // Stored before the signals go out, so that their handlers can read the modifier keys of this
    // release.
    ReleaseModifiers = event->modifiers();
    // A release outside the picture sends neither signal, but its button has already been
    // forgotten above.
    if (!rect().contains(event->position().toPoint())) {
        return;
    }
    // For a left click, clicked comes before released. A handler of clicked must not delete the
    // picture, since released is still sent from it.
    if (wasPressed && button == Qt::LeftButton) {
        emit clicked(this);
    }
    emit released(this, button);
}

// Qt reports a double click as press, release, double click, release. With the button forgotten
// here, the last release sends only released, so the pair gives one clicked, one doubleClicked and
// two released.
void PagePicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own.
    pressed &= ~Qt::MouseButtons(event->button());
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked(this);
    }
}

// ---------------------------------------------------------------------------

LevelPageView::LevelPageView(QWidget* form_) : QObject(form_), form(form_), thumbTiles(LoadThumbTiles()) {
    for (size_t i = 0; i < markPictures.size(); ++i) {
        markPictures[i] = QPixmap::fromImage(
            LoadPicture(QStringLiteral("LevelBrowser"), QLatin1String(MarkNames[i]), 8, 8));
    }
    QFont slotFont(QStringLiteral("Arial"));
    slotFont.setPixelSize(11);
    slotFont.setBold(true);
    // The slots are made once and used again for every page. Slot numbers start at 1 and array
    // indexes at 0. The handlers read Tag when the signal arrives, so they report the level the
    // slot shows at that moment.
    for (int slot = 1; slot <= LevelsPerPage; ++slot) {
        ThumbnailSlot& s = Slots[static_cast<size_t>(slot - 1)];
        const int x = SlotLeft(slot);
        const int y = SlotTop(slot);
        s.Picture = new PagePicture(form, ThumbnailWidth, ThumbnailHeight);
        s.Picture->setObjectName(QStringLiteral("thumbPicture%1").arg(slot));
        s.Picture->move(x, y);
        s.Picture->hide();
        connect(s.Picture, &PagePicture::clicked, this,
                [this](PagePicture* picture) { emit thumbnailClicked(picture->Tag); });
        connect(s.Picture, &PagePicture::doubleClicked, this,
                [this](PagePicture* picture) { emit thumbnailDoubleClicked(picture->Tag); });
        connect(s.Picture, &PagePicture::released, this, [this](PagePicture* picture, Qt::MouseButton button) {
            emit thumbnailReleased(picture->Tag, button);
        });
        s.Label = MakeCaption(form, QStringLiteral("thumbLabel%1").arg(slot), x + 13, y + 78, 11, false, Maroon);
        s.Label->resize(51, 14);
        s.Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // It overlaps the foot of the picture; clicks there belong to the picture.
        s.Label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Named as the window's marks have always been named: Image1 to Image36.
        s.SolvedMark = MakeMark(form, QStringLiteral("Image%1").arg(2 * slot - 1), markPictures[0], x, y + 81);
        // The three marks lie on the same spot, so no two may be visible together. For slot 3 the
        // names are Image5 for solved, Image6 for not tested and Image27 for tested.
        s.TestedMark = MakeMark(form, QStringLiteral("Image%1").arg(24 + slot), markPictures[1], x, y + 81);
        s.NotTestedMark = MakeMark(form, QStringLiteral("Image%1").arg(2 * slot), markPictures[2], x, y + 81);
    }

    pageIndexScroller = new QScrollArea(form);
    pageIndexScroller->setObjectName(QStringLiteral("pageIndexScroller"));
    pageIndexScroller->setGeometry(20, 44, 133, 381);
    pageIndexScroller->setFrameShape(QFrame::NoFrame);
    pageIndexScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageIndexScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pageIndexScroller->verticalScrollBar()->setSingleStep(PageEntryStep);
    pageIndexScroller->verticalScrollBar()->setTracking(true);
    pageIndexScroller->setWidgetResizable(false);
    QPalette palette = pageIndexScroller->palette();
    palette.setColor(QPalette::Window, IndexBackground);
    pageIndexScroller->setPalette(palette);
    pageIndexScroller->setAutoFillBackground(true);
    pageIndexScroller->viewport()->setAutoFillBackground(true);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. Its height stays 0 until ResizeIndex knows the number of entries.
    indexContent = new QWidget();
    indexContent->setObjectName(QStringLiteral("pageIndexContent"));
    indexContent->setAutoFillBackground(true);
    indexContent->setPalette(palette);
    indexContent->resize(pageIndexScroller->width(), 0);
    pageIndexScroller->setWidget(indexContent);

    levelMapSetLabel = MakeCaption(form, QStringLiteral("levelMapSetLabel"), 432, 432, 13, true, LabelAmber);
    levelNumberLabel = MakeCaption(form, QStringLiteral("levelNumberLabel"), 432, 452, 13, true, LabelAmber);
}

// The order matters: the selection is set before ShowPage, since the thumbnails drawn there mark
// the chosen level, and CurrentPage before BuildPageIndex, since the index colours the current
// page. Scrolling to an entry comes after the entries exist. A selected level that the set does
// not have becomes 0, no selection.
void LevelPageView::Open(const std::filesystem::path& folder, const std::string& mapSetName,
                         int32_t selectedLevel) {
    MapSetName = mapSetName;
    LoadAllLevels(folder);
    Pages.Modified = false;
    Pages.SelectedLevel = Pages.Exists(selectedLevel) ? selectedLevel : 0;
    const int32_t page = PageOfLevel(Pages.SelectedLevel);
    ShowPage(PageFirstLevel(page));
    Pages.CurrentPage = page;
    BuildPageIndex();
    EnsurePageEntryVisible(page);
    levelMapSetLabel->setText(QStringLiteral("Level Map Set : ") + QString::fromLatin1(MapSetName.c_str()));
    levelMapSetLabel->adjustSize();
    UpdateLevelNumber();
}

void LevelPageView::LoadAllLevels(const std::filesystem::path& folder) {
    std::string refused;
    Pages.Levels = vaskel::LoadAllLevels(folder, MapSetName, &refused);
    // A refusal is only reported; the view goes on with the levels the loader returned.
    if (!refused.empty()) {
        ShowErrorMessage(qobject_cast<QWidget*>(parent()), QString::fromLocal8Bit(refused.c_str()));
    }
}

void LevelPageView::EmptySlot(int slot) {
    ThumbnailSlot& s = Slots[static_cast<size_t>(slot - 1)];
    s.Picture->hide();
    s.Picture->Bitmap.fill(QColor(192, 192, 192));
    s.Picture->Tag = 0;
    s.Label->clear();
    s.SolvedMark->hide();
    s.TestedMark->hide();
    s.NotTestedMark->hide();
}

// Every slot is emptied first, so a page with fewer levels than slots keeps nothing of the page
// shown before. A slot for which LevelInSlot gives 0 stays hidden.
void LevelPageView::ShowPage(int32_t first) {
    for (int slot = 1; slot <= LevelsPerPage; ++slot) {
        EmptySlot(slot);
    }
    Pages.ShowPage(first);
    for (int slot = 1; slot <= LevelsPerPage; ++slot) {
        if (const int32_t level = Pages.LevelInSlot(slot)) {
            DrawThumbnail(slot, level);
        }
    }
}

void LevelPageView::DrawThumbnail(int slot, int32_t level) {
    // Callers may pass the slot looked up for a level without checking it: a slot out of range or
    // a level that does not exist draws nothing.
    if (slot < 1 || slot > LevelsPerPage || !Pages.Exists(level)) {
        return;
    }
    ThumbnailSlot& s = Slots[static_cast<size_t>(slot - 1)];
    const LevelRecord& record = Pages.Levels[static_cast<size_t>(level - 1)];
    s.Picture->Tag = level;
    ComposeThumbnail(record.Grid, Pages.IsChosen(level), thumbTiles, RowsOf(s.Picture->Bitmap));
    s.Picture->show();
    // The pixels were written straight into the bitmap, which Qt does not notice, so the repaint
    // has to be asked for.
    s.Picture->update();
    s.Label->setText(QString::fromLatin1(ThumbnailCaption(level).c_str()));
    const LevelMark mark = MarkOfSolveCount(record.SolveCount);
    s.NotTestedMark->setVisible(mark == LevelMark::NotTested);
    s.TestedMark->setVisible(mark == LevelMark::Tested);
    s.SolvedMark->setVisible(mark == LevelMark::Solved);
}

qreal LevelPageView::Scale() const {
    return ShownScale(form);
}

// The place is worked out at 1x and scaled as a whole, so the rounding of one entry does not add
// up over the following ones.
QRect LevelPageView::PageEntryPlace(int32_t page) const {
    return ScaledRect(QRect(PageEntryLeft, PageEntryTop + PageEntryStep * page, PageEntryWidth, PageEntryHeight),
                      Scale());
}

void LevelPageView::ResizeIndex() {
    const int pages = static_cast<int>(PageEntries.size());
    // As tall as the last entry reaches: the index scrolls once that is more than it shows.
    const int height = pages == 0 ? 0 : PageEntryPlace(pages - 1).bottom() + 1;
    for (int p = 0; p < pages; ++p) {
        PageEntries[static_cast<size_t>(p)]->setGeometry(PageEntryPlace(p));
    }
    pageIndexScroller->verticalScrollBar()->setSingleStep(qRound(PageEntryStep * Scale()));
    // The content is not resized by the scroll area, so the room for the vertical scroll bar is
    // taken off here, but only when the entries are taller than the area.
    const int width = pageIndexScroller->width() -
                      (height > pageIndexScroller->height() ? pageIndexScroller->verticalScrollBar()->sizeHint().width() : 0);
    indexContent->resize(width, height);
}

// Starts the index afresh by deleting every entry, whereas RedrawPageIndex alone keeps the entries
// it can use again.
void LevelPageView::BuildPageIndex() {
    for (PagePicture* entry : PageEntries) {
        delete entry;
    }
    PageEntries.clear();
    RedrawPageIndex();
}

// Brings the number of entries in line with the number of pages, dropping or adding at the end,
// then places and draws them all at the present scale.
void LevelPageView::RedrawPageIndex() {
    const int32_t pages = Pages.PageTotal();
    while (static_cast<int32_t>(PageEntries.size()) > pages) {
        delete PageEntries.back();
        PageEntries.pop_back();
    }
    while (static_cast<int32_t>(PageEntries.size()) < pages) {
        const int32_t p = static_cast<int32_t>(PageEntries.size());
        PagePicture* entry = new PagePicture(indexContent, PageEntryWidth, PageEntryHeight);
        entry->setObjectName(QStringLiteral("PageEntry%1").arg(p + 1));
        // Tag is the page counted from 0, while the object name counts from 1: PageEntry1 carries
        // Tag 0.
        entry->Tag = p;
        connect(entry, &PagePicture::clicked, this, &LevelPageView::PageThumbnailClick);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        entry->show();
        PageEntries.push_back(entry);
    }
    ResizeIndex();
    for (int32_t p = 0; p < pages; ++p) {
        DrawPageEntry(p);
    }
}

void LevelPageView::DrawPageEntry(int32_t page) {
    if (page < 0 || page >= static_cast<int32_t>(PageEntries.size())) {
        return;
    }
    PagePicture* entry = PageEntries[static_cast<size_t>(page)];
    QImage& bitmap = entry->Bitmap;
    // The current page is told apart by its olive background, so Pages.CurrentPage must be up to
    // date before an entry is drawn.
    const QColor back = page == Pages.CurrentPage ? QColor(128, 128, 0) : QColor(255, 255, 255);
    bitmap.fill(back);
    const int32_t first = PageFirstLevel(page);
    const int32_t last = PageLastLevel(page, Pages.LevelTotal());
    const PixelRows rows = RowsOf(bitmap);
    // The frame first: the mini maps and their red frame lie inside it.
    {
        QPainter painter(&bitmap);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // With a one pixel pen this covers rows 0 to 75, so the caption below can start at row 76.
        // The block ends this painter before DrawMiniMap writes to the same pixels directly.
        painter.drawRect(0, 0, PageEntryWidth - 1, 75);
    }
    for (int32_t level = first; level <= last; ++level) {
        const int i = static_cast<int>(level - first);
        vaskel::DrawMiniMap(Pages.Levels[static_cast<size_t>(level - 1)].Grid, Pages.IsChosen(level), rows,
                            MiniMapX(i), MiniMapY(i));
    }
    QPainter painter(&bitmap);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Maroon);
    const QString caption = QString::fromLatin1(PageCaption(page, Pages.LevelTotal()).c_str());
    painter.drawText(QRect(1, 76, PageEntryWidth - 1, PageEntryHeight - 76), Qt::AlignLeft | Qt::AlignVCenter,
                     caption);
    painter.end();
    // Screen readers get the caption as the entry's name.
    entry->setAccessibleName(caption);
    entry->update();
}

void LevelPageView::SelectPage(int32_t page) {
    // Read before the model changes: the old entry must be redrawn too, or it would keep the
    // colour of the current page.
    const int32_t previous = Pages.CurrentPage;
    Pages.SelectPage(page);
    ShowPage(Pages.FirstLevel);
    DrawPageEntry(previous);
    DrawPageEntry(page);
}

void LevelPageView::PageThumbnailClick(PagePicture* entry) {
    SelectPage(entry->Tag);
}

// The model decides what the click does to the selection, so the level is compared before and
// after. The old level is redrawn to update its mark, and the new one only if it is another level.
// The old level's index entry is redrawn even when its page is not the one shown.
void LevelPageView::ClickThumbnail(int32_t level) {
    const int32_t old = Pages.SelectedLevel;
    Pages.ClickThumbnail(level);
    const int32_t now = Pages.SelectedLevel;
    if (old != 0) {
        DrawPageEntry(PageOfLevel(old));
        DrawThumbnail(Pages.SlotOfLevel(old), old);
    }
    if (now != 0 && now != old) {
        DrawPageEntry(PageOfLevel(now));
        DrawThumbnail(Pages.SlotOfLevel(now), now);
    }
    UpdateLevelNumber();
}

void LevelPageView::UpdateLevelNumber() {
    levelNumberLabel->setText(QStringLiteral("Level Number : ") +
                            QString::fromLatin1(LevelNumberText(Pages.SelectedLevel).c_str()));
    levelNumberLabel->adjustSize();
}

void LevelPageView::EnsurePageEntryVisible(int32_t page) {
    if (page >= 0 && page < static_cast<int32_t>(PageEntries.size())) {
        // The margin keeps a strip of PageEntryTop, at the shown scale, visible above and below
        // the entry. ResizeIndex must have placed the entries before this.
        pageIndexScroller->ensureWidgetVisible(PageEntries[static_cast<size_t>(page)], 0,
                                               qRound(PageEntryTop * Scale()));
    }
}

}  // namespace vaskel
