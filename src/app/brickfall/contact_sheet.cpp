/*
 * Steps a game window through the level panel in fixed frames and gathers the pixels it reads back
 * into one sheet. The data directory and the saved record come first, because opening the window
 * builds the whole scene from them. For each level the panel is moved on, a few frames run, and
 * the last of them is pasted at half size into its tile. A failure on the way prints a message to
 * stderr and returns 1.
 */
#include "app/brickfall/contact_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "engine/platform/data_dir.h"
#include "engine/render/screenshot.h"
#include "game/interface/ui_controller.h"
#include "game/state/game_data.h"

namespace bf::app {
namespace {

constexpr int kColumns = 3;
constexpr int kOpenLevels = 1000;  // more than any catalogue holds

// A directory of its own under the system's temporary one, gone afterwards.
class ScratchDir {
public:
    // mkdtemp replaces the X's in the string itself, hence the writable copy. If it fails, path_
    // stays empty, which is how the caller learns of it.
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brickfall-sheet-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

// An odd last row or column of `from` is dropped: a picture 5 pixels wide gives 2 columns.
void pasteHalved(const Picture& from, Picture& sheet, int x, int y) {
    for (int j = 0; j < from.height / 2; ++j)
        for (int i = 0; i < from.width / 2; ++i) {
            const int sx = x + i, sy = y + j;
            // Skipped one by one, so a tile may hang over an edge; unchecked, an x of -1 would
            // write into the row before.
            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += from.rgba[(size_t(2 * j + dy) * size_t(from.width) +
                                          size_t(2 * i + dx)) *
                                             4 +
                                         size_t(c)];
                // Adding 2 rounds to the nearest: 10, 10, 11 and 11 sum to 42 and give 11. Four
                // times 255 gives 1022 / 4 = 255, so the byte cannot overflow.
                sheet.rgba[(size_t(sy) * size_t(sheet.width) + size_t(sx)) * 4 + size_t(c)] =
                    uint8_t((sum + 2) / 4);
            }
        }
}

int runContactSheet(const Options& options) {
    // Declared before the window and so destroyed after it: the directory is still there while the
    // game shuts down.
    ScratchDir data;
    if (data.path().empty()) {
        std::fprintf(stderr, "brickfall: cannot make a temporary directory\n");
        return 1;
    }
    platform::setDataDirectoryOverride(data.path());
    GameData player;
    player.AgeCheck = false;
    player.UserAge = 30;
    player.GDPRCheck = false;
    // The list is optional and must exist before anything is pushed into it.
    player.LvlAvailabilityList.emplace();
    for (int i = 0; i < kOpenLevels; ++i) player.LvlAvailabilityList->push_back(i);
    GameData::Save(player);

    render::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    std::string error;
    auto game = GameWindow::open(options, settings, error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Runs n frames and reads the pixels back after the last one only.
    auto frames = [&](int n, bool capture = false) {
        for (int i = 0; i < n; ++i) game->step(kFixedFrameSeconds, capture && i == n - 1);
    };
    frames(2);  // the interface starts up
    UiController* ui = game->scene().service<GameSession>()->main.ui.get();
    if (!ui || ui->LvlList.empty()) {
        std::fprintf(stderr, "brickfall: no levels to show\n");
        return 1;
    }
    const int levels = int(ui->LvlList.size());
    const int tileW = game->renderer().width() / 2, tileH = game->renderer().height() / 2;
    // Rounded up, so a part-filled row gets its space: 7 levels give 9 / 3 = 3 rows.
    const int rows = (levels + kColumns - 1) / kColumns;
    Picture sheet{tileW * kColumns, tileH * rows, {}};
    sheet.rgba.assign(size_t(sheet.width) * size_t(sheet.height) * 4, 40);  // empty tiles dark grey
    // The fill above also set alpha to 40; this makes the empty tiles opaque.
    for (size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;

    ui->OpenLevelSelection();
    for (int i = 0; i < levels; ++i) {
        if (i > 0) ui->SelectNextLevel();
        frames(3, true);  // the lock overlay follows a frame later
        // With 7 levels in 3 rows, level 0 lands at y = 2 * tileH and level 6 at y = 0.
        Picture shot{game->renderer().width(), game->renderer().height(), game->capturedPixels()};
        // Bottom rows first: the first row of tiles goes at the top.
        pasteHalved(shot, sheet, (i % kColumns) * tileW, (rows - 1 - i / kColumns) * tileH);
    }
    std::string why =
        render::writePng(*options.contactSheet, sheet.width, sheet.height, sheet.rgba);
    if (!why.empty()) {
        std::fprintf(stderr, "brickfall: %s\n", why.c_str());
        return 1;
    }
    std::printf("%d levels drawn into %s\n", levels, options.contactSheet->c_str());
    return 0;
}

}  // namespace bf::app
