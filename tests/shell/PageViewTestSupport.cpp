// SPDX-License-Identifier: MIT
#include "PageViewTestSupport.h"

#include <csignal>
#include <fstream>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "data/VaskelMapSet.h"

namespace vaskel::test {

// Builds numbered levels, writes them out as map sets, makes file writes fail on demand and sends
// mouse events at window pixels. NumberedLevels, SetBytes and WriteLevels form a chain: records
// are made, encoded one after another and written in one piece. The place helpers turn a slot or
// page number into a point that the mouse helpers accept. ShowWindow has to come before a click,
// because clicks go to the native window handle. A file size limit or window that fails to set up
// is reported as a test failure but does not stop the test.
LevelRecord NumberedLevel(int number, int32_t solveCount) {
    LevelRecord level;
    level.SolveCount = solveCount;
    level.Reserved[0] = static_cast<uint8_t>(number);
    // Number 30 puts the ladder in column 2 and the rope in column 1, since 30 = 1 * 28 + 2. The
    // pair is unique for numbers from 0 to 783; 784 would put the rope past the last column.
    level.Grid[1][number % LevelCols] = TileLadder;
    level.Grid[2][number / LevelCols] = TileRope;
    for (int c = 0; c < LevelCols; ++c) {
        level.Grid[15][c] = TileSolidFloor;
    }
    return level;
}

std::vector<LevelRecord> NumberedLevels(int count) {
    std::vector<LevelRecord> levels;
    // Numbers start at 1, so the level at index 0 is number 1.
    for (int n = 1; n <= count; ++n) {
        levels.push_back(NumberedLevel(n));
    }
    return levels;
}

std::vector<uint8_t> SetBytes(const std::vector<LevelRecord>& levels) {
    std::vector<uint8_t> bytes;
    for (const LevelRecord& level : levels) {
        const LevelRecordBytes record = EncodeLevelRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void WriteLevels(const std::filesystem::path& folder, const std::string& name,
                 const std::vector<LevelRecord>& levels) {
    std::filesystem::create_directories(folder / "Level Maps");
    const std::vector<uint8_t> bytes = SetBytes(levels);
    std::ofstream out(MapSetPath(folder, name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FullDisk::FullDisk() {
    // A write past the limit then fails with EFBIG instead of ending the program.
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    oldLimit = limit.rlim_cur;
    // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft one
    // again without privileges.
    limit.rlim_cur = 0;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ADD_FAILURE() << "the file size limit could not be set";
    }
}

FullDisk::~FullDisk() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldLimit);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back only after the limit is restored; the other way round, a write in
    // between could end the program.
    std::signal(SIGXFSZ, oldHandler);
}

void ShowWindow(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        ADD_FAILURE() << "the window did not come up";
    }
}

void ClickAt(QWidget* window, QPoint at, Qt::MouseButton button) {
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, at);
}

void MoveOver(QWidget* window, QPoint at) {
    QWidget* under = window->childAt(at);
    if (under == nullptr) {
        under = window;
    }
    // The event carries coordinates of the widget that receives it, not of the window.
    const QPointF local = under->mapFrom(window, QPointF(at));
    QMouseEvent move(QEvent::MouseMove, local, under->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(under, &move);
}

void DoubleClickAt(QWidget* window, QPoint at) {
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

QImage WindowPicture(QWidget* window) {
    // A fixed format lets pictures be compared whatever format the grab returns.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint SlotCentre(int slot) {
    return QPoint(SlotLeft(slot) + ThumbnailWidth / 2, SlotTop(slot) + ThumbnailHeight / 2);
}

QPoint PageEntryCorner(int page) {
    return QPoint(20 + PageEntryLeft, 44 + PageEntryTop + PageEntryStep * page);
}

QPoint PageEntryCentre(int page) {
    return PageEntryCorner(page) + QPoint(PageEntryWidth / 2, PageEntryHeight / 2);
}

}  // namespace vaskel::test
