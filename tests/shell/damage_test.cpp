// SPDX-License-Identifier: MIT
// The list of changed rectangles: whatever is added stays covered, places
// that overlap or touch become one rectangle when that wastes nothing, and a
// busy tick with more places than the list holds does not grow into the
// whole screen.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "shell/VaskelDraw.h"

namespace vaskel {
namespace {

// One flag per screen pixel: which pixels the rectangles cover, and how many
// rectangles cover each at most.
struct Coverage {
    std::vector<int> Count = std::vector<int>(ScreenWidth * ScreenHeight, 0);
    void Add(const QRect& rect) {
        const QRect r = rect & QRect(0, 0, ScreenWidth, ScreenHeight);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                ++Count[y * ScreenWidth + x];
            }
        }
    }
    long Covered() const {
        long n = 0;
        for (int c : Count) {
            n += c > 0;
        }
        return n;
    }
};

// Every pixel of every added rectangle is in the list.
void ExpectCovers(const DamageList& list, const std::vector<QRect>& added) {
    Coverage listed;
    for (const QRect& r : list) {
        listed.Add(r);
    }
    Coverage wanted;
    for (const QRect& r : added) {
        wanted.Add(r);
    }
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        if (wanted.Count[i] > 0 && listed.Count[i] == 0) {
            ADD_FAILURE() << "pixel (" << i % ScreenWidth << ", " << i / ScreenWidth << ") was lost";
            return;
        }
    }
}

long ListedArea(const DamageList& list) {
    long area = 0;
    for (const QRect& r : list) {
        area += static_cast<long>(r.width()) * r.height();
    }
    return area;
}

struct JoinCase {
    const char* What;
    std::vector<QRect> Added;
    std::vector<QRect> Listed;  // in any order
};

TEST(DamageList, PlacesThatOverlapOrTouchBecomeOneWhenNothingIsWasted) {
    const JoinCase cases[] = {
        {"a figure moved two pixels", {QRect(100, 90, 20, 22), QRect(102, 90, 20, 22)}, {QRect(100, 90, 22, 22)}},
        {"a figure dropped a pixel", {QRect(100, 90, 20, 22), QRect(100, 91, 20, 22)}, {QRect(100, 90, 20, 23)}},
        {"seven digits side by side",
         {QRect(80, 440, 18, 16), QRect(98, 440, 18, 16), QRect(116, 440, 18, 16), QRect(134, 440, 18, 16),
          QRect(152, 440, 18, 16), QRect(170, 440, 18, 16), QRect(188, 440, 18, 16)},
         {QRect(80, 440, 126, 16)}},
        {"a cell inside the field", {QRect(71, 68, 560, 352), QRect(91, 90, 20, 22)}, {QRect(71, 68, 560, 352)}},
        {"the field over cells drawn before", {QRect(91, 90, 20, 22), QRect(300, 200, 20, 22), QRect(71, 68, 560, 352)},
         {QRect(71, 68, 560, 352)}},
        {"cells corner to corner stay apart", {QRect(100, 90, 20, 22), QRect(120, 112, 20, 22)},
         {QRect(100, 90, 20, 22), QRect(120, 112, 20, 22)}},
        {"far apart stay apart", {QRect(0, 0, 10, 10), QRect(600, 400, 10, 10)},
         {QRect(0, 0, 10, 10), QRect(600, 400, 10, 10)}},
        {"a join that meets a third joins it too",
         {QRect(100, 100, 20, 20), QRect(140, 100, 20, 20), QRect(120, 100, 20, 20)}, {QRect(100, 100, 60, 20)}},
        {"cut at the screen's edges", {QRect(-10, 470, 30, 30)}, {QRect(0, 470, 20, 10)}},
        {"nothing outside the screen", {QRect(640, 0, 10, 10), QRect(0, -20, 10, 10), QRect(5, 5, 0, 8)}, {}},
    };
    for (const JoinCase& c : cases) {
        DamageList list;
        for (const QRect& r : c.Added) {
            list.Add(r);
        }
        std::vector<QRect> listed(list.begin(), list.end());
        EXPECT_EQ(listed.size(), c.Listed.size()) << c.What;
        for (const QRect& want : c.Listed) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), want), listed.end())
                << c.What << ": no rectangle " << want.x() << "," << want.y() << " " << want.width() << "x"
                << want.height();
        }
    }
}

TEST(DamageList, ABusyTickKeepsEveryPlaceWithoutTakingTheWholeScreen) {
    // Far more separate places than the list holds: figures, holes and
    // digits scattered over the field, each a cell or smaller.
    std::mt19937 random(7);
    std::vector<QRect> added;
    DamageList list;
    for (int i = 0; i < 3 * DamageList::Capacity; ++i) {
        const QRect r(static_cast<int>(random() % 620), static_cast<int>(random() % 458), 4 + random() % 17,
                      4 + random() % 19);
        added.push_back(r);
        list.Add(r);
        ASSERT_LE(list.Count(), DamageList::Capacity);
    }
    ExpectCovers(list, added);
    Coverage wanted;
    for (const QRect& r : added) {
        wanted.Add(r);
    }
    // The places cover about a sixth of the screen; joined into boxes they
    // take more, but stay far short of the whole screen.
    EXPECT_LT(ListedArea(list), 3 * wanted.Covered());
    EXPECT_LT(ListedArea(list), ScreenWidth * ScreenHeight * 3L / 4);
}

TEST(DamageList, AnotherListAddedKeepsBothAndClearEmpties) {
    DamageList a;
    DamageList b;
    const std::vector<QRect> first = {QRect(10, 10, 20, 22), QRect(300, 300, 20, 22)};
    const std::vector<QRect> second = {QRect(12, 10, 20, 22), QRect(500, 50, 40, 14)};
    for (const QRect& r : first) {
        a.Add(r);
    }
    for (const QRect& r : second) {
        b.Add(r);
    }
    a.AddList(b);
    std::vector<QRect> all = first;
    all.insert(all.end(), second.begin(), second.end());
    ExpectCovers(a, all);
    EXPECT_EQ(a.Count(), 3);
    a.Clear();
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a.begin(), a.end());
    a.AddAll();
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(*a.begin(), QRect(0, 0, ScreenWidth, ScreenHeight));
}

}  // namespace
}  // namespace vaskel
