// SPDX-License-Identifier: MIT
// Opening the level page view on a set of 150 levels, as the browser and the
// organizer do when they are shown: every level read from the file, every
// page index entry made and drawn, the first page of thumbnails drawn.
#include <filesystem>
#include <random>
#include <vector>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "authoring/VaskelLevelPageView.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"

namespace {

using namespace vaskel;

// The text is 16 lines of 28 characters, each ended by a newline; keep that shape when changing
// it.
const char* const BenchLevel =
    "............................\n"
    "..$......H..........$.......\n"
    "#####T###H######--------....\n"
    ".........H..........H.......\n"
    ".....G...H....G.....H...G...\n"
    "#########H##########H#######\n"
    ".........H..........H.......\n"
    "...$.....H....$.....H...$...\n"
    "#########H####=#####H#######\n"
    ".........H..........H.......\n"
    "....G....H.....G....H.......\n"
    "#########H##########H#######\n"
    ".........H..........h.......\n"
    "..P......H....$.....h....$..\n"
    "############################\n"
    "============================\n";

// A program folder with one map set of 150 levels, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        // The random number in the folder name keeps two runs at the same time from sharing, and
        // then removing, one folder.
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("vaskel-pages-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(path / "Level Maps");
        std::vector<LevelRecord> levels(150);
        for (size_t i = 0; i < levels.size(); ++i) {
            ParseLevelText(BenchLevel, levels[i].Grid);
            // The solve counts run 0, 1, 2, 0 and so on, so each value falls to 50 of the 150
            // levels.
            levels[i].SolveCount = static_cast<int32_t>(i % 3);
            // A ladder in the top row moves one column per level, so that neighbouring levels are
            // not the same picture.
            levels[i].Grid[0][i % LevelCols] = TileLadder;
        }
        std::FILE* f = std::fopen(MapSetPath(path, "Big").string().c_str(), "wb");
        std::fclose(f);
        RewriteMapSet(path, "Big", levels);
    }
    ~BenchFolder() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_OpenPageViewOn150Levels(benchmark::State& state) {
    // The folder and the view are made before the timed loop, so only Open and the read of the
    // last entry's bitmap are measured.
    BenchFolder folder;
    QWidget form;
    form.resize(640, 480);
    LevelPageView view(&form);
    for (auto _ : state) {
        view.Open(folder.path, "Big");
        benchmark::DoNotOptimize(view.PageEntries.back()->Bitmap.constBits());
    }
    // At 12 levels a page, 150 levels make 12 full pages and one of 6, hence 13 entries.
    if (view.Pages.LevelTotal() != 150 || view.PageEntries.size() != 13) {
        state.SkipWithError("the set was not read whole");
    }
}
BENCHMARK(BM_OpenPageViewOn150Levels)->Unit(benchmark::kMillisecond);

void BM_TurnPage(benchmark::State& state) {
    BenchFolder folder;
    QWidget form;
    LevelPageView view(&form);
    // The set is opened once outside the loop, which leaves only the page turns in the measured
    // time.
    view.Open(folder.path, "Big");
    int32_t page = 0;
    for (auto _ : state) {
        // Goes round the pages: with 13 of them the order is 1, 2, up to 12, then 0 again.
        page = (page + 1) % view.Pages.PageTotal();
        view.SelectPage(page);
    }
}
BENCHMARK(BM_TurnPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Qt reads the platform when the application is made, so this must come first. A platform
        // already chosen in the environment is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt is given the program name alone, which leaves the benchmark flags in argv for Initialize.
    // QApplication holds a reference to this count, so it must live as long as the application.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
