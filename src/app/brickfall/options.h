#pragma once
// Command-line options of the game.
#include <optional>
#include <string>
#include <vector>

namespace bf::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;   // of game time
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;  // PNG of the last frame
    std::optional<int> quality;             // 0-5
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<int> level;               // from 1, as on screen
    std::optional<std::string> building;    // a model file instead of a level
    std::optional<std::string> weapon;      // "sphere" or "rocket"
    std::optional<long> shots;              // scripted taps at the building (headless)
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace bf::app
